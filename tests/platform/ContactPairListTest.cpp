#include "platform/ContactPairList.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <utility>
#include <vector>

using hoopfall::platform::Collider2D;
using hoopfall::platform::ContactPairList;

namespace {

// The list only compares collider addresses, so stand-ins need no real colliders behind them.
std::array<char, 400> storage;
Collider2D* Fake(size_t i) {
    return reinterpret_cast<Collider2D*>(&storage[i]);
}

using Model = std::vector<std::pair<Collider2D*, Collider2D*>>;

Model LivePairs(const ContactPairList& list) {
    Model live;
    for (size_t slot = 0; slot < list.slotCount(); ++slot)
        if (list.Holds(slot)) live.emplace_back(list[slot].a, list[slot].b);
    return live;
}

}  // namespace

// Against a plain vector searched from the front: pairs kept in the order they began, found in
// either order, gone once removed, across index growth and compaction. Most pairs share one of a
// few colliders, as the probes of a search share a segment's hoop triggers.
TEST(ContactPairList, MatchesAnOrderedListThroughAddsRemovesAndCompaction) {
    std::mt19937 random(7);
    ContactPairList list;
    Model model;
    auto find = [&model](Collider2D* a, Collider2D* b) {
        for (size_t i = 0; i < model.size(); ++i)
            if ((model[i].first == a && model[i].second == b) ||
                (model[i].first == b && model[i].second == a))
                return static_cast<int>(i);
        return -1;
    };
    auto pick = [&random](size_t count) {
        return std::uniform_int_distribution<size_t>(0, count - 1)(random);
    };
    for (int round = 0; round < 20000; ++round) {
        // Colliders 0-3 are the shared ones; 4-399 come and go.
        Collider2D* a = Fake(pick(4));
        Collider2D* b = Fake(4 + pick(396));
        if (pick(8) == 0) a = Fake(4 + pick(396));
        if (a == b) continue;
        const bool swap = pick(2) == 0;
        const int slot = list.Find(swap ? b : a, swap ? a : b);
        const int expected = find(a, b);
        ASSERT_EQ(slot >= 0, expected >= 0) << "round " << round;
        if (slot >= 0) {
            EXPECT_TRUE(list.Holds(static_cast<size_t>(slot)));
            EXPECT_TRUE(
                (list[static_cast<size_t>(slot)].a == a &&
                 list[static_cast<size_t>(slot)].b == b) ||
                (list[static_cast<size_t>(slot)].a == b && list[static_cast<size_t>(slot)].b == a));
            // Pairs that are there mostly end, so the list grows to a few hundred and shrinks.
            if (pick(3) != 0) {
                list.Remove(static_cast<size_t>(slot));
                model.erase(model.begin() + expected);
            }
        } else if (model.size() < 700) {
            list.Add(a, b, pick(2) == 0, 0);
            model.emplace_back(a, b);
        }
        if (round % 50 == 0) list.Compact();
        ASSERT_EQ(list.size(), model.size());
    }
    EXPECT_EQ(LivePairs(list), model);
    for (const auto& [a, b] : model) {
        const int slot = list.Find(b, a);
        ASSERT_GE(slot, 0);
        EXPECT_EQ(list[static_cast<size_t>(slot)].a, a);
        EXPECT_EQ(list[static_cast<size_t>(slot)].b, b);
    }
}

TEST(ContactPairList, HolesStayWhereTheyAreUntilThereAreManyOfThem) {
    ContactPairList list;
    for (size_t i = 0; i < 200; ++i) list.Add(Fake(0), Fake(i + 1), false, 0);
    // A walk over the slots may end pairs as it goes: the slots behind and ahead keep their places.
    for (size_t slot = 0; slot < 200; slot += 2) list.Remove(slot);
    list.Compact();
    ASSERT_EQ(list.slotCount(), 200u) << "as many holes as pairs: not worth closing yet";
    EXPECT_EQ(list.Find(Fake(0), Fake(2)), 1);
    EXPECT_EQ(list.Find(Fake(0), Fake(1)), -1);
    for (size_t slot = 1; slot < 100; slot += 2) list.Remove(slot);
    list.Compact();
    EXPECT_EQ(list.slotCount(), 50u);
    EXPECT_EQ(list.Find(Fake(200), Fake(0)), 49);
    EXPECT_EQ(list[0].b, Fake(102));
}
