#pragma once

// The broadphase: a balanced binary tree of boxes. Leaves hold a caller's item and a box somewhat
// larger than the item's own bounds, so that small moves need no change to the tree; inner nodes hold
// the union of their children. Inserting, removing and finding overlaps all cost about log N.

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/vec.h"
#include "platform/physics/shape.h"

namespace sb {

class AabbTree {
public:
    /// Adds a leaf holding `item` with the box `box`; returns the leaf's id.
    int Insert(const Aabb& box, int item);
    void Remove(int leaf);
    /// Gives a leaf a new box, moving it within the tree.
    void Move(int leaf, const Aabb& box);
    void Clear();
    /// Builds the whole tree anew, top-down, for the fastest queries (worth it after many changes).
    /// Leaves get new ids: moved(item, newLeaf) is called for each.
    template <class Moved>
    void Rebuild(Moved&& moved);
    /// Inserts, moves and removes since the last rebuild.
    int ChangesSinceRebuild() const { return changes_; }

    const Aabb& Box(int leaf) const { return nodes_[leaf].box; }
    int Item(int leaf) const { return nodes_[leaf].item; }
    int LeafCount() const { return leafCount_; }
    /// Levels below the root (0 for a single leaf, -1 when empty).
    int Height() const { return root_ < 0 ? -1 : nodes_[root_].height; }

    /// Calls visit(item) for every leaf whose box overlaps `box`.
    template <class Visit>
    void Query(const Aabb& box, Visit&& visit) const;

    /// Calls visit(item) for every leaf, neighbours in space mostly one after another.
    template <class Visit>
    void ForEachLeaf(Visit&& visit) const;

    /// Walks the leaves whose boxes a ray from `origin` along `direction` crosses within `maxDistance`.
    /// visit(item, reach) may shorten `reach` (a float&) to what it found, which prunes the rest.
    template <class Visit>
    void RayQuery(Vec3 origin, Vec3 direction, float maxDistance, Visit&& visit) const;

private:
    struct Node {
        Aabb box;
        int parent = -1;
        int child1 = -1;  // -1 for a leaf
        int child2 = -1;
        int height = 0;  // -1 for a free node
        int item = -1;
        bool IsLeaf() const { return child1 < 0; }
    };

    // A stack that lives on the caller's stack for every tree of sane height; queries may nest.
    struct Stack {
        int local[128];
        std::vector<int> more;
        int size = 0;
        void Push(int v) {
            if (size < 128)
                local[size] = v;
            else
                more.push_back(v);
            ++size;
        }
        int Pop() {
            --size;
            if (size < 128) return local[size];
            const int v = more.back();
            more.pop_back();
            return v;
        }
    };

    struct Built {
        Aabb box;
        Vec3 center;
        int item;
    };

    int Allocate();
    void RebuildLeaves();
    int Build(int first, int last, int parent);
    void Free(int node);
    void InsertLeaf(int leaf);
    void RemoveLeaf(int leaf);
    int Balance(int node);
    void Refit(int node);

    std::vector<Node> nodes_;
    int root_ = -1;
    int free_ = -1;
    int leafCount_ = 0;
    int changes_ = 0;
    std::vector<Built> built_;  // kept between rebuilds, so that a rebuild in a steady game allocates nothing
};

template <class Moved>
void AabbTree::Rebuild(Moved&& moved) {
    RebuildLeaves();
    for (int i = 0; i < static_cast<int>(nodes_.size()); ++i)
        if (nodes_[i].height == 0) moved(nodes_[i].item, i);
}

template <class Visit>
void AabbTree::ForEachLeaf(Visit&& visit) const {
    if (root_ < 0) return;
    Stack stack;
    stack.Push(root_);
    while (stack.size > 0) {
        const Node& node = nodes_[stack.Pop()];
        if (node.IsLeaf()) {
            visit(node.item);
        } else {
            stack.Push(node.child2);
            stack.Push(node.child1);
        }
    }
}

template <class Visit>
void AabbTree::Query(const Aabb& box, Visit&& visit) const {
    if (root_ < 0) return;
    Stack stack;
    stack.Push(root_);
    while (stack.size > 0) {
        const Node& node = nodes_[stack.Pop()];
        if (!node.box.Overlaps(box)) continue;
        if (node.IsLeaf()) {
            visit(node.item);
        } else {
            stack.Push(node.child1);
            stack.Push(node.child2);
        }
    }
}

template <class Visit>
void AabbTree::RayQuery(Vec3 origin, Vec3 direction, float maxDistance, Visit&& visit) const {
    if (root_ < 0) return;
    // With a zero component the slab distances come out as huge values of the right sign, not NaN.
    Vec3 inv;
    for (int i = 0; i < 3; ++i) inv[i] = direction[i] != 0 ? 1.0f / direction[i] : 1e30f;
    float reach = maxDistance;
    auto crosses = [&](const Aabb& b) {
        float t0 = 0, t1 = reach;
        for (int i = 0; i < 3; ++i) {
            float lo = (b.min[i] - origin[i]) * inv[i], hi = (b.max[i] - origin[i]) * inv[i];
            if (lo > hi) {
                const float s = lo;
                lo = hi;
                hi = s;
            }
            t0 = lo > t0 ? lo : t0;
            t1 = hi < t1 ? hi : t1;
        }
        return t0 <= t1;
    };
    Stack stack;
    stack.Push(root_);
    while (stack.size > 0) {
        const Node& node = nodes_[stack.Pop()];
        if (!crosses(node.box)) continue;
        if (node.IsLeaf()) {
            visit(node.item, reach);
        } else {
            stack.Push(node.child1);
            stack.Push(node.child2);
        }
    }
}

}  // namespace sb
