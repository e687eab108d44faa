#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/pointer_handler.h"

namespace Ozmir::Common {

/// The press look of a UI button on the same object: pressing shrinks the element to `ClickScale`
/// of its scale over 0.1 s, letting go brings it back to 1 with a little overshoot. A button whose
/// component is disabled shows neither. Losing the focus puts the scale back to 1 at once, so a
/// press that never got its release does not leave the button small.
class ScaleButtonEffect : public sb::ComponentOf<ScaleButtonEffect>, public sb::PointerHandler {
public:
    float ClickScale = 0.85f;

    void OnCreate() override;
    void OnPointerDown(const sb::PointerEvent&) override;
    void OnPointerUp(const sb::PointerEvent&) override;
    void OnFocusChanged(bool hasFocus) override;

private:
    bool ButtonEnabled() const;
    sb::Ref<sb::Button> button;
};

}  // namespace Ozmir::Common
