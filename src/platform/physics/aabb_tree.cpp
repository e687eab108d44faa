/*
 * Keeps a tree of boxes in one array of nodes that refer to each other by index, with freed nodes
 * chained for reuse. An insert walks down to the cheapest sibling, puts a new parent above the
 * two, then climbs to the root, rotating and refitting; a removal splices out the leaf's parent
 * and climbs the same way. A rebuild copies the leaves out and lays the tree anew from the top.
 * Leaf ids are array indices: they outlast changes to other leaves, but not a rebuild or a clear.
 */
#include "platform/physics/aabb_tree.h"

#include <algorithm>

namespace sb {

namespace {

Aabb Union(const Aabb& a, const Aabb& b) { return {Min(a.min, b.min), Max(a.max, b.max)}; }

// Half the surface area: what the insertion heuristic weighs (the chance a query enters the box).
float Area(const Aabb& b) {
    // A box of 2 by 1 by 1 gives 2 + 1 + 2 = 5. A flat box still weighs something, where its
    // volume would be zero.
    const Vec3 d = b.max - b.min;
    return d.x * d.y + d.y * d.z + d.z * d.x;
}

int Higher(int a, int b) { return a > b ? a : b; }

}  // namespace

// Takes the head of the free list, or grows the array when the list is empty. Growing may move the
// nodes, so a Node reference taken before this call must not be used after it.
int AabbTree::Allocate() {
    if (free_ < 0) {
        nodes_.emplace_back();
        return static_cast<int>(nodes_.size()) - 1;
    }
    const int node = free_;
    // A free node's parent field holds the next free index; read it before the reset wipes it.
    free_ = nodes_[node].parent;
    nodes_[node] = Node{};
    return node;
}

// Freeing 5 and then 3 makes Allocate return 3 first. Height -1 keeps the node out of the scans
// that pick leaves by height 0.
void AabbTree::Free(int node) {
    nodes_[node].parent = free_;
    nodes_[node].height = -1;
    free_ = node;
}

void AabbTree::Clear() {
    nodes_.clear();
    root_ = free_ = -1;
    leafCount_ = 0;
    changes_ = 0;
}

// The leaves are copied to built_ before the nodes go, because Build reads only the copies. With
// free_ emptied too, Allocate appends, which puts the nodes in depth-first order. The leaf count
// stays, since the same leaves come back.
void AabbTree::RebuildLeaves() {
    built_.clear();
    for (const Node& n : nodes_)
        if (n.height == 0) built_.push_back({n.box, (n.box.min + n.box.max) * 0.5f, n.item});
    nodes_.clear();
    free_ = -1;
    changes_ = 0;
    root_ = built_.empty() ? -1 : Build(0, static_cast<int>(built_.size()), -1);
}

// Splits the leaves [first, last) where the summed areas of the two halves, weighted by their counts,
// are least (over a few evenly spaced cuts along the longest axis), and lays the nodes out depth first.
int AabbTree::Build(int first, int last, int parent) {
    const int index = Allocate();
    Aabb box = built_[first].box, centers{built_[first].center, built_[first].center};
    for (int i = first + 1; i < last; ++i) {
        box = box.Merged(built_[i].box);
        centers = centers.Merged({built_[i].center, built_[i].center});
    }
    nodes_[index].box = box;
    nodes_[index].parent = parent;
    if (last - first == 1) {
        nodes_[index].item = built_[first].item;
        nodes_[index].height = 0;
        return index;
    }
    const Vec3 extent = centers.max - centers.min;
    const int axis = extent.x > extent.y ? (extent.x > extent.z ? 0 : 2) : (extent.y > extent.z ? 1 : 2);
    // The fallback is half by count. With two or more leaves it lies strictly between first and
    // last, so the recursion ends even when all centres coincide.
    int middle = (first + last) / 2;
    if (extent[axis] > 0) {
        constexpr int kBins = 16;
        Aabb bins[kBins];
        int counts[kBins] = {};
        // With centres from 0 to 8 the scale is 16 / 8 = 2: a centre at 3 falls in bin 6, and one
        // at 8 comes to 16 and is held to bin 15.
        const float scale = kBins / extent[axis];
        auto binOf = [&](const Built& b) {
            const int k = static_cast<int>((b.center[axis] - centers.min[axis]) * scale);
            return k < 0 ? 0 : (k >= kBins ? kBins - 1 : k);
        };
        for (int i = first; i < last; ++i) {
            const int k = binOf(built_[i]);
            bins[k] = counts[k] ? bins[k].Merged(built_[i].box) : built_[i].box;
            ++counts[k];
        }
        float rightArea[kBins];
        int rightCount[kBins];
        Aabb acc;
        int count = 0;
        // Entry k covers bins k to 15. A cut after bin k reads entry k + 1, so entry 0 is not
        // needed.
        for (int k = kBins - 1; k > 0; --k) {
            if (counts[k]) acc = count ? acc.Merged(bins[k]) : bins[k];
            count += counts[k];
            rightArea[k] = count ? Area(acc) : 0;
            rightCount[k] = count;
        }
        float best = INFINITY;
        int cut = -1;
        // With count back at zero, the first filled bin replaces what acc still holds from the
        // other sweep.
        count = 0;
        for (int k = 0; k < kBins - 1; ++k) {
            if (counts[k]) acc = count ? acc.Merged(bins[k]) : bins[k];
            count += counts[k];
            if (count == 0 || rightCount[k + 1] == 0) continue;
            const float cost = Area(acc) * count + rightArea[k + 1] * rightCount[k + 1];
            if (cost < best) {
                best = cost;
                cut = k;
            }
        }
        if (cut >= 0) {
            // The same binOf as in the counting, so the split matches the chosen cost. Only the
            // order within [first, last) changes, which leaves the ranges of other subtrees
            // intact.
            const auto split = std::partition(built_.begin() + first, built_.begin() + last,
                                              [&](const Built& b) { return binOf(b) <= cut; });
            const int at = static_cast<int>(split - built_.begin());
            if (at > first && at < last) middle = at;
        }
    }
    const int child1 = Build(first, middle, index);
    const int child2 = Build(middle, last, index);
    // Taken only after both recursive calls, since they may grow the array and move this node.
    Node& node = nodes_[index];
    node.child1 = child1;
    node.child2 = child2;
    node.height = 1 + Higher(nodes_[child1].height, nodes_[child2].height);
    return index;
}

int AabbTree::Insert(const Aabb& box, int item) {
    const int leaf = Allocate();
    nodes_[leaf].box = box;
    nodes_[leaf].item = item;
    InsertLeaf(leaf);
    ++leafCount_;
    ++changes_;
    return leaf;
}

// The id may be handed out again later, even for an inner node, so the caller must forget it.
void AabbTree::Remove(int leaf) {
    RemoveLeaf(leaf);
    Free(leaf);
    --leafCount_;
    ++changes_;
}

// The id survives because RemoveLeaf only unlinks the leaf. The parent it frees is the one
// InsertLeaf takes up again, so a move does not grow the array.
void AabbTree::Move(int leaf, const Aabb& box) {
    RemoveLeaf(leaf);
    nodes_[leaf].box = box;
    InsertLeaf(leaf);
    ++changes_;
}

// Needs an inner node whose children are already right, hence the climb from the bottom up.
void AabbTree::Refit(int index) {
    Node& node = nodes_[index];
    const Node& a = nodes_[node.child1];
    const Node& b = nodes_[node.child2];
    node.height = 1 + Higher(a.height, b.height);
    node.box = Union(a.box, b.box);
}

void AabbTree::InsertLeaf(int leaf) {
    if (root_ < 0) {
        root_ = leaf;
        nodes_[leaf].parent = -1;
        return;
    }
    // Descend to the sibling that makes the tree's total area grow least.
    const Aabb leafBox = nodes_[leaf].box;
    int index = root_;
    while (!nodes_[index].IsLeaf()) {
        const Node& node = nodes_[index];
        const float area = Area(node.box);
        const float combined = Area(Union(node.box, leafBox));
        const float here = 2 * combined;                // a new parent for this node and the leaf
        const float inherited = 2 * (combined - area);  // what every node below pays for growing this one
        auto descend = [&](int child) {
            const Node& c = nodes_[child];
            const float grown = Area(Union(leafBox, c.box));
            // A leaf child would need a new parent, whose whole box is added area; an inner child
            // already has its box, so only its growth counts.
            return (c.IsLeaf() ? grown : grown - Area(c.box)) + inherited;
        };
        const float cost1 = descend(node.child1), cost2 = descend(node.child2);
        if (here < cost1 && here < cost2) break;
        index = cost1 < cost2 ? node.child1 : node.child2;
    }
    const int sibling = index;
    const int oldParent = nodes_[sibling].parent;
    // May move the nodes, so references are taken after it, and leafBox is a copy.
    const int newParent = Allocate();
    Node& np = nodes_[newParent];
    np.parent = oldParent;
    np.box = Union(leafBox, nodes_[sibling].box);
    np.height = nodes_[sibling].height + 1;
    np.child1 = sibling;
    np.child2 = leaf;
    if (oldParent >= 0) {
        Node& op = nodes_[oldParent];
        (op.child1 == sibling ? op.child1 : op.child2) = newParent;
    } else {
        root_ = newParent;
    }
    nodes_[sibling].parent = newParent;
    nodes_[leaf].parent = newParent;

    for (index = nodes_[leaf].parent; index >= 0; index = nodes_[index].parent) {
        // Balance may put another node in this place, so the climb goes on from the index it
        // returns.
        index = Balance(index);
        Refit(index);
    }
}

void AabbTree::RemoveLeaf(int leaf) {
    if (leaf == root_) {
        root_ = -1;
        return;
    }
    const int parent = nodes_[leaf].parent;
    // Read before Free(parent), which reuses that field for the free list.
    const int grand = nodes_[parent].parent;
    const int sibling = nodes_[parent].child1 == leaf ? nodes_[parent].child2 : nodes_[parent].child1;
    if (grand >= 0) {
        Node& g = nodes_[grand];
        (g.child1 == parent ? g.child1 : g.child2) = sibling;
        nodes_[sibling].parent = grand;
        Free(parent);
        for (int index = grand; index >= 0; index = nodes_[index].parent) {
            index = Balance(index);
            Refit(index);
        }
    } else {
        root_ = sibling;
        nodes_[sibling].parent = -1;
        Free(parent);
    }
}

// Turns a node whose children differ in height by more than one so that the taller child rises.
// Returns the node now in its place.
int AabbTree::Balance(int iA) {
    Node& A = nodes_[iA];
    // This height may predate the change below, but an insert deepens a child by one at most, so a
    // stale 1 hides no difference of two.
    if (A.IsLeaf() || A.height < 2) return iA;
    const int iB = A.child1, iC = A.child2;
    Node& B = nodes_[iB];
    Node& C = nodes_[iC];
    const int balance = C.height - B.height;

    auto replaceInParent = [&](int oldChild, int newChild, int parent) {
        if (parent >= 0) {
            Node& p = nodes_[parent];
            (p.child1 == oldChild ? p.child1 : p.child2) = newChild;
        } else {
            root_ = newChild;
        }
    };

    if (balance > 1) {  // C rises
        const int iF = C.child1, iG = C.child2;
        Node& F = nodes_[iF];
        Node& G = nodes_[iG];
        C.child1 = iA;
        C.parent = A.parent;
        A.parent = iC;
        replaceInParent(iA, iC, C.parent);
        // C keeps its taller child and A takes the other. With B at 0, C at 2, F at 1 and G at 0,
        // A comes to 1 and C to 2, where the unturned subtree would stand at 3. A is now below C,
        // so its box and height are worked out first.
        if (F.height > G.height) {
            C.child2 = iF;
            A.child2 = iG;
            G.parent = iA;
            A.box = Union(B.box, G.box);
            C.box = Union(A.box, F.box);
            A.height = 1 + Higher(B.height, G.height);
            C.height = 1 + Higher(A.height, F.height);
        } else {
            C.child2 = iG;
            A.child2 = iF;
            F.parent = iA;
            A.box = Union(B.box, F.box);
            C.box = Union(A.box, G.box);
            A.height = 1 + Higher(B.height, F.height);
            C.height = 1 + Higher(A.height, G.height);
        }
        return iC;
    }
    if (balance < -1) {  // B rises
        const int iD = B.child1, iE = B.child2;
        Node& D = nodes_[iD];
        Node& E = nodes_[iE];
        B.child1 = iA;
        B.parent = A.parent;
        A.parent = iB;
        replaceInParent(iA, iB, B.parent);
        // The mirror image: the child that A takes goes into the slot B left, child1.
        if (D.height > E.height) {
            B.child2 = iD;
            A.child1 = iE;
            E.parent = iA;
            A.box = Union(C.box, E.box);
            B.box = Union(A.box, D.box);
            A.height = 1 + Higher(C.height, E.height);
            B.height = 1 + Higher(A.height, D.height);
        } else {
            B.child2 = iE;
            A.child1 = iD;
            D.parent = iA;
            A.box = Union(C.box, D.box);
            B.box = Union(A.box, E.box);
            A.height = 1 + Higher(C.height, D.height);
            B.height = 1 + Higher(A.height, E.height);
        }
        return iB;
    }
    return iA;
}

}  // namespace sb
