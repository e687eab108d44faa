#pragma once

#include "platform/core/color.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/missing_references.h"
#include "platform/scene/ref.h"
#include "platform/tween/tween.h"

/// Draws one renderer in `DesiredColor`, set every frame as this renderer's own colour override:
/// a change of the colour shows the same frame, and the shared material stays as it is.
class SetColor : public sb::ComponentOf<SetColor> {
public:
    sb::Color DesiredColor = sb::Color::White();
    sb::Ref<sb::MeshRenderer> _renderer;

    /// Fades DesiredColor's alpha to 0 over `delay` seconds of game time (the fade's length, not a
    /// wait before it), with the tweens' default ease; r, g and b stay.
    sb::Tween Fade(float delay);

    void OnLateUpdate() override;

private:
    sb::MissingReferences missing_;
};
