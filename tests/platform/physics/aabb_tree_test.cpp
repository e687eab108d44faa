/*
 * Checks the tree against a plain scan of the same boxes, and checks that a ray visitor can cut
 * its own search short. The first test keeps parallel arrays indexed by item: the box, the leaf
 * handle from the tree, and whether the item is in the tree now. The scan reads those arrays, so
 * each change to the tree must be mirrored in them, including the new leaf handles after a
 * rebuild.
 */
#include "platform/physics/aabb_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/random.h"

namespace sb {
namespace {

Aabb RandomBox(Random& rng) {
    const Vec3 c = rng.InsideUnitSphere() * 50;
    const Vec3 h{rng.Range(0.1f, 2.f), rng.Range(0.1f, 2.f), rng.Range(0.1f, 2.f)};
    return {c - h, c + h};
}

// Clips the stretch from 0 to length against the box one axis at a time; the ray crosses if
// anything is left. For a box at z 4 to 6 and a ray from z = 0 along +z, length 20 leaves 4 to 6,
// while length 3 gives t0 = 4 and t1 = 3, a miss.
bool RayCrosses(const Aabb& b, Vec3 o, Vec3 d, float length) {
    float t0 = 0, t1 = length;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces, so there is no division by 0; the ray misses unless it
        // starts between them.
        if (d[i] == 0) {
            if (o[i] < b.min[i] || o[i] > b.max[i]) return false;
            continue;
        }
        float lo = (b.min[i] - o[i]) / d[i], hi = (b.max[i] - o[i]) / d[i];
        // A negative direction meets the max face first.
        if (lo > hi) std::swap(lo, hi);
        t0 = std::max(t0, lo);
        t1 = std::min(t1, hi);
    }
    return t0 <= t1;
}

// Through inserts, moves, removes and rebuilds in any order, queries find exactly what a plain scan finds, and
// the tree stays shallow.
TEST(AabbTree, FindsWhatAScanFindsAndStaysBalanced) {
    Random rng(3);
    AabbTree tree;
    std::vector<Aabb> boxes;
    std::vector<int> leaves;
    std::vector<bool> present;
    for (int i = 0; i < 2000; ++i) {
        boxes.push_back(RandomBox(rng));
        leaves.push_back(tree.Insert(boxes.back(), i));
        present.push_back(true);
    }
    auto shuffle = [&](int rounds) {
        for (int round = 0; round < rounds; ++round) {
            const int i = rng.Range(0, 2000);
            if (!present[i]) {
                boxes[i] = RandomBox(rng);
                leaves[i] = tree.Insert(boxes[i], i);
                present[i] = true;
            } else if (round % 3 == 0) {
                tree.Remove(leaves[i]);
                present[i] = false;
            } else {
                boxes[i] = RandomBox(rng);
                // The handle in leaves[i] goes on being used after a move; only an insert or a
                // rebuild replaces it.
                tree.Move(leaves[i], boxes[i]);
            }
        }
    };
    shuffle(3000);
    // A rebuild renumbers the leaves; the tree must go on taking changes after it.
    tree.Rebuild([&](int item, int leaf) { leaves[item] = leaf; });
    EXPECT_EQ(tree.ChangesSinceRebuild(), 0);
    shuffle(1000);
    const int count = static_cast<int>(std::count(present.begin(), present.end(), true));
    EXPECT_EQ(tree.LeafCount(), count);
    // For 1024 leaves this allows a height of 22; a tree grown into a chain would be far deeper.
    EXPECT_LE(tree.Height(), 2 * std::log2(static_cast<float>(count)) + 2);

    for (int q = 0; q < 200; ++q) {
        const Aabb probe = RandomBox(rng);
        std::vector<int> found, expected;
        tree.Query(probe, [&](int item) { found.push_back(item); });
        for (int i = 0; i < 2000; ++i)
            if (present[i] && boxes[i].Overlaps(probe)) expected.push_back(i);
        // The tree reports items in its own order, while the scan is already ascending.
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, expected) << "box query " << q;

        const Vec3 origin = rng.InsideUnitSphere() * 60;
        const Vec3 direction = q % 10 == 0 ? Vec3{0, 0, 1} : rng.OnUnitSphere();  // some along an axis
        found.clear();
        expected.clear();
        // The visitor leaves the reach alone, so nothing within the 80 units is pruned.
        tree.RayQuery(origin, direction, 80, [&](int item, float&) { found.push_back(item); });
        for (int i = 0; i < 2000; ++i)
            if (present[i] && RayCrosses(boxes[i], origin, direction, 80)) expected.push_back(i);
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, expected) << "ray query " << q;
    }
}

// A visitor that shortens the reach prunes what lies beyond.
TEST(AabbTree, ARayStopsAtTheReachItWasGiven) {
    AabbTree tree;
    for (int i = 0; i < 10; ++i) tree.Insert({{-0.5f, -0.5f, i * 10.f - 0.5f}, {0.5f, 0.5f, i * 10.f + 0.5f}}, i);
    bool shortened = false, sawThree = false;
    tree.RayQuery({0, 0, -5}, {0, 0, 1}, 1000, [&](int item, float& reach) {
        if (shortened) {
            EXPECT_LT(item, 3) << "beyond the shortened reach";
        }
        if (item == 3) {
            sawThree = shortened = true;
            // From z = -5 a reach of 30 ends at z = 25, past box 2, which ends at 20.5, and short
            // of box 3, which starts at 29.5. Items 0 to 2 may still be visited after 3, since the
            // test assumes no visiting order.
            reach = 30;
        }
    });
    EXPECT_TRUE(sawThree);
}

}  // namespace
}  // namespace sb
