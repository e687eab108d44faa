#pragma once

// What the world's physics keeps about each volume between steps, and the table of trigger pairs in
// contact. Internal to the physics: components see none of it.

#include <cstdint>
#include <vector>

#include "platform/physics/aabb_tree.h"
#include "platform/physics/shape.h"
#include "platform/scene/object.h"
#include "platform/scene/ref.h"

namespace sb {

class SceneObject;
class Volume;

struct VolumeRecord {
    Volume* volume = nullptr;  // null while the slot is free
    uint32_t serial = 0;       // new for every registration, so a re-enabled volume starts fresh contacts
    WorldShape shape;          // as of the last read
    WorldShape before;         // at the end of the last step, for volumes with a body: sweeps start here
    Aabb bounds;
    Aabb beforeBounds;
    Aabb swept;     // bounds and beforeBounds together
    Aabb fat;       // the leaf's box in its tree, kept here to spare the tree a visit
    int leaf = -1;  // in the tree of moving or of still volumes
    int layer = 0;
    uint32_t touches = 0;  // the layers this one's layer touches
    uint64_t chain = 0;    // the ancestors the body was looked up along
    uint32_t bodyEpoch = 0;
    ObjectId body;
    bool hasBody = false;
    bool dynamicBody = false;  // moved by the dynamics, so read again after it
    bool inMovingTree = false;
    bool trigger = false;
    bool destroying = false;
    bool moved = false;   // its shape differs from `before`
    bool placed = false;  // read at the start of a step: until then there is nothing to sweep from
    bool lost = false;    // its pose is not finite: out of the trees, it meets nothing
    int nextFree = -1;
};

/// Pairs of volumes in contact, keyed by the two registrations. Open addressing; no allocation once
/// the table has grown to the scene.
class PairTable {
public:
    struct Entry {
        uint64_t key = 0;  // 0 marks an empty slot
        int a = -1, b = -1;
        uint32_t serialA = 0, serialB = 0;
        uint32_t stamp = 0;
    };

    static uint64_t Key(uint32_t serialA, uint32_t serialB) {
        return serialA < serialB ? (uint64_t(serialA) << 32 | serialB) : (uint64_t(serialB) << 32 | serialA);
    }

    Entry* Find(uint64_t key);
    Entry& Insert(uint64_t key);
    void Erase(uint64_t key);
    int Size() const { return size_; }
    std::vector<Entry>& Slots() { return slots_; }

private:
    size_t Home(uint64_t key) const;
    void Grow();

    std::vector<Entry> slots_;
    int size_ = 0;
};

/// One pair's notices of a step, delivered after every pair has been found.
struct TriggerNotice {
    enum class Kind : uint8_t { Enter, EnterAndLeave, Leave };
    Kind kind = Kind::Enter;
    Ref<Volume> a, b;
    Ref<SceneObject> aBodyOwner, bBodyOwner;  // unset when the body is on the volume's own object
};

/// A pair the broadphase and the shape test found touching this step.
struct PairCandidate {
    uint64_t key;
    int a, b;
    bool overlapping;  // at the end of the step; otherwise it only touched along the way
};

/// Everything the world's physics keeps.
struct PhysicsState {
    std::vector<VolumeRecord> records;
    int firstFree = -1;
    int count = 0;
    uint32_t lastSerial = 0;
    uint32_t bodyEpoch = 1;
    // Volumes with a body move and are swept; the rest mostly stay put and rarely touch the tree.
    AabbTree moving, still;
    PairTable pairs;
    uint32_t stamp = 0;
    uint64_t syncedFrame = ~0ull;
    bool stepping = false;
    // Buffers of a step, kept so that a steady frame allocates nothing.
    std::vector<PairCandidate> candidates;
    std::vector<TriggerNotice> notices;
    std::vector<uint64_t> ended;
};

/// Finds the trigger pairs of this step and queues their notices (state.notices).
void FindTriggerPairs(PhysicsState& state);
/// Delivers the queued notices to the components concerned; handlers may change anything.
void DeliverTriggerNotices(PhysicsState& state);
/// True when the volume's object or an ancestor is being destroyed.
bool BeingDestroyed(const Volume& volume);

}  // namespace sb
