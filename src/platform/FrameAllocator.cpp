/*
 * Hands out memory in 64-byte steps and keeps freed blocks in one linked list per step, to be
 * reused by the next request of that class. Free must be given the size passed to Allocate, since
 * the size alone picks the list.
 */
#include "platform/FrameAllocator.h"

#include <array>
#include <new>

namespace hoopfall::platform {

namespace {

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 32;  // frames up to 2 KiB are recycled

struct FreeBlock {
    FreeBlock* next;
};

std::array<FreeBlock*, kClasses>& FreeLists() {
    static std::array<FreeBlock*, kClasses> lists{};
    return lists;
}

std::size_t ClassOf(std::size_t size) {
    // Rounds up: 100 bytes give 163 / 64 = 2, a block of 128.
    return (size + kGranule - 1) / kGranule;
}

}  // namespace

void* FrameAllocator::Allocate(std::size_t size) {
    std::size_t cls = ClassOf(size);
    if (cls >= kClasses) return ::operator new(size);
    FreeBlock*& head = FreeLists()[cls];
    if (head) {
        FreeBlock* block = head;
        head = block->next;
        return block;
    }
    return ::operator new(cls* kGranule);
}

void FrameAllocator::Free(void* block, std::size_t size) {
    std::size_t cls = ClassOf(size);
    if (cls >= kClasses) {
        ::operator delete(block);
        return;
    }
    // The link is stored in the freed block itself, so the lists need no memory of their own.
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = FreeLists()[cls];
    FreeLists()[cls] = freed;
}

}  // namespace hoopfall::platform
