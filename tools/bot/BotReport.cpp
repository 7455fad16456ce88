/*
 * Gathers the segment records of finished runs and formats them as two plain-text tables. Add only
 * appends records and counts runs; medians, shares and killer lists are worked out afresh from
 * records_ on each call, so a table covers just the runs added before it. Table groups the records
 * by band, while BySegment groups them by segment index and shows the band as a label. BySegment
 * keeps "stuck" apart from the other deaths, whereas Table counts it among them.
 */
#include "bot/BotReport.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <tuple>

namespace hoopfall::bot {

namespace {

// Table walks this array for its rows and their order, so a band that Band returned but this list
// lacked would drop out of the report.
const char* const kBands[] = {"tutorial", "easy", "middle", "hard"};

// Takes a copy, so sorting leaves the caller's order alone. An even count gives the mean of the
// two middle values: 4, 1, 3, 2 yields 2.5.
float Median(std::vector<float> values) {
    if (values.empty()) return 0.0f;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : 0.5f * (values[n / 2 - 1] + values[n / 2]);
}

}  // namespace

// Upper bounds are exclusive: 0 to 16 is easy, 17 to 56 middle, 57 and up hard, and a negative
// index is the tutorial.
const char* BotReport::Band(int index) {
    if (index < 0) return kBands[0];
    if (index < 17) return kBands[1];
    if (index < 57) return kBands[2];
    return kBands[3];
}

void BotReport::Add(const std::vector<SegmentRecord>& run, const std::string& cutShort) {
    records_.insert(records_.end(), run.begin(), run.end());
    // A run without a single record still counts as a run.
    ++runs_;
    if (!cutShort.empty()) ++cutShort_;
}

std::string BotReport::BySegment() const {
    struct Row {
        int met = 0;
        int first = 0;
        int deaths = 0;
        int stuck = 0;
        std::vector<float> seconds;
        std::map<std::string, int> kinds;
    };
    std::map<int, Row> rows;
    for (const SegmentRecord& r : records_) {
        Row& row = rows[r.index];
        ++row.met;
        row.first += r.firstTry ? 1 : 0;
        row.seconds.push_back(r.seconds);
        for (const std::string& k : r.deaths) {
            if (k == "stuck") {
                ++row.stuck;
                continue;
            }
            ++row.deaths;
            ++row.kinds[k];
        }
    }
    std::string out;
    char line[512];
    std::snprintf(line, sizeof line, "%5s  %-8s  %4s  %8s  %9s  %6s  %5s  %s\n", "index", "band",
                  "met", "median s", "first try", "deaths", "stuck", "killed by (deaths)");
    out += line;
    for (const auto& [index, row] : rows) {
        std::string killers;
        for (const auto& [k, n] : row.kinds)
            killers += (killers.empty() ? "" : ", ") + k + " " + std::to_string(n);
        if (killers.empty()) killers = "-";
        // A row exists only because a record created it, so met is at least 1 and the division
        // never meets zero. Three first tries out of 4 print as 75%.
        std::snprintf(line, sizeof line, "%5d  %-8s  %4d  %8.1f  %8.0f%%  %6d  %5d  %s\n", index,
                      Band(index), row.met, static_cast<double>(Median(row.seconds)),
                      100.0 * row.first / static_cast<double>(row.met), row.deaths, row.stuck,
                      killers.c_str());
        out += line;
    }
    return out;
}

std::string BotReport::Table() const {
    std::string out;
    char line[512];
    std::snprintf(line, sizeof line, "%-8s  %8s  %8s  %9s  %6s  %9s  %s\n", "band", "segments",
                  "median s", "first try", "deaths", "unplanned", "killed by (deaths)");
    out += line;
    for (const char* band : kBands) {
        std::vector<float> seconds;
        int first = 0;
        int deaths = 0;
        int unplanned = 0;
        std::map<std::string, int> kinds;
        for (const SegmentRecord& r : records_) {
            if (std::string(Band(r.index)) != band) continue;
            seconds.push_back(r.seconds);
            first += r.firstTry ? 1 : 0;
            deaths += static_cast<int>(r.deaths.size());
            unplanned += r.unplanned;
            for (const std::string& k : r.deaths) ++kinds[k];
        }
        // Skips a band no run reached, which also keeps the share below from dividing by zero.
        if (seconds.empty()) continue;
        std::vector<std::pair<int, std::string>> byCount;
        // Negated counts make an ascending sort put the largest first, with ties in name order:
        // laser 2, mover 2, spinner 5 is listed as spinner 5, laser 2, mover 2.
        for (const auto& [k, n] : kinds) byCount.emplace_back(-n, k);
        std::sort(byCount.begin(), byCount.end());
        std::string killers;
        for (const auto& [n, k] : byCount)
            killers += (killers.empty() ? "" : ", ") + k + " " + std::to_string(-n);
        if (killers.empty()) killers = "-";
        std::snprintf(line, sizeof line, "%-8s  %8zu  %8.1f  %8.0f%%  %6d  %9d  %s\n", band,
                      seconds.size(), static_cast<double>(Median(seconds)),
                      100.0 * first / static_cast<double>(seconds.size()), deaths, unplanned,
                      killers.c_str());
        out += line;
    }
    // The segments that kill most, by band: where the content is hardest.
    for (const char* band : kBands) {
        std::map<int, std::pair<int, int>> bySegment;  // index -> (deaths, times met)
        for (const SegmentRecord& r : records_) {
            if (std::string(Band(r.index)) != band) continue;
            auto& [deaths, met] = bySegment[r.index];
            deaths += static_cast<int>(r.deaths.size());
            ++met;
        }
        std::vector<std::tuple<int, int, int>> worst;  // (-deaths, index, met)
        for (const auto& [index, dm] : bySegment)
            if (dm.first > 0) worst.emplace_back(-dm.first, index, dm.second);
        if (worst.empty()) continue;
        // Ranks by total deaths, not by deaths per visit: 6/10 comes before 5/5. Equal totals go
        // by lower index.
        std::sort(worst.begin(), worst.end());
        std::string list;
        for (size_t i = 0; i < worst.size() && i < 6; ++i) {
            const auto& [d, index, met] = worst[i];
            list += (list.empty() ? "" : ", ") + std::string("TrapGroup") + std::to_string(index) +
                    " " + std::to_string(-d) + "/" + std::to_string(met);
        }
        std::snprintf(line, sizeof line, "deadliest %-8s %s (deaths/times met)\n", band,
                      list.c_str());
        out += line;
    }
    // The segment total counts records, so an index met in three runs adds three.
    std::snprintf(line, sizeof line, "%d runs (%d cut short), %zu segments\n", runs_, cutShort_,
                  records_.size());
    out += line;
    return out;
}

}  // namespace hoopfall::bot
