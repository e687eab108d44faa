/*
 * Turns local UI positions and scales into screen pixels, one step from parent to child at a time.
 * The chain starts at a root canvas, or at a default frame when the hierarchy has none. FrameOf
 * climbs to that start and builds the frames on the way back without moving transforms.
 */
#include "platform/ui/ui_layout.h"

#include <algorithm>

#include "platform/camera/screen.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_kind.h"
#include "platform/ui/ui_rect.h"

namespace sb {

namespace {
Vec2 Xy(Vec3 v) { return {v.x, v.y}; }
}  // namespace

Rect UiFrame::ToScreen() const {
    // Under a scale of -1 a side from 0 to 10 maps to 0 and -10, so the corners are sorted below.
    const Vec2 a = origin + Scale(scale, rect.position());
    const Vec2 b = origin + Scale(scale, rect.position() + rect.size());
    return Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

const Canvas* UiLayout::RootCanvasOn(const Transform& transform) {
    const Canvas* canvas = CanvasOn(transform.Owner());
    return canvas && canvas->IsRootCanvas() ? canvas : nullptr;
}

UiFrame UiLayout::RootFrame(const Canvas& canvas) {
    const float s = canvas.ScaleFactor();
    const Vec2 size = canvas.Size();
    return {
        {Screen::Width() * 0.5f, Screen::Height() * 0.5f}, {s, s}, {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y}};
}

UiFrame UiLayout::ChildFrame(const UiFrame& parent, const Transform& child, bool write) {
    const Vec2 scale = Scale(parent.scale, Xy(child.LocalScale()));
    if (UiRect* rect = UiRectOn(child.Owner())) {
        // Pull goes before Push, or a position set straight on the transform would be overwritten
        // by the stored one.
        rect->Pull(parent.rect);
        if (write) rect->Push(parent.rect);
        const Vec2 pivot = rect->PivotIn(parent.rect);
        return {parent.origin + Scale(parent.scale, pivot), scale, rect->RectOfSize(rect->SizeIn(parent.rect))};
    }
    // The zero rectangle makes the anchors of any child meet at this object's origin.
    return {parent.origin + Scale(parent.scale, Xy(child.LocalPosition())), scale, Rect{}};
}

UiFrame UiLayout::FrameOf(const Transform& transform) {
    // Ends the climb even when the canvas has parents of its own.
    if (const Canvas* canvas = RootCanvasOn(transform)) return RootFrame(*canvas);
    const Transform* parent = transform.Parent();
    return ChildFrame(parent ? FrameOf(*parent) : UiFrame{}, transform, false);
}

}  // namespace sb
