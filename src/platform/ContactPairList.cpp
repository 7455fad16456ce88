#include "platform/ContactPairList.h"

#include <algorithm>
#include <functional>

namespace hoopfall::platform {

namespace {

constexpr size_t kFirstCapacity = 256;
/// Holes are closed only once there are this many, so a few pairs coming and going cost nothing.
constexpr size_t kFewestHoles = 64;

bool Joins(const ContactPairList::Pair& pair, const Collider2D* a, const Collider2D* b) {
    return (pair.a == a && pair.b == b) || (pair.a == b && pair.b == a);
}

}  // namespace

ContactPairList::ContactPairList() {
    slots_.reserve(kFirstCapacity / 2);
    index_.assign(kFirstCapacity, kEmpty);
}

size_t ContactPairList::Home(const Collider2D* a, const Collider2D* b) const {
    // The same home for either order of the two colliders.
    const std::uintptr_t x = reinterpret_cast<std::uintptr_t>(std::min(a, b, std::less<>()));
    const std::uintptr_t y = reinterpret_cast<std::uintptr_t>(std::max(a, b, std::less<>()));
    std::uint64_t h = static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<std::uint64_t>(y) * 0xC2B2AE3D27D4EB4Full;
    h ^= h >> 29;
    return static_cast<size_t>(h) & (index_.size() - 1);
}

int ContactPairList::Find(const Collider2D* a, const Collider2D* b) const {
    const size_t mask = index_.size() - 1;
    for (size_t i = Home(a, b);; i = (i + 1) & mask) {
        const std::int32_t slot = index_[i];
        if (slot == kEmpty) return -1;
        if (Joins(slots_[static_cast<size_t>(slot)], a, b)) return slot;
    }
}

void ContactPairList::Add(Collider2D* a, Collider2D* b, bool trigger, std::uint64_t doubtedStep) {
    if ((live_ + 1) * 2 > index_.size()) Rebuild(index_.size() * 2);
    slots_.push_back({a, b, trigger, doubtedStep});
    ++live_;
    Insert(slots_.size() - 1);
}

void ContactPairList::Doubt(size_t slot, std::uint64_t step) {
    slots_[slot].doubtedStep = std::max(slots_[slot].doubtedStep, step);
}

size_t ContactPairList::EntryOf(size_t slot) const {
    const size_t mask = index_.size() - 1;
    size_t i = Home(slots_[slot].a, slots_[slot].b);
    while (index_[i] != static_cast<std::int32_t>(slot)) i = (i + 1) & mask;
    return i;
}

void ContactPairList::Insert(size_t slot) {
    const size_t mask = index_.size() - 1;
    size_t i = Home(slots_[slot].a, slots_[slot].b);
    while (index_[i] != kEmpty) i = (i + 1) & mask;
    index_[i] = static_cast<std::int32_t>(slot);
}

void ContactPairList::Remove(size_t slot) {
    const size_t mask = index_.size() - 1;
    // Backward-shift deletion: every entry after the freed one that could not sit in its own
    // home moves up, so probing never needs markers for removed entries.
    size_t hole = EntryOf(slot);
    for (size_t j = (hole + 1) & mask; index_[j] != kEmpty; j = (j + 1) & mask) {
        const Pair& moved = slots_[static_cast<size_t>(index_[j])];
        const size_t home = Home(moved.a, moved.b);
        // The entry may move into the hole when its home does not lie cyclically in (hole, j].
        const bool between = hole < j ? (home > hole && home <= j) : (home > hole || home <= j);
        if (between) continue;
        index_[hole] = index_[j];
        hole = j;
    }
    index_[hole] = kEmpty;
    slots_[slot] = {};
    --live_;
}

bool ContactPairList::Compact() {
    const size_t holes = slots_.size() - live_;
    if (holes < kFewestHoles || holes <= live_) return false;
    std::erase_if(slots_, [](const Pair& p) { return p.a == nullptr; });
    Rebuild(index_.size());
    return true;
}

void ContactPairList::Rebuild(size_t capacity) {
    index_.assign(capacity, kEmpty);
    for (size_t slot = 0; slot < slots_.size(); ++slot)
        if (Holds(slot)) Insert(slot);
}

}  // namespace hoopfall::platform
