#include "utility/set_color.h"

#include "platform/tween/tweens.h"

sb::Tween SetColor::Fade(float delay) { return sb::TweenFloat(*this, DesiredColor.a, 0, delay); }

// After the tweens of the frame, so a fade's value of this frame is the one drawn.
void SetColor::OnLateUpdate() {
    if (sb::MeshRenderer* renderer = missing_.Need(_renderer, *this, "_renderer"))
        renderer->SetColorOverride(DesiredColor);
}
