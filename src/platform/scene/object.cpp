/*
 * Gives objects their registry slots and takes them back, keeping freed indices in a stack for
 * reuse. Construction registers the object, and destruction raises the slot's generation so that
 * ids handed out earlier stop matching in Find.
 */
#include "platform/scene/object.h"

namespace sb {

namespace detail {
std::vector<ObjectSlot>& ObjectSlots() {
    static std::vector<ObjectSlot> slots(1);
    return slots;
}
}  // namespace detail

namespace {
std::vector<uint32_t>& FreeSlots() {
    static std::vector<uint32_t> free;
    return free;
}

// The index freed last is reused first: when the object at index 5, generation 1 is destroyed, the
// next one made gets index 5, generation 2.
ObjectId Register(Object* object) {
    auto& slots = detail::ObjectSlots();
    auto& free = FreeSlots();
    uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].object = object;
    return ObjectId{index, slots[index].generation};
}
}  // namespace

Object::Object() : id_(Register(this)) {}

Object::Object(const Object&) : id_(Register(this)) {}

Object::~Object() {
    detail::ObjectSlot& slot = detail::ObjectSlots()[id_.index];
    slot.object = nullptr;
    // On wrap-around the count goes from 4294967295 to 1, because 0 is kept for ids that name
    // nothing.
    if (++slot.generation == 0) slot.generation = 1;
    FreeSlots().push_back(id_.index);
}

}  // namespace sb
