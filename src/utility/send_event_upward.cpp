/*
 * Relays trigger contacts from an object to the receivers on it and on its ancestors. Each sending
 * component turns its enter and exit callbacks into a contact kind and hands it to
 * SendContactUpward, which climbs the parents and lets Tell pick the matching receiver method. A
 * contact that no receiver heard is logged.
 */
#include "utility/send_event_upward.h"

#include <string>

#include "platform/core/log.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"

namespace Ozmir::Common {

namespace {

const char* NameOf(ChildContact contact) {
    switch (contact) {
        case ChildContact::Enter: return "OnTriggerEnterFromChild";
        case ChildContact::Exit: return "OnTriggerExitFromChild";
        case ChildContact::Enter2D: return "OnTriggerEnter2DFromChild";
        case ChildContact::Exit2D: return "OnTriggerExit2DFromChild";
    }
    // Reached only by a value the switch does not list.
    return "?";
}

void Tell(ChildTriggerReceiver& receiver, ChildContact contact, sb::Volume& other) {
    switch (contact) {
        case ChildContact::Enter: receiver.OnTriggerEnterFromChild(other); break;
        case ChildContact::Exit: receiver.OnTriggerExitFromChild(other); break;
        case ChildContact::Enter2D: receiver.OnTriggerEnter2DFromChild(other); break;
        case ChildContact::Exit2D: receiver.OnTriggerExit2DFromChild(other); break;
    }
}

}  // namespace

void SendContactUpward(sb::SceneObject& from, ChildContact contact, sb::Volume& other) {
    // Receivers may destroy objects while the contact is being passed on. These refs let the code
    // check that the sender and the other volume still exist before using them again.
    const sb::Ref<sb::SceneObject> sender(from);
    const sb::Ref<sb::Volume> otherRef(other);
    bool heard = false;
    // Starts at the sending object itself and does not stop at the first receiver: each one up to
    // the root is told.
    for (sb::Transform* t = &from.GetTransform(); t; t = t->Parent()) {
        sb::SceneObject& object = t->Owner();
        // Skips only this object's components; the climb goes on, since a parent can be active
        // while its child is not.
        if (!object.IsLive() || !object.ActiveInHierarchy()) continue;
        // By index: a receiver may add components to the object.
        for (int i = 0; i < object.ComponentCount(); ++i) {
            sb::Component& c = object.ComponentAt(i);
            // The cast goes sideways from the component to the interface, so a component takes
            // part just by inheriting ChildTriggerReceiver.
            auto* receiver = dynamic_cast<ChildTriggerReceiver*>(&c);
            if (!receiver || c.IsDestroying()) continue;
            sb::Volume* volume = otherRef.Get();
            if (!volume) return;  // a receiver did away with the other volume between frames
            heard = true;
            Tell(*receiver, contact, *volume);
        }
    }
    // The sender is tested before its name is read, as it may be gone by now.
    if (!heard && sender)
        sb::Log(std::string("message ") + NameOf(contact) + " from " + from.Name() + " had no receiver");
}

void SendTriggerEventUpward3D::OnTriggerEnter(sb::Volume& other) {
    SendContactUpward(Owner(), ChildContact::Enter, other);
}
void SendTriggerEventUpward3D::OnTriggerExit(sb::Volume& other) {
    SendContactUpward(Owner(), ChildContact::Exit, other);
}

void SendCollisionEventUpward3D::OnTriggerEnter(sb::Volume& other) {
    SendContactUpward(Owner(), ChildContact::Enter, other);
}
void SendCollisionEventUpward3D::OnTriggerExit(sb::Volume& other) {
    SendContactUpward(Owner(), ChildContact::Exit, other);
}

void SendTriggerEventUpward2D::OnTriggerEnter(sb::Volume& other) {
    SendContactUpward(Owner(), ChildContact::Enter2D, other);
}
void SendTriggerEventUpward2D::OnTriggerExit(sb::Volume& other) {
    SendContactUpward(Owner(), ChildContact::Exit2D, other);
}

}  // namespace Ozmir::Common
