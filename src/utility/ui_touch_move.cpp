/*
 * Start looks up the canvas and the rectangle once; each update with the pointer held converts its
 * screen position through that canvas and overwrites the anchored position, so no drag state
 * carries over between frames.
 */
#include "utility/ui_touch_move.h"

#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "utility/canvas_positioning_extensions.h"

namespace Ozmir::Common {

void UITouchMove::OnStart() {
    mainCanvas = Owner().GetComponentInParent<sb::Canvas>();
    rectTransform = Owner().GetComponent<sb::UiRect>();
}

void UITouchMove::OnUpdate() {
    const sb::Pointer& pointer = GetWorld().Input();
    if (!pointer.Held()) return;
    // Both lookups run before the test, so an absent canvas does not hide an absent rectangle.
    sb::Canvas* canvas = missing_.Need(mainCanvas, *this, "mainCanvas");
    sb::UiRect* rect = missing_.Need(rectTransform, *this, "rectTransform");
    if (!canvas || !rect) return;
    const sb::Vec3 c = Ozmir::Extensions::CanvasPositioningExtensions::ScreenToCanvasPosition(
        *canvas, {pointer.Position().x, pointer.Position().y, 2});
    rect->SetAnchoredPosition(offset + sb::Vec2{c.x, c.y});
}

}  // namespace Ozmir::Common
