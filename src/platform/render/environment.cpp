/*
 * Joins the scene's lighting when enabled and leaves it on disable or destruction; a copy takes
 * the look but not the registration, so it starts unlisted.
 */
#include "platform/render/environment.h"

#include "platform/render/scene_lighting.h"

namespace sb {

Environment::Environment(const Environment& other) : ComponentOf<Environment>(other), look(other.look) {}

Environment::~Environment() { Unregister(); }

void Environment::OnEnable() { GetWorld().System<SceneLighting>().Add(*this); }

void Environment::OnDisable() { Unregister(); }

void Environment::OnDestroy() { Unregister(); }

void Environment::Unregister() {
    if (list_) list_->Remove(*this);
}

}  // namespace sb
