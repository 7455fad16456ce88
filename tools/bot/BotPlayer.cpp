#include "bot/BotPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <stdexcept>

#include "app/GameApp.h"
#include "app/GameScene.h"
#include "art/GameArt.h"
#include "bot/BotReport.h"
#include "bot/KillWitness.h"
#include "bot/Planner.h"
#include "bot/ShotRecorder.h"
#include "levels/SegmentWorld.h"
#include "pieces/Basket.h"
#include "pieces/TrapGroup.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Rigidbody2D.h"
#include "player/PlayerController.h"
#include "progress/DataController.h"
#include "stage/StageManager.h"
#include "ui/UIController.h"

namespace hoopfall::bot {

using platform::Vector2;

namespace {

constexpr float kFrame = levels::SegmentWorld::kFrameSeconds;
/// The frame at which the bot presses play on the home screen.
constexpr int kPlayFrame = 60;
/// How far the ball may stray from the planned path before the bot looks again.
constexpr float kStray = 0.3f;
/// Fresh looks at one segment before the bot plays on with what it has.
constexpr int kMaxLooks = 4;
/// Frames before a look that found no way is tried again.
constexpr int kRelookFrames = 30;
/// Times one segment may trap the ball before the run ends there.
constexpr int kMaxStucks = 2;
/// Without a plan: a tap whenever the ball falls faster than this, to keep it in hand.
constexpr float kFallbackSpeed = 3.0f;
/// Without a plan: a ball slower than this for this many frames has come to rest.
constexpr float kRestSpeed = 0.3f;
constexpr int kRestFrames = 48;
/// Frames from a death to the revive.
constexpr int kReviveFrames = 30;
/// However the ball stands, a segment given this many times the trapped time is over: the run
/// ends there rather than play on for ever.
constexpr int kSegmentLimit = kMaxStucks + 2;

int IndexOf(const TrapGroup& segment) {
    const std::string& name = segment.gameObject().name();
    const std::string prefix = "TrapGroup";
    if (name.rfind(prefix, 0) != 0) return 0;
    return std::stoi(name.substr(prefix.size()));
}

bool AllPopped(const TrapGroup& segment) {
    if (segment.basket && segment.basket->gameObject().activeSelf()) return false;
    for (const Basket* b : segment.additionalBaskets)
        if (b && b->gameObject().activeSelf()) return false;
    return true;
}

/// Bit i: hoop i popped, the main hoop first, as the search counts them.
std::uint32_t Popped(const TrapGroup& segment) {
    std::uint32_t bits = 0;
    if (segment.basket && !segment.basket->gameObject().activeSelf()) bits |= 1u;
    std::uint32_t bit = 2u;
    for (const Basket* b : segment.additionalBaskets) {
        if (!b) continue;
        if (!b->gameObject().activeSelf()) bits |= bit;
        bit <<= 1;
    }
    return bits;
}

Vector2 OriginOf(const TrapGroup& segment) {
    return segment.transform().position().XY();
}

}  // namespace

std::vector<SegmentRecord> BotPlayer::Play(std::string& error) {
    GameOptions options;
    options.headless = true;
    options.seed = settings_.seed;
    // The game's own frame, as the search plays it: a planned tap lands on its frame.
    options.dt = kFrame;
    options.prefs.emplace_back("TutDone", 1);
    options.prefs.emplace_back("IsVibrationOn", 0);
    // The search knows gravity only one way round and cannot play the prize board: no items.
    options.sets.emplace_back("StageManager.itemRate", "0");
    options.presses.emplace_back(kPlayFrame, "home.play");
    if (!settings_.shots.empty()) {
        options.screenWidth = settings_.shotWidth;
        options.screenHeight = settings_.shotHeight;
        options.screenGiven = true;
    }
    GameApp app(options);
    std::optional<ShotRecorder> shots;
    if (!settings_.shots.empty()) shots.emplace(settings_.shots);
    if (!app.Start(error)) return {};
    platform::Log::SetEcho(false);
    GameScene& scene = app.scene();
    // Frames run so far: the bot's clock.
    int frame = 0;
    // The run starts as a player starts it: the home screen's play button, once it shows.
    for (; frame <= kPlayFrame; ++frame) app.Step();

    std::vector<SegmentRecord> records;
    std::map<const TrapGroup*, int> setupFrame;
    const TrapGroup* current = nullptr;
    int arrivedAt = 0;
    int looks = 0;
    std::vector<int> taps;                      // absolute frame counts before which a tap goes in
    std::vector<std::pair<int, Vector2>> path;  // frame count after which the ball should be here
    bool planned = false;
    int diedAt = -1;
    int revivedAt = -1;
    bool awaitingRevivePlan = false;
    int lastTapAt = -1000;
    int lastLookAt = -1000;
    int lastStuckAt = -1;
    int stucks = 0;
    bool stuck = false;

    auto note = [&](const TrapGroup& t) {
        if (!setupFrame.count(&t)) setupFrame[&t] = frame;
    };
    auto ask = [&](const TrapGroup& t, bool revive) {
        PlayerController& ball = *scene.ball;
        PlanRequest r;
        r.index = IndexOf(t);
        r.mirrored = t.transform().localScale().x < 0.0f;
        r.position = ball.transform().position().XY() - OriginOf(t);
        r.velocity = ball.rigid2D->velocity();
        r.angularVelocity = ball.rigid2D->angularVelocity();
        r.gravityScale = ball.rigid2D->gravityScale();
        r.hopSide = ball.hopSide;
        r.frame = frame - setupFrame[&t];
        r.revive = revive;
        r.passed = Popped(t);
        r.reactionFrames = settings_.reactionFrames;
        for (int f : taps)
            if (f >= frame && f < frame + settings_.reactionFrames)
                r.committed.push_back(f - frame);
        const Plan plan = planner_.Ask(r);
        ++looks;
        lastLookAt = frame;
        taps.clear();
        path.clear();
        planned = plan.solved;
        if (std::getenv("HOOPFALL_BOT_TRACE"))
            std::fprintf(stderr, "TrapGroup%d%s frame %d from (%.2f, %.2f)%s: %s, %zu taps\n",
                         r.index, r.mirrored ? " mirrored" : "", r.frame, r.position.x,
                         r.position.y, revive ? " revive" : "",
                         plan.solved ? "planned" : plan.failure.c_str(), plan.taps.size());
        if (!plan.solved) {
            if (!records.empty()) ++records.back().unplanned;
            for (int f : r.committed) taps.push_back(frame + f);
            return;
        }
        for (int f : plan.taps) taps.push_back(frame + f);
        for (size_t k = 0; k < plan.path.size(); ++k)
            path.emplace_back(frame + plan.pathStart + 5 * static_cast<int>(k) + 1,
                              plan.path[k] + OriginOf(t));
    };

    const int stuckFrames = static_cast<int>(settings_.stuckSeconds / kFrame);
    cutShort_.clear();
    while (true) {
        if (planner_.Stopped()) {
            cutShort_ = "the planner stopped";
            break;
        }
        if (frame - (current ? arrivedAt : kPlayFrame) > kSegmentLimit * stuckFrames) {
            cutShort_ = current ? "no way on in TrapGroup" + std::to_string(IndexOf(*current))
                                : std::string("no segment reached");
            if (!records.empty()) {
                records.back().deaths.push_back("stuck");
                records.back().seconds = static_cast<float>(frame - arrivedAt) * kFrame;
            }
            break;
        }
        for (const TrapGroup* t : scene.stage->listTraps) note(*t);
        PlayerController& ball = *scene.ball;
        // Every death may be revived, so the run goes on past the revive rules' limits.
        ball.canBeRevived = true;
        const Vector2 at = ball.transform().position().XY();

        if (ball.State == PlayerState::Dead) {
            if (diedAt < 0) {
                diedAt = frame;
                revivedAt = -1;
                const std::string kind =
                    stuck ? std::string("stuck")
                          : KillWitness::KillerOf(
                                scene.stage->gameObject(), ball.gameObject(), at,
                                GameArt::kBallWorldSize * 0.5f * ball.transform().localScale().x);
                if (std::getenv("HOOPFALL_BOT_TRACE") && current)
                    std::fprintf(stderr, "died in TrapGroup%d at (%.2f, %.2f) by %s\n",
                                 IndexOf(*current), at.x - OriginOf(*current).x,
                                 at.y - OriginOf(*current).y, kind.c_str());
                if (!records.empty()) records.back().deaths.push_back(kind);
                stuck = false;
                // Revived at once, as the tutorial does, whatever the revive rules would offer.
                scene.stage->StopRoutine("CoPendDeath");
                taps.clear();
                path.clear();
            } else if (revivedAt < 0 && frame - diedAt >= kReviveFrames) {
                scene.stage->OnRevive();
                revivedAt = frame;
            } else if (revivedAt >= 0 && (frame - revivedAt) % 12 == 2) {
                app.TapPlayArea();  // past the "tap to continue" cover
            }
        } else if (ball.State == PlayerState::Active) {
            if (diedAt >= 0) {
                diedAt = -1;
                revivedAt = frame;
                awaitingRevivePlan = true;
            }
            if (awaitingRevivePlan && current && frame >= revivedAt + settings_.reactionFrames) {
                awaitingRevivePlan = false;
                ask(*current, true);
            }
            const TrapGroup* inside = nullptr;
            for (const TrapGroup* t : scene.stage->listTraps)
                if (at.y <= OriginOf(*t).y && at.y > t->GetY()) inside = t;
            if (inside && inside != current && !awaitingRevivePlan) {
                if (current && !records.empty()) {
                    SegmentRecord& r = records.back();
                    r.seconds = static_cast<float>(frame - arrivedAt) * kFrame;
                    r.firstTry = r.deaths.empty() && AllPopped(*current);
                    if (static_cast<int>(records.size()) >= settings_.segments) break;
                }
                current = inside;
                arrivedAt = frame;
                looks = 0;
                stucks = 0;
                records.push_back({IndexOf(*inside), 0.0f, false, {}, 0});
                if (shots) shots->Segment(BotReport::Band(IndexOf(*inside)), IndexOf(*inside), 40);
                ask(*inside, false);
            }
            // Off the path: look again (the search takes the hoops popped already as popped).
            if (current && !path.empty() && looks < kMaxLooks) {
                const auto it = std::find_if(path.begin(), path.end(),
                                             [&](const auto& p) { return p.first == frame; });
                if (it != path.end() && (it->second - at).Magnitude() > kStray)
                    ask(*current, false);
            }
            if (planned && !taps.empty() && frame > taps.back() + kRestFrames * 3) planned = false;
            // No way found from here: look again a little later, from wherever the ball is.
            if (current && !planned && !awaitingRevivePlan && looks < kMaxLooks &&
                frame - lastLookAt >= kRelookFrames)
                ask(*current, false);
            bool tap = std::find(taps.begin(), taps.end(), frame) != taps.end();
            // Without a plan: keep the ball in hand when it falls fast, and hop off whatever it
            // has come to rest on.
            if (!planned && frame - lastTapAt >= settings_.minTapGapFrames &&
                (ball.rigid2D->velocity().y < -kFallbackSpeed ||
                 (ball.rigid2D->velocity().Magnitude() < kRestSpeed &&
                  frame - lastTapAt >= kRestFrames)))
                tap = true;
            if (tap) {
                app.TapPlayArea();
                lastTapAt = frame;
            }
        }
        // Trapped where no way out is found: the player gives the segment up and starts it
        // again from its revive point, as after a death; a segment that traps the ball again
        // and again ends the run.
        if (current && ball.State == PlayerState::Active &&
            frame - std::max(arrivedAt, lastStuckAt) > stuckFrames) {
            if (std::getenv("HOOPFALL_BOT_TRACE"))
                std::fprintf(stderr, "stuck in TrapGroup%d at (%.2f, %.2f)\n", IndexOf(*current),
                             at.x - OriginOf(*current).x, at.y - OriginOf(*current).y);
            lastStuckAt = frame;
            if (++stucks > kMaxStucks) {
                records.back().deaths.push_back("stuck");
                records.back().seconds = static_cast<float>(frame - arrivedAt) * kFrame;
                cutShort_ =
                    "trapped again and again in TrapGroup" + std::to_string(IndexOf(*current));
                break;
            }
            stuck = true;
            ball.Die(const_cast<TrapGroup*>(current));
        }
        const int starsBefore =
            DataController::Instance() ? DataController::Instance()->Data.Star : 0;
        const int hitTopBefore = ball.hitTop;
        const bool aliveBefore = ball.State != PlayerState::Dead;
        app.Step();
        ++frame;
        if (shots) {
            const int stars =
                DataController::Instance() ? DataController::Instance()->Data.Star : 0;
            if (aliveBefore && ball.State == PlayerState::Dead) shots->Start("death");
            if (stars > starsBefore) shots->Start("star");
            if (hitTopBefore == 0 && ball.hitTop == 1)
                shots->Start(ball.swishCount >= 2 && ball.isSwish ? "swish" : "pass");
            shots->Frame(app);
        }
    }
    return records;
}

}  // namespace hoopfall::bot
