/*
 * Drives the element's scale from pointer and focus events. Presses and releases go through tweens
 * and depend on the button found at creation; losing focus does not.
 */
#include "utility/scale_button_effect.h"

#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/tween/tweens.h"

namespace Ozmir::Common {

void ScaleButtonEffect::OnCreate() { button = Owner().GetComponent<sb::Button>(); }

bool ScaleButtonEffect::ButtonEnabled() const {
    const sb::Button* b = button.Get();
    // An object without a button counts as disabled.
    return b && b->Enabled();
}

void ScaleButtonEffect::OnPointerDown(const sb::PointerEvent&) {
    if (!ButtonEnabled()) return;
    sb::Transform& t = GetTransform();
    // Relative to the scale at this moment: with ClickScale 0.85, a press at 1 aims for 0.85 and
    // one at 0.9 for 0.765.
    sb::ScaleTo(t, t.LocalScale() * ClickScale, 0.1f);
}

void ScaleButtonEffect::OnPointerUp(const sb::PointerEvent&) {
    if (!ButtonEnabled()) return;
    sb::ScaleTo(GetTransform(), sb::Vec3{1, 1, 1}, 0.1f).SetEase(sb::Ease::OutBack);
}

void ScaleButtonEffect::OnFocusChanged(bool hasFocus) {
    if (hasFocus) return;
    // The press tween may still be running: it would shrink the button again after this.
    sb::Transform& t = GetTransform();
    sb::KillTweens(t);
    t.SetLocalScale({1, 1, 1});
}

}  // namespace Ozmir::Common
