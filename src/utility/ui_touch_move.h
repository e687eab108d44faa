#pragma once

#include "platform/core/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/missing_references.h"
#include "platform/scene/ref.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"

namespace Ozmir::Common {

/// Pins a UI element to the finger: every frame the pointer is held, the element's anchored
/// position is the pointer in its canvas's units from the centre, plus `offset`. It jumps to the
/// finger on the first frame of a touch, wherever the touch is, and stays where it was last put
/// once the finger lifts.
class UITouchMove : public sb::ComponentOf<UITouchMove> {
public:
    /// Replaced when the component starts by the nearest canvas on the object or above it.
    sb::Ref<sb::Canvas> mainCanvas;
    /// In canvas units.
    sb::Vec2 offset{0, 0};

    void OnStart() override;
    void OnUpdate() override;

private:
    sb::Ref<sb::UiRect> rectTransform;
    sb::MissingReferences missing_;
};

}  // namespace Ozmir::Common
