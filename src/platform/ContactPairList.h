#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace hoopfall::platform {

class Collider2D;

/// The pairs of colliders in contact, kept in the order their contacts began and found by their
/// two colliders in constant time.
///
/// A pair that ends leaves a hole in its slot, so slots keep their places while callers walk
/// them and handlers end pairs on the way; Compact closes the holes once nothing walks the slots.
/// After the first steps nothing is allocated: slots and the index only grow.
class ContactPairList {
  public:
    /// Two colliders whose contact the game has been told about and not yet told it ended.
    struct Pair {
        Collider2D* a = nullptr;
        Collider2D* b = nullptr;
        bool trigger = false;
        /// Until this physics step ends, the pair's contact may have gone without an end event.
        std::uint64_t doubtedStep = 0;
    };

    ContactPairList();

    /// Slot of the pair of `a` and `b` in either order, or −1.
    int Find(const Collider2D* a, const Collider2D* b) const;
    /// Adds a pair that is not in the list yet, after every other slot, in doubt until the end of
    /// physics step `doubtedStep`.
    void Add(Collider2D* a, Collider2D* b, bool trigger, std::uint64_t doubtedStep);
    /// Keeps the pair in `slot` in doubt until the end of physics step `step` at least.
    void Doubt(size_t slot, std::uint64_t step);
    /// Ends the pair in `slot`, leaving a hole there.
    void Remove(size_t slot);
    /// Slots in the order their pairs began, holes included.
    size_t slotCount() const { return slots_.size(); }
    /// Whether `slot` holds a pair (and is no hole).
    bool Holds(size_t slot) const { return slots_[slot].a != nullptr; }
    const Pair& operator[](size_t slot) const { return slots_[slot]; }
    /// Pairs in the list.
    size_t size() const { return live_; }
    /// Closes the holes once they outnumber the pairs, keeping the order. Returns whether it did:
    /// slots found before are then no longer valid.
    bool Compact();

  private:
    static constexpr std::int32_t kEmpty = -1;

    size_t Home(const Collider2D* a, const Collider2D* b) const;
    /// Index entry of the pair in `slot`, which must be in the index.
    size_t EntryOf(size_t slot) const;
    void Insert(size_t slot);
    void Rebuild(size_t capacity);

    std::vector<Pair> slots_;
    size_t live_ = 0;
    /// Open addressing over slot numbers, linear probing; never more than half full.
    std::vector<std::int32_t> index_;
};

}  // namespace hoopfall::platform
