/*
 * Derives a graphic's drawn colour and screen area afresh on each call, from the groups over its
 * object and the UI rectangle beside it.
 */
#include "platform/ui/graphic.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_kind.h"
#include "platform/ui/ui_rect.h"

namespace sb {

Color Graphic::EffectiveColor() const {
    Color c = color;
    // Only the copy is faded, so the colour field keeps its own alpha.
    c.a *= GroupsOf(Owner()).alpha;
    return c;
}

Rect Graphic::ScreenRect() const {
    const UiRect* rect = Rectangle();
    return rect ? rect->ScreenRect() : Rect{};
}

UiRect* Graphic::Rectangle() const { return UiRectOn(Owner()); }

void Graphic::OnCreate() {
    if (!Rectangle()) Owner().AddComponent<UiRect>();
}

}  // namespace sb
