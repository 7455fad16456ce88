#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/EngineSystem.h"
#include "platform/TweenHandle.h"

namespace hoopfall::platform {

class GameObject;
class Scene;
struct TweenRecord;

/// Runs every tween and sequence of the game, once a frame after the routines and delayed calls.
///
/// Records come from a pool made up front; it grows only when exhausted (see extraRecords), so
/// steady play allocates nothing. Callbacks may create, complete or kill tweens, the running one
/// included: records are released only once no update is in progress, and tweens made during a
/// frame's update start moving on the next frame.
class TweenManager : public EngineSystem {
  public:
    /// Makes the pool and listens to `scene`: a tween whose owner object is destroyed dies with it,
    /// without callbacks (inside a sequence it stops writing while the sequence plays on).
    explicit TweenManager(Scene& scene, int capacity = 2048);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// The live manager (the last one created), or nullptr.
    static TweenManager* Instance() { return instance_; }

    /// Tweens `components` (1 to 4) floats of `target` to `end` over `duration` seconds. `get`
    /// reads the start values when the tween starts (a null getter starts from zeros). Allocates
    /// nothing.
    TweenHandle To(void* target, TweenSetter set, TweenGetter get, int components, const float* end,
                   float duration);
    /// Tweens one float reached through accessors to `end` over `duration` seconds.
    TweenHandle To(std::function<float()> get, std::function<void(float)> set, float end,
                   float duration);
    /// An empty sequence: fill it with the handle's Append, Join, Insert... before it first plays.
    TweenHandle Sequence();
    /// Kills the tweens and sequences whose SetTarget key is `target`, completing them first
    /// (with callbacks) when asked. Returns how many. Tweens inside a sequence are part of it and
    /// are left alone.
    int KillTweensOf(const void* target, bool complete = false);

    /// Live tweens and sequences that play on their own (a sequence counts once).
    int activeCount() const { return activeCount_; }
    /// Records made after the first pool ran out: each was a heap allocation during play.
    int extraRecords() const { return extraRecords_; }

    /// Advances every playing tween by the frame's scaled time, or real time for SetUpdate(true).
    void Tick() override;
    std::uint8_t hooks() const override { return HooksOf<TweenManager>(); }

  private:
    friend class TweenHandle;
    struct LoopState {
        int loop;
        double position;
        bool complete;
    };
    /// Holds off releasing killed records until the outermost operation ends.
    class BusyScope {
      public:
        explicit BusyScope(TweenManager& m) : m_(m) { ++m_.busy_; }
        ~BusyScope();
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

      private:
        TweenManager& m_;
    };

    TweenRecord& At(int index) const;
    TweenRecord* Find(const TweenHandle& handle) const;
    TweenHandle Allocate(TweenRecord*& out);
    /// Allocates a record that plays on its own.
    TweenHandle AllocatePlaying(TweenRecord*& out);
    void Grow();
    void Release(int index);
    void Flush();
    void OnObjectDestroyed(GameObject& object);
    void LoseTarget(TweenRecord& r, const GameObject* object);

    // Timing.
    static int EffectiveLoops(const TweenRecord& r);
    static double FullDuration(const TweenRecord& r);
    static double Span(const TweenRecord& r);
    static LoopState LoopOf(const TweenRecord& r, double elapsed);
    static double TimelineAt(const TweenRecord& s, int loop, double position);

    // Playing.
    void Advance(TweenRecord& r, double dt);
    void Go(TweenRecord& r, double elapsed, bool callbacks);
    void GoTweener(TweenRecord& r, double elapsed, bool callbacks);
    void GoSequence(TweenRecord& s, double elapsed, bool callbacks);
    void MoveTimeline(TweenRecord& s, double to, bool callbacks);
    void UpdateChild(TweenRecord& c, double to, bool callbacks);
    void ResetChild(TweenRecord& c);
    void ResetAll(TweenRecord& r);
    void Renew(TweenRecord& r);
    void Capture(TweenRecord& r);
    void ApplyValue(TweenRecord& r, int loop, double position);
    void Write(TweenRecord& r, const float* value);
    static void Fire(TweenRecord& r, std::function<void()> TweenRecord::*slot);
    void FinishUpdate(TweenRecord& r);

    // Controls.
    void CompleteRecord(TweenRecord& r, bool withCallbacks);
    void RewindRecord(TweenRecord& r, bool includeDelay, bool play);
    void KillRecord(TweenRecord& r, bool complete);
    void MarkKilled(TweenRecord& r);

    // Building sequences.
    bool CanBuild(const TweenRecord& s) const;
    void Adopt(int sequence, const TweenHandle& child, double at, bool prepend);
    void AddCallback(int sequence, std::function<void()> call, double at);
    void Link(TweenRecord& s, int childIndex, bool atHead);
    void Shift(TweenRecord& s, double seconds);

    static inline TweenManager* instance_ = nullptr;
    static inline std::uint32_t nextSerial_ = 0;

    std::vector<std::unique_ptr<TweenRecord[]>> chunks_;
    int chunkSize_;
    int recordCount_ = 0;
    std::vector<int> free_;
    /// Records that play on their own, in creation order (nested ones leave at the next flush).
    std::vector<int> active_;
    int activeCount_ = 0;
    int extraRecords_ = 0;
    int busy_ = 0;
    bool needsFlush_ = false;
};

}  // namespace hoopfall::platform
