/*
 * Works out how many pixels one canvas unit covers and stands a root canvas's transform on the
 * screen to match. ScaleFactor feeds Size, and both feed PlaceOnScreen, which sets the rectangle's
 * fields directly because its setters refuse them on a root canvas. The setters here only store
 * their values, so the transform follows at the next PlaceOnScreen.
 */
#include "platform/ui/canvas.h"

#include <cmath>
#include <string>

#include "platform/camera/screen.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/core/portable_math.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_kind.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

namespace sb {

void Canvas::SetReferenceSize(Vec2 size) {
    // Written as a negated "above 0" so that NaN is refused as well. ScaleFactor divides by both
    // sides and takes logarithms, which needs them positive.
    if (!(size.x > 0) || !(size.y > 0) || !std::isfinite(size.x) || !std::isfinite(size.y)) {
        Log("canvas on " + Owner().Name() + ": reference size (" + std::to_string(size.x) + ", " +
            std::to_string(size.y) + ") is not above 0 on both sides; not set");
        return;
    }
    referenceSize_ = size;
}

void Canvas::SetMatchWidthOrHeight(float match) {
    if (std::isnan(match)) {
        Log("canvas on " + Owner().Name() + ": match value is not a number; not set");
        return;
    }
    match_ = Clamp01(match);
}

float Canvas::ScaleFactor() const {
    // Blending the ratios' logarithms keeps a screen twice as wide and half as high at scale 1.
    const float byWidth = Log2(Screen::Width() / referenceSize_.x);
    const float byHeight = Log2(Screen::Height() / referenceSize_.y);
    // At match 0.5 a 2160 x 1920 screen against 1080 x 1920 blends logs 1 and 0 into 0.5, a scale
    // of about 1.41.
    return Exp2(LerpUnclamped(byWidth, byHeight, match_));
}

Vec2 Canvas::Size() const {
    // A nested canvas without a rectangle falls through to the screen's size.
    if (!IsRootCanvas()) {
        if (const UiRect* rect = UiRectOn(Owner())) return rect->Size();
    }
    const float s = ScaleFactor();
    return {Screen::Width() / s, Screen::Height() / s};
}

bool Canvas::IsRootCanvas() const {
    // Starts at the parent, so a canvas does not count itself; a disabled canvas above still
    // counts.
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (CanvasOn(t->Owner())) return false;
    return true;
}

Vec2 Canvas::ScreenToCanvasPosition(Vec2 pixel) const {
    const Vec2 viewport{pixel.x / Screen::Width(), pixel.y / Screen::Height()};
    const UiRect* rect = UiRectOn(Owner());
    const Vec2 sizeDelta = rect ? rect->SizeDelta() : Size();
    return Scale(viewport - Vec2{0.5f, 0.5f}, sizeDelta);
}

void Canvas::OnCreate() {
    // The rectangle has to exist before PlaceOnScreen, which fills it in.
    if (!UiRectOn(Owner())) Owner().AddComponent<UiRect>();
    if (IsRootCanvas()) PlaceOnScreen();
}

void Canvas::OnEnable() { GetWorld().System<UiSystem>().Add(*this); }

void Canvas::OnDisable() {
    if (UiSystem* system = GetWorld().FindSystem<UiSystem>()) system->Remove(*this);
}

void Canvas::PlaceOnScreen() {
    const float s = ScaleFactor();
    const Vec2 size = Size();
    Transform& t = GetTransform();
    t.SetPosition({Screen::Width() * 0.5f, Screen::Height() * 0.5f, t.Position().z});
    // The world scale is the scale factor, whatever the (non-UI) parents above are scaled by.
    const Vec3 above = t.Parent() ? t.Parent()->LossyScale() : Vec3::One();
    // Cancels the parent's scale: factor 2 under a parent scaled by 4 gives 0.5 locally. A zero
    // parent scale cannot be divided out, so the factor is used as it is.
    const auto part = [s](float parent) { return parent != 0 ? s / parent : s; };
    t.SetLocalScale({part(above.x), part(above.y), part(above.z)});
    if (UiRect* rect = UiRectOn(Owner())) {
        // Stored too, so the rectangle reads the same through every path.
        rect->anchorMin_ = rect->anchorMax_ = Vec2{};
        rect->pivot_ = {0.5f, 0.5f};
        rect->sizeDelta_ = size;
        rect->anchoredPosition_ = size * 0.5f;
    }
}

}  // namespace sb
