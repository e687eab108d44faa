/*
 * Holds the input state that platform event handlers share, made on first use.
 */
#include "platform/backend/shared/pointer_feed.h"

#include "platform/input/pointer.h"
#include "platform/scene/world.h"

namespace sb {

Pointer& FedPointer() {
    static Pointer standIn;
    // Chosen anew on each call, so the result follows a change of world.
    return World::HasCurrent() ? World::Current().Input() : standIn;
}

TouchTracker& PointerTouches() {
    static TouchTracker tracker;
    return tracker;
}

}  // namespace sb
