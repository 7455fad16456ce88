#pragma once

#include <cstddef>

namespace hoopfall::platform {

/// Recycles the memory of coroutine frames by size class, so that starting a routine in steady
/// play takes no memory from the heap once routines of that size have run before.
class FrameAllocator {
  public:
    static void* Allocate(std::size_t size);
    static void Free(void* block, std::size_t size);
};

}  // namespace hoopfall::platform
