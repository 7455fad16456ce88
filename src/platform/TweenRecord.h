#pragma once

#include <cstdint>
#include <functional>

#include "platform/Ease.h"
#include "platform/TweenHandle.h"

namespace hoopfall::platform {

class GameObject;

/// What a pooled tween record holds.
enum class TweenKind : std::uint8_t {
    /// Animates the floats of a target between start and end values.
    Tweener,
    /// A timeline of nested records.
    Sequence,
    /// A call placed on a sequence's timeline.
    Callback,
};

/// A control asked for while the tween was in the middle of its own update; it runs right after.
enum class TweenPendingOp : std::uint8_t { None, Complete, Rewind, Restart };

/// One tween, sequence or sequence callback in the TweenManager's pool (internal to the runtime).
///
/// Times are kept in double so long loops do not drift; settings stay in float like the API.
struct TweenRecord {
    /// Matches the serial of the handles made for this use of the record; 0 while free.
    std::uint32_t serial = 0;
    TweenKind kind = TweenKind::Tweener;

    // What a tweener animates.
    void* target = nullptr;
    TweenSetter set = nullptr;
    TweenGetter get = nullptr;
    int components = 1;
    float given[4] = {};
    float start[4] = {};
    float end[4] = {};
    /// Added to every value: where an incremental sequence's loop found the target.
    float offset[4] = {};
    /// The convenience To's accessors (the setter and getter above then point at this record).
    std::function<float()> floatGet;
    std::function<void(float)> floatSet;

    // Settings.
    /// One loop; for a sequence, the length of its timeline.
    double duration = 0.0;
    float delay = 0.0f;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool relative = false;
    bool realTime = false;
    bool autoKill = true;
    bool shortestRotation = false;
    const void* key = nullptr;
    GameObject* owner = nullptr;
    /// A Callback record keeps its call in onComplete.
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;

    // Play state.
    double elapsed = 0.0;
    double delayElapsed = 0.0;
    int loopIndex = 0;
    int completedLoops = 0;
    bool started = false;
    bool playing = true;
    bool complete = false;
    bool killed = false;
    bool targetLost = false;
    bool updating = false;
    bool renewPending = false;
    /// Nested: the parent's timeline stands before this record's position.
    bool before = true;
    TweenPendingOp pending = TweenPendingOp::None;
    bool pendingFlag = false;
    bool pendingKill = false;

    // Timeline links (indices into the pool, -1 for none).
    int parent = -1;
    int firstChild = -1;
    int lastChild = -1;
    int prev = -1;
    int next = -1;
    /// Position in the parent's timeline.
    double seqStart = 0.0;
    /// A sequence's current timeline position; -1 stands before everything.
    double timeline = -1.0;
    /// Where the last appended, inserted or prepended item starts (for Join).
    double lastInsert = 0.0;
};

}  // namespace hoopfall::platform
