#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sb {

/// Identifies a live engine object. The generation changes when the slot is reused, so an id of a
/// destroyed object never matches the object that takes its place.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live object
    bool operator==(const ObjectId&) const = default;
};

/// Base of scene objects, transforms and components: owns a slot in the process-wide registry, which
/// is how handles (Ref) learn that what they point at is gone.
class Object {
public:
    Object();
    Object(const Object& other);  // a copy is a new object with its own slot
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId Id() const { return id_; }

    /// The object registered under `id`, or null when it has been destroyed.
    static Object* Find(ObjectId id);

private:
    ObjectId id_;
};

namespace detail {
struct ObjectSlot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
// Slot 0 stays empty, so a default id finds nothing.
std::vector<ObjectSlot>& ObjectSlots();
}  // namespace detail

inline Object* Object::Find(ObjectId id) {
    const std::vector<detail::ObjectSlot>& slots = detail::ObjectSlots();
    if (id.index >= slots.size()) return nullptr;
    const detail::ObjectSlot& slot = slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace sb
