/*
 * Puts the light on the world's SceneLighting list when enabled and takes it off on disable or
 * destruction; Unregister does nothing while list_ is null.
 */
#include "platform/render/light.h"

#include "platform/render/scene_lighting.h"

namespace sb {

// list_ and slot_ stay at their defaults.
Light::Light(const Light& other)
    : ComponentOf<Light>(other), kind(other.kind), color(other.color), intensity(other.intensity), range(other.range) {}

Light::~Light() { Unregister(); }

Color Light::Radiance() const { return {color.r * intensity, color.g * intensity, color.b * intensity, 1}; }

void Light::OnEnable() { GetWorld().System<SceneLighting>().Add(*this); }

void Light::OnDisable() { Unregister(); }

void Light::OnDestroy() { Unregister(); }

void Light::Unregister() {
    if (list_) list_->Remove(*this);
}

}  // namespace sb
