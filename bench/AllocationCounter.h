#pragma once

#include <cstddef>

namespace hoopfall::bench {

/// Counts the heap allocations of the benchmark process (global operator new), so a benchmark
/// can report how many a frame of steady play makes.
class AllocationCounter {
  public:
    static std::size_t count();
};

}  // namespace hoopfall::bench
