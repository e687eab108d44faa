#pragma once

// Walks the volumes that belong to a body: those on its object and on descendants without a body of
// their own.

#include "platform/physics/body.h"
#include "platform/physics/volume.h"
#include "platform/scene/scene_object.h"

namespace sb {

namespace detail {
template <class Visit>
void VisitOwnVolumes(const Body& body, const Transform& t, const Visit& visit) {
    const SceneObject& object = t.Owner();
    if (!object.ActiveInHierarchy()) return;
    for (int i = 0; i < object.ComponentCount(); ++i)
        if (auto* v = dynamic_cast<Volume*>(&object.ComponentAt(i));
            v && v->IsActiveAndEnabled() && v->AttachedBody() == &body)
            visit(*v);
    for (const Transform* child : t.Children())
        if (!child->Owner().GetComponent<Body>()) VisitOwnVolumes(body, *child, visit);
}
}  // namespace detail

/// Calls `visit(Volume&)` for every enabled, active volume of the body, triggers included.
template <class Visit>
void ForEachOwnVolume(const Body& body, const Visit& visit) {
    detail::VisitOwnVolumes(body, body.GetTransform(), visit);
}

}  // namespace sb
