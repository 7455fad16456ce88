#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Vector2.h"
#include "platform/Vector3.h"

namespace hoopfall::platform {
class GameObject;
class ObjectTemplate;
}  // namespace hoopfall::platform

namespace hoopfall::levels {

class SegmentWorld;

/// Where a pushable body stood at some moment, relative to its segment copy's origin.
struct BodyState {
    platform::Vector2 position;
    platform::Vector3 euler;
    platform::Vector2 velocity;
    float angularVelocity = 0.0f;
    bool isMaster = false;
    platform::Vector3 lastPos;
};

/// The ball and the segment at one frame of a replay, for the search to go on from there.
struct Checkpoint {
    int frame = 0;
    platform::Vector2 position;
    platform::Vector2 velocity;
    float angularVelocity = 0.0f;
    float gravityScale = 0.0f;
    int hopSide = 1;
    /// Bit i: hoop i popped.
    std::uint32_t passed = 0;
    int hitTop = 0;
    int hitBot = 0;
    /// Taps before `frame`, in frames after the segment's set-up.
    std::vector<int> taps;
    std::vector<BodyState> bodies;
};

/// How the ball comes into a segment: falling in from the segment above at some point and
/// moment of the segment's cycle, or hopping off the revive point after a revive.
struct Entry {
    std::string name;
    platform::Vector2 position;
    platform::Vector2 velocity;
    /// The ball's spin as it arrives, degrees per second (every hop gives it some).
    float angularVelocity = 0.0f;
    /// Side of the ball's last hop (its next hop goes the other way).
    int hopSide = 1;
    /// Frames after the segment's set-up at which the ball arrives.
    int startFrame = 0;
    /// Starts at rest on the revive point with the player's first tap.
    bool revive = false;
    /// When set, the ball and the bodies start from this point of an earlier replay.
    const Checkpoint* resume = nullptr;
};

/// The ball as it left a segment below its last hoop, relative to the segment's lowest point:
/// where the segment below takes it in.
struct ExitState {
    platform::Vector2 position;
    platform::Vector2 velocity;
    float angularVelocity = 0.0f;
    int hopSide = 1;
};

/// What the search found for one entry, checked by a replay with the game's own ball.
struct EntryResult {
    Entry entry;
    bool solved = false;
    /// Tap times, in frames after the ball's arrival.
    std::vector<int> taps;
    /// Frames from arrival until the ball left the segment below its last hoop.
    int frames = 0;
    /// Closest the ball came to anything deadly on the way, world units between surfaces (the
    /// largest float when nothing in the segment can kill).
    float clearance = 0.0f;
    /// Shortest time between two taps, seconds (0 with fewer than two taps).
    float shortestGap = 0.0f;
    /// Why it failed, when it did.
    std::string failure;
    /// Where the ball was every few frames of the replay that held.
    std::vector<platform::Vector2> path;
    /// How the ball left the segment.
    ExitState exit;
};

/// Proves that a segment can be played by searching tap timings in headless physics.
///
/// A beam search over tap / no tap at every decision frame: after a tap the ball's future
/// depends only on where it is and when, so the candidates are many probe balls sharing one copy
/// of the segment, each one tap history. Candidates are ranked by hoops passed, then by a
/// time-to-go estimate around the still pieces; near-duplicates are merged. Probes keep clear of
/// interactive bodies, so the world they share never depends on any of them. Every solution is
/// then replayed with the game's own ball and contact rules in a fresh copy, and only a replay
/// that passes every hoop and leaves the segment alive counts. Probes die a quarter of the
/// ball's radius short of anything deadly, so what they find keeps that clearance.
class LevelSearch {
  public:
    struct Settings {
        int beamWidth = 24;
        /// Taps are decided every this many frames.
        int decisionFrames = 2;
        /// Fewest frames between two taps: 0.18 s, a thumb's pace.
        int minTapGapFrames = 11;
        /// Longest time an entry may take, in frames.
        int horizonFrames = 900;
        /// Distance short of anything deadly at which a probe counts as dead, world units.
        float clearance = 0.0f;
        /// A candidate falling in from above holds only while the same taps also bring the ball
        /// through from this far to either side of the entry, world units (0: the entry alone).
        float spread = 0.0f;
        /// Solutions collected per entry for the replay check.
        int candidates = 10;
    };

    LevelSearch(const platform::ObjectTemplate& segment, Settings settings);

    /// Layer of the probes' bodies.
    static constexpr int kProbeLayer = 20;
    /// Layer of the probes' sensors, which meet interactive bodies in a shared world.
    static constexpr int kSensorLayer = 21;
    /// Layer interactive bodies are moved to in a shared world.
    static constexpr int kInteractiveLayer = 22;

    /// Sets the live world's collision rules for the search: probes meet neither one another
    /// nor one another's sensors, and interactive bodies only through their sensors.
    static void SetLayerRules();
    /// Whether the ball can push something in the segment under `root`, so that every probe
    /// needs a copy of the segment of its own.
    static bool NeedsCopies(const platform::GameObject& root);
    /// Radius of the game's ball, world units.
    static float BallRadius();
    /// Searches `entries` in one orientation. `accept`, when given, has the last word on a
    /// replay that held: a solution it turns down is not taken, and the next candidate is tried.
    std::vector<EntryResult> Run(
        bool mirrored, const std::vector<Entry>& entries,
        const std::function<bool(const Entry&, EntryResult&)>& accept = nullptr) const;
    /// Replays `taps` (frames after arrival) with the game's ball from `entry`; fills `result`.
    /// `checkpoints`, when given, receives the state every few frames, and `endFrame` the frame
    /// the replay stopped at.
    bool Replay(bool mirrored, const Entry& entry, const std::vector<int>& taps,
                EntryResult& result, std::vector<Checkpoint>* checkpoints = nullptr,
                int* endFrame = nullptr) const;

  private:
    const platform::ObjectTemplate& segment_;
    Settings settings_;
};

}  // namespace hoopfall::levels
