#pragma once

#include <coroutine>
#include <exception>
#include <utility>

#include "platform/FrameAllocator.h"

namespace hoopfall::platform {

/// What a suspended routine waits for.
enum class WaitKind { NextFrame, ScaledSeconds, RealSeconds, EndOfFrame, FixedStep };

/// A timed routine: a C++20 coroutine started by name on a component
/// (`StartRoutine("CoPendDeath", CoPendDeath())`). It runs at once up to its first wait.
///
/// Waits: `co_await WaitForSeconds{0.5f}` (scaled time), `WaitForSecondsRealtime{2}`,
/// `WaitForNextFrame{}`, `WaitForEndOfFrame{}` and `WaitForFixedUpdate{}`.
class Routine {
  public:
    struct promise_type {
        WaitKind wait = WaitKind::NextFrame;
        double until = 0.0;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
        static void* operator new(std::size_t size) { return FrameAllocator::Allocate(size); }
        static void operator delete(void* block, std::size_t size) {
            FrameAllocator::Free(block, size);
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    /// Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

  private:
    Handle handle_{};
};

namespace detail {
double ScaledNow();
double RealNow();
}  // namespace detail

/// Waits the given seconds of scaled game time (frozen while the time scale is 0).
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = WaitKind::ScaledSeconds;
        h.promise().until = detail::ScaledNow() + seconds;
    }
    void await_resume() const noexcept {}
};

/// Waits the given seconds of real time, whatever the time scale.
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = WaitKind::RealSeconds;
        h.promise().until = detail::RealNow() + seconds;
    }
    void await_resume() const noexcept {}
};

/// Waits until the routines of the next frame run.
struct WaitForNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = WaitKind::NextFrame; }
    void await_resume() const noexcept {}
};

/// Waits until the current frame has been rendered.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = WaitKind::EndOfFrame;
    }
    void await_resume() const noexcept {}
};

/// Waits for the next fixed (physics) step; never resumes while the time scale is 0.
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = WaitKind::FixedStep; }
    void await_resume() const noexcept {}
};

/// A wait whose kind is chosen while the routine runs. A routine that waits differently on
/// different paths keeps one `co_await WaitFor{...}`: clang 14 crashes splitting a coroutine
/// whose suspension points sit on branches that meet again.
struct WaitFor {
    WaitKind kind;
    /// For the two kinds that wait seconds.
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = kind;
        h.promise().until = kind == WaitKind::ScaledSeconds ? detail::ScaledNow() + seconds
                            : kind == WaitKind::RealSeconds ? detail::RealNow() + seconds
                                                            : 0.0;
    }
    void await_resume() const noexcept {}
};

}  // namespace hoopfall::platform
