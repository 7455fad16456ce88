#pragma once

#include <cstdint>
#include <functional>

#include "platform/Ease.h"

namespace hoopfall::platform {

class GameObject;
struct TweenRecord;

/// How a tween or sequence plays its loops.
enum class LoopType {
    /// Each loop jumps back to the start values.
    Restart = 0,
    /// Forth, then back (each direction is one loop); the way back mirrors the ease in time.
    Yoyo = 1,
    /// Each loop continues from where the last one ended, adding (end - start) again.
    Incremental = 2,
};

/// Writes `components` floats into the animated target.
using TweenSetter = void (*)(void* target, const float* value);
/// Reads the target's current `components` floats (the start values of a tween).
using TweenGetter = void (*)(const void* target, float* value);

/// A small value that names one tween or sequence of the live TweenManager.
///
/// Settings return the handle so they chain: `Tweens::LocalMoveY(t, 2, 1).SetEase(Ease::InQuad)`.
/// Once its tween is killed (or its record reused) the handle is inert: every call is a no-op and
/// the queries answer as for a dead tween. A tween inside a sequence belongs to it: its controls do
/// nothing and its delay and loops are fixed; drive the sequence instead.
///
/// Sequences: callbacks on the timeline fire when it crosses them forwards; the way back of a yoyo
/// and the jump back of a Restart loop pass them silently. Incremental loops of a sequence carry on
/// from wherever each item finds its target when reached again (so "+2 then -2" stays in place);
/// a sequence nested in another one plays Incremental like Restart.
class TweenHandle {
  public:
    /// An empty handle, inert like the handle of a killed tween.
    TweenHandle() = default;

    /// The curve of the motion (OutQuad for a new tween; a sequence eases its whole timeline).
    TweenHandle& SetEase(Ease ease);
    /// Seconds to wait before the first loop; Restart(true) waits again.
    TweenHandle& SetDelay(float seconds);
    /// Number of loops (-1 forever; a tween put in a sequence plays a forever loop once).
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// End values are taken as offsets from the start values captured when the tween starts.
    TweenHandle& SetRelative(bool relative = true);
    /// With true, advances on real time (unaffected by the time scale) instead of scaled time.
    TweenHandle& SetUpdate(bool ignoreTimeScale);
    /// With true (the default) the tween is killed when it completes; otherwise it stays, complete.
    TweenHandle& SetAutoKill(bool autoKill);
    /// Each end value is reached the shortest way round from its start (angles in degrees): the
    /// tween ends at start + the shortest turn, e.g. 350 to 10 ends at 370.
    TweenHandle& SetShortestRotation(bool shortest = true);
    /// The key for TweenManager::KillTweensOf, and the object whose destruction kills the tween.
    TweenHandle& SetTarget(const void* target, GameObject* owner = nullptr);
    /// Called once when the last loop ends, or on Complete with callbacks.
    TweenHandle& OnComplete(std::function<void()> call);
    /// Called after every update that moved the tween.
    TweenHandle& OnUpdate(std::function<void()> call);
    /// Called each time a loop ends, the last one included.
    TweenHandle& OnStepComplete(std::function<void()> call);

    /// Sequences: puts `tween` at the end of the timeline.
    TweenHandle& Append(TweenHandle tween);
    /// Sequences: adds `seconds` of nothing at the end.
    TweenHandle& AppendInterval(float seconds);
    /// Sequences: calls `call` when the timeline reaches its end as it stands now.
    TweenHandle& AppendCallback(std::function<void()> call);
    /// Sequences: puts `tween` at the start of the item appended, inserted or prepended last.
    TweenHandle& Join(TweenHandle tween);
    /// Sequences: puts `tween` at `atPosition` seconds, whatever else plays there.
    TweenHandle& Insert(float atPosition, TweenHandle tween);
    /// Sequences: calls `call` when the timeline reaches `atPosition` seconds.
    TweenHandle& InsertCallback(float atPosition, std::function<void()> call);
    /// Sequences: puts `tween` at the start and moves everything else later by its length.
    TweenHandle& Prepend(TweenHandle tween);
    /// Sequences: moves everything later by `seconds`.
    TweenHandle& PrependInterval(float seconds);

    /// Jumps to the end of the last loop (OnComplete with callbacks); nothing on a forever loop.
    void Complete(bool withCallbacks = true);
    /// Back to the start values and paused; `includeDelay` makes the delay run again.
    void Rewind(bool includeDelay = true);
    /// Back to the start values and playing; `includeDelay` makes the delay run again.
    void Restart(bool includeDelay = true);
    /// Kills the tween; with `complete` it jumps to its end first, with callbacks.
    void Kill(bool complete = false);
    void Pause();
    void Play();

    /// The tween lives (not killed, not reused).
    bool IsActive() const;
    /// Alive, not paused and not complete.
    bool IsPlaying() const;
    /// Alive and at the end of its last loop (a completed tween lives on with SetAutoKill(false)).
    bool IsComplete() const;
    /// Seconds of one loop, or of all of them (infinity for a forever loop); the delay excluded.
    float Duration(bool includeLoops = true) const;
    /// Seconds played after the delay: in all loops, or in the current one.
    float Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const;
    /// The handle was made by a TweenManager (it may since have died; see IsActive).
    bool IsValid() const { return serial_ != 0; }

  private:
    friend class TweenManager;
    TweenHandle(int index, std::uint32_t serial) : index_(index), serial_(serial) {}
    /// The live record of this handle, or nullptr.
    TweenRecord* Resolve() const;

    int index_ = -1;
    std::uint32_t serial_ = 0;
};

}  // namespace hoopfall::platform
