#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

/// Switches the night look's light object: while enabled it hears the hub's OnEnable2DLight and
/// shows `light2d` for a night level, hides it for a day one. A raise before it was enabled leaves
/// the light as the scene made it.
class Enable2DLight : public sb::ComponentOf<Enable2DLight> {
public:
    // The level manager raises the look in its own creation step (-50): waking just before it,
    // the switch hears it wherever the scene builds it.
    static constexpr int kExecutionOrder = -51;

    sb::Ref<sb::SceneObject> light2d;

    void EnableLightCallback(bool enable);

    void OnEnable() override;
    void OnDisable() override;
};
