#pragma once

#include "platform/physics/volume.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace Ozmir::Common {

/// A component that also derives from this hears the trigger contacts that a relay on its own
/// object or on a descendant passes up, with the other volume. The engine's named messages carry
/// no volume, so the relays find their receivers by this interface, each contact under the name
/// of its method.
class ChildTriggerReceiver {
public:
    virtual void OnTriggerEnterFromChild(sb::Volume& /*other*/) {}
    virtual void OnTriggerExitFromChild(sb::Volume& /*other*/) {}
    virtual void OnTriggerEnter2DFromChild(sb::Volume& /*other*/) {}
    virtual void OnTriggerExit2DFromChild(sb::Volume& /*other*/) {}

protected:
    ~ChildTriggerReceiver() = default;
};

/// The contact a relay passes up.
enum class ChildContact { Enter, Exit, Enter2D, Exit2D };

/// Tells every receiver on `from` and on each of its ancestors up to the root (active objects
/// only, as named messages go) of the contact with `other`. Nobody hearing it is logged, as an
/// unanswered message is.
void SendContactUpward(sb::SceneObject& from, ChildContact contact, sb::Volume& other);

/// Passes the trigger contacts of the volume on its object up to the object and its ancestors:
/// "OnTriggerEnterFromChild" and "OnTriggerExitFromChild".
class SendTriggerEventUpward3D : public sb::ComponentOf<SendTriggerEventUpward3D> {
public:
    void OnTriggerEnter(sb::Volume& other) override;
    void OnTriggerExit(sb::Volume& other) override;
};

/// The same as SendTriggerEventUpward3D: it relays trigger contacts, not collisions.
class SendCollisionEventUpward3D : public sb::ComponentOf<SendCollisionEventUpward3D> {
public:
    void OnTriggerEnter(sb::Volume& other) override;
    void OnTriggerExit(sb::Volume& other) override;
};

/// Relays the volume's trigger contacts under the 2D names, "OnTriggerEnter2DFromChild" and
/// "OnTriggerExit2DFromChild" (the engine's volumes serve flat scenes too).
class SendTriggerEventUpward2D : public sb::ComponentOf<SendTriggerEventUpward2D> {
public:
    void OnTriggerEnter(sb::Volume& other) override;
    void OnTriggerExit(sb::Volume& other) override;
};

}  // namespace Ozmir::Common
