/*
 * Creates objects through World::NewObject, whose last argument is true for a live object and
 * false for a spawn template.
 */
#include "platform/scene/scene.h"

#include "platform/scene/world.h"

namespace sb {

SceneObject& Scene::CreateObject(std::string name, Transform* parent) {
    SceneObject& object = world_->NewObject(this, std::move(name), true);
    if (parent) object.GetTransform().SetParent(parent, false);
    return object;
}

SceneObject& Scene::CreateTemplate(std::string name) { return world_->NewObject(this, std::move(name), false); }

}  // namespace sb
