/*
 * Plays a whole headless game for one seed, steering the ball with taps searched for at the moment
 * it comes into a segment. Play goes frame by frame: it taps if a tap is due, steps the app, then
 * reads the stage to see whether the ball died, passed its segment or came into another. The local
 * `plan` turns the ball's state into a search entry, has a forked child solve it and stores the
 * answer as frame numbers of this run. A turn to reversed gravity drops the plan.
 */
#include "levels/ChainRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>

#include <nlohmann/json.hpp>

#include "app/GameApp.h"
#include "app/GameOptions.h"
#include "levels/SegmentWorld.h"
#include "pieces/Basket.h"
#include "pieces/TrapGroup.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/Rigidbody2D.h"
#include "player/PlayerController.h"
#include "stage/StageManager.h"

namespace hoopfall::levels {

using namespace platform;

namespace {

/// Frame the play button is pressed on: the start-up cover has faded by then.
constexpr int kPlayFrame = 45;
/// Longest a run may take per segment, frames.
constexpr int kFramesPerSegment = 20 * 60;
/// Height above a segment's top at which the ball counts as coming into it.
constexpr float kEntryY = 0.35f;
/// While gravity is reversed: hop down again once the ball rises this fast.
constexpr float kHoldSpeed = 0.9f;
// Fewest frames between two taps that hold the ball under reversed gravity.
constexpr int kHoldGap = 11;

// Reads the number right after the nine letters of "TrapGroup": "TrapGroup12" gives 12. Without
// that word the result is -100, and with no digits after it 0.
int IndexOf(const TrapGroup& segment) {
    const std::string& name = segment.gameObject().name();
    const size_t at = name.find("TrapGroup");
    return at == std::string::npos ? -100 : std::atoi(name.c_str() + at + 9);
}

// The main basket keeps index 0 even when null, while null extras are left out.
std::vector<Basket*> HoopsOf(const TrapGroup& segment) {
    std::vector<Basket*> hoops{segment.basket};
    for (Basket* b : segment.additionalBaskets)
        if (b) hoops.push_back(b);
    return hoops;
}

// Bit h is set once hoop h is inactive: with two hoops and only the second gone the result is 2.
// The search reads this mask as its own hoop bits, so both must number the hoops alike.
std::uint32_t Popped(const TrapGroup& segment) {
    std::uint32_t bits = 0;
    const std::vector<Basket*> hoops = HoopsOf(segment);
    for (size_t h = 0; h < hoops.size(); ++h)
        if (hoops[h] && !hoops[h]->gameObject().activeSelf()) bits |= 1u << h;
    return bits;
}

/// Runs `job` in a forked copy of this process and gives back what it returned.
nlohmann::json SearchApart(const std::function<nlohmann::json()>& job) {
    int fds[2];
    if (pipe(fds) != 0) return {{"failure", "no pipe for the search"}};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        std::string text;
        // An exception must end here: past this point it would unwind into the child's copy of the
        // caller's run.
        try {
            text = job().dump();
        } catch (const std::exception& e) {
            text = nlohmann::json{{"failure", e.what()}}.dump();
        }
        size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = write(fds[1], text.data() + done, text.size() - done);
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        // _exit leaves without running exit handlers or flushing stdio buffers copied from the
        // parent, whose text could otherwise come out twice.
        _exit(0);
    }
    // Until the parent's own write end is closed, read would never report the end of the data.
    close(fds[1]);
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    // Waiting comes after reading, because a child whose text overfills the pipe blocks until it
    // is read. After a failed fork the text is simply empty.
    if (pid > 0) waitpid(pid, nullptr, 0);
    const nlohmann::json result = nlohmann::json::parse(text, nullptr, false);
    return result.is_discarded() ? nlohmann::json{{"failure", "the search gave no answer"}}
                                 : result;
}

std::string Where(Vector2 at) {
    char text[40];
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", at.x, at.y);
    return text;
}

}  // namespace

ChainRun::Outcome ChainRun::Play(std::uint32_t seed, const Settings& settings,
                                 const std::map<int, std::shared_ptr<ObjectTemplate>>& templates) {
    Outcome out;
    out.seed = seed;
    GameOptions options;
    options.headless = true;
    options.seed = seed;
    options.frames = 0;
    options.prefs.push_back({"TutDone", 1});
    options.presses.push_back({kPlayFrame, "home.play"});
    GameApp app(options);
    std::string error;
    if (!app.Start(error)) {
        out.failure = "the game did not start: " + error;
        return out;
    }
    StageManager* stage = StageManager::Instance();
    PlayerController* ball = PlayerController::Instance();
    if (!stage || !ball) {
        out.failure = "no stage or ball";
        return out;
    }

    // The first frame to run after each segment turned up in the stage's list; its age on arrival
    // is counted from here.
    std::map<const TrapGroup*, int> setUpAt;
    std::set<const TrapGroup*> present;
    const TrapGroup* planned = nullptr;
    std::vector<int> taps;
    size_t nextTap = 0;
    int lastTap = -1000;
    bool wasReversed = false;
    // With 48 segments the limit is 45 + 48 * 1200 = 57645 frames.
    const int limit = kPlayFrame + settings.segments * kFramesPerSegment;

    // Plans taps for `segment` from where the ball is now: the frame about to run is the
    // arrival frame.
    auto plan = [&](const TrapGroup& segment, int frame) -> bool {
        const int index = IndexOf(segment);
        const auto it = templates.find(index);
        if (it == templates.end()) {
            out.failure = "no template for TrapGroup" + std::to_string(index);
            return false;
        }
        const bool mirrored = segment.transform().localScale().x < 0.0f;
        const Vector2 origin = segment.transform().position().XY();
        const Vector2 at = ball->transform().position().XY();
        Checkpoint resume;
        Entry entry;
        entry.name = "TrapGroup" + std::to_string(index);
        entry.position = at - origin;
        entry.velocity = ball->rigid2D->velocity();
        entry.angularVelocity = ball->rigid2D->angularVelocity();
        entry.hopSide = ball->hopSide;
        // The segment's age: first seen after frame 100 gives 101, and a plan for frame 221 then
        // starts at 120.
        entry.startFrame = frame - setUpAt[&segment];
        // With a hoop already gone the entry needs a checkpoint, or the search would ask for that
        // hoop again.
        if (const std::uint32_t popped = Popped(segment); popped != 0) {
            resume = Checkpoint{};
            resume.frame = entry.startFrame;
            resume.position = entry.position;
            resume.velocity = entry.velocity;
            resume.angularVelocity = ball->rigid2D->angularVelocity();
            resume.gravityScale = ball->rigid2D->gravityScale();
            resume.hopSide = ball->hopSide;
            resume.passed = popped;
            entry.resume = &resume;
        }
        // Added before the search, so a failed segment is listed too; one planned again after a
        // reversal is listed twice.
        out.drawn.push_back(std::to_string(index) + (mirrored ? "m" : ""));
        // The search builds worlds of its own, and those reset the clock, the random draws and
        // the ball the game's singletons point at: it runs in a copy of this process.
        const nlohmann::json found = SearchApart([&] {
            const LevelSearch search(*it->second, settings.search);
            const std::vector<EntryResult> results = search.Run(mirrored, {entry});
            if (results.empty() || !results.front().solved)
                return nlohmann::json{{"failure", results.empty() ? "" : results.front().failure}};
            return nlohmann::json{{"taps", results.front().taps}};
        });
        if (!found.contains("taps")) {
            out.failure = "no way through TrapGroup" + std::to_string(index) +
                          (mirrored ? " mirrored" : "") + " from " + Where(entry.position) +
                          " at " + std::to_string(entry.startFrame) +
                          " frames: " + found.value("failure", std::string("the search stopped"));
            return false;
        }
        taps.clear();
        // The search counts taps from the arrival frame: with arrival at 221, a tap at 14 is
        // played on frame 235.
        for (int t : found["taps"]) taps.push_back(frame + t);
        if (std::getenv("HOOPFALL_LEVELS_TRACE"))
            std::fprintf(stderr, "chain %u: %s%s from %s v %s at %d frames, taps %s\n", seed,
                         entry.name.c_str(), mirrored ? " mirrored" : "",
                         Where(entry.position).c_str(), Where(entry.velocity).c_str(),
                         entry.startFrame, found["taps"].dump().c_str());
        nextTap = 0;
        planned = &segment;
        return true;
    };

    for (int frame = 0; frame < limit; ++frame) {
        // Taps land at the start of their frame.
        const bool reversed = stage->isReversed;
        if (!reversed && nextTap < taps.size() && taps[nextTap] == frame) {
            app.TapPlayArea();
            lastTap = frame;
            ++nextTap;
        } else if (reversed && ball->State == PlayerState::Active &&
                   Physics2D::gravity().y > 0.0f && ball->rigid2D->velocity().y > kHoldSpeed &&
                   frame - lastTap >= kHoldGap) {
            app.TapPlayArea();
            lastTap = frame;
        }
        app.Step();

        std::set<const TrapGroup*> now(stage->listTraps.begin(), stage->listTraps.end());
        for (const TrapGroup* t : now)
            if (!present.count(t)) setUpAt[t] = frame + 1;
        present = now;

        if (ball->State == PlayerState::Dead) {
            out.failure = "died in TrapGroup" + (out.drawn.empty() ? "?" : out.drawn.back()) +
                          " at " + Where(ball->transform().position().XY());
            return out;
        }
        if (reversed && !wasReversed) {
            ++out.reversals;
            // These taps were worked out for normal gravity; a fresh plan follows once it is back.
            taps.clear();
            planned = nullptr;
        }
        wasReversed = reversed;
        if (reversed || ball->State != PlayerState::Active) continue;

        const Vector2 at = ball->transform().position().XY();
        if (planned && std::getenv("HOOPFALL_LEVELS_TRACE") && frame % 10 == 0)
            std::fprintf(stderr, "chain %u: frame %d at %s v %s popped %u\n", seed, frame,
                         Where(at - planned->transform().position().XY()).c_str(),
                         Where(ball->rigid2D->velocity()).c_str(), Popped(*planned));
        if (planned) {
            const bool gone = !now.count(planned);
            // Passed means under the segment's GetY with every hoop bit set: two hoops make the
            // full mask (1 << 2) - 1 = 3.
            const bool below = !gone && at.y < planned->GetY() &&
                               Popped(*planned) == (1u << HoopsOf(*planned).size()) - 1u;
            if (below) {
                ++out.passed;
                planned = nullptr;
                if (out.passed >= settings.segments) return out;
            } else if (!gone && at.y < planned->GetY() - 1.0f) {
                // A hoop is still up here, as the case above took the full mask. Less than one
                // unit below GetY the run goes on, so the ball can still hop back.
                out.failure = "fell past a hoop of TrapGroup" + out.drawn.back();
                return out;
            } else if (!gone) {
                continue;
            }
        }
        // Coming into the next segment, or back in one after gravity turned round.
        for (const TrapGroup* t : stage->listTraps) {
            const float top = t->transform().position().y;
            // The window runs from GetY up to 0.35 above the segment's position: with that
            // position at 10, a ball at 10.3 is in and one at 10.4 is not yet.
            if (at.y <= top + kEntryY && at.y > t->GetY()) {
                // This frame has already been stepped, so the first tap can land on the next one.
                if (!plan(*t, frame + 1)) return out;
                break;
            }
        }
    }
    out.failure = "out of time after " + std::to_string(out.passed) + " segments";
    return out;
}

}  // namespace hoopfall::levels
