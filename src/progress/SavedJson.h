#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace hoopfall {

/// Reads one saved record (a JSON object of counters and lists of counters) from the device's
/// store. The store is outside input too, but a wrong value there is repaired, not refused: it
/// takes its default or is held to 0…the largest int, with one note per repair.
class SavedJson {
  public:
    /// Longest list kept; the catalogue is far smaller, so the rest is dropped.
    static constexpr size_t kMaxListSize = 1024;

    /// `record` names the record in notes ("GameData"); notes go to `repairs`.
    SavedJson(std::string record, std::vector<std::string>& repairs)
        : record_(std::move(record)), repairs_(repairs) {}

    /// Parses the record's text within the checked reader's limits; false with `error` when the
    /// text is no JSON object.
    bool Parse(const std::string& text, std::string& error);
    /// The counter under `key`; `fallback` when absent.
    int Count(const char* key, int fallback);
    /// The list of counters under `key`; `fallback` when absent.
    std::vector<int> Counts(const char* key, std::vector<int> fallback);

  private:
    /// `value` as a counter, or nothing when it is no number.
    static bool Fit(const nlohmann::ordered_json& value, int& out);
    /// Whether `value` is exactly the counter `fitted`.
    static bool Exact(const nlohmann::ordered_json& value, int fitted);

    std::string record_;
    std::vector<std::string>& repairs_;
    nlohmann::ordered_json root_;
};

}  // namespace hoopfall
