#include "platform/ui/ui_tweens.h"

#include <cmath>

#include "platform/core/mathf.h"
#include "platform/tween/tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"

namespace sb {

namespace {
// A value that is no number goes through unclamped, so the tween layer refuses it with its log line.
float EndValue(float v) { return std::isfinite(v) ? Clamp01(v) : v; }
}  // namespace

// The tween stops writing once its target is gone, so the raw pointers in the setters never dangle.

Tween FadeTo(CanvasGroup& group, float alpha, float duration) {
    CanvasGroup* g = &group;
    return TweenFloat(
        group, [g] { return g->Alpha(); }, [g](float v) { g->SetAlpha(v); }, EndValue(alpha), duration);
}

Tween FadeTo(Graphic& graphic, float alpha, float duration) {
    Graphic* g = &graphic;
    return TweenFloat(
        graphic, [g] { return g->color.a; }, [g](float v) { g->color.a = Clamp01(v); }, EndValue(alpha), duration);
}

Tween FillTo(Image& image, float amount, float duration) {
    Image* i = &image;
    return TweenFloat(
        image, [i] { return i->FillAmount(); }, [i](float v) { i->SetFillAmount(v); }, EndValue(amount), duration);
}

}  // namespace sb
