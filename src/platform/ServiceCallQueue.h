#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <mutex>
#include <vector>

#include "platform/EngineSystem.h"

namespace hoopfall::platform {

/// Where the stand-in outside services keep the answers they owe: each is run once its delay of
/// real time has passed, through ServiceThread (a worker thread where a real service would answer
/// off the main thread), so answers come in a repeatable order. Safe to post to from any thread.
class ServiceCallQueue : public EngineSystem {
  public:
    /// Runs `work` once `delaySeconds` of real time have passed since the latest run.
    void Post(double delaySeconds, std::function<void()> work);
    /// Runs, oldest due first, every answer due at `now` (seconds of real time), including those
    /// posted meanwhile with no delay. Called from one thread only (the engine's).
    void RunDue(double now);
    /// Answers still owed.
    int pending() const;

    void Tick() override;
    std::uint8_t hooks() const override { return HooksOf<ServiceCallQueue>(); }

  private:
    struct Entry {
        double due;
        std::uint64_t order;
        std::function<void()> work;
    };
    /// The entry due first, oldest among equals (the lock held).
    std::vector<Entry>::iterator Next();

    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    std::uint64_t nextOrder_ = 0;
    /// When the first answer falls due, readable without the lock: most frames owe nothing yet
    /// and take none.
    std::atomic<double> firstDue_ = std::numeric_limits<double>::infinity();
    /// Only RunDue moves it; Post reads it to date an answer.
    std::atomic<double> now_ = 0.0;
};

}  // namespace hoopfall::platform
