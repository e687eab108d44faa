/*
 * Keeps a UI rectangle's anchors, pivot, position and size in step with its transform, which other
 * code may also move. Pull takes such a move into the anchored position, and Push writes the
 * computed place back to the transform. Each setter refuses bad input, pulls, changes its field,
 * then pushes itself and the rectangles below. Sizes are not cached: they are worked out by
 * climbing the parents. On a root canvas the getters answer from the screen instead of the stored
 * fields.
 */
#include "platform/ui/ui_rect.h"

#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_kind.h"
#include "platform/ui/ui_layout.h"

namespace sb {

namespace {
Vec2 Xy(Vec3 v) { return {v.x, v.y}; }
// Built from the left: GCC 12 warns falsely (-Wrestrict) on a literal put before a temporary string.
std::string Text(Vec2 v) {
    return std::string("(").append(std::to_string(v.x)).append(", ").append(std::to_string(v.y)) + ")";
}
}  // namespace

// Null for a nested canvas, whose rectangle is laid out from its own fields.
const Canvas* UiRect::DrivingCanvas() const { return UiLayout::RootCanvasOn(GetTransform()); }

// True tells the setter to return before it touches anything. A value that is not finite would
// otherwise reach the transform and the rectangles below.
bool UiRect::Refuse(const char* what, Vec2 value) const {
    if (DrivingCanvas()) {
        Log("UI rectangle of " + Owner().Name() + " covers the screen for its canvas; " + what + " not set");
        return true;
    }
    if (!std::isfinite(value.x) || !std::isfinite(value.y)) {
        Log("UI rectangle of " + Owner().Name() + ": " + what + " " + Text(value) + " is not finite; not set");
        return true;
    }
    return false;
}

Vec2 UiRect::AnchorMin() const { return DrivingCanvas() ? Vec2{} : anchorMin_; }
Vec2 UiRect::AnchorMax() const { return DrivingCanvas() ? Vec2{} : anchorMax_; }
Vec2 UiRect::Pivot() const { return DrivingCanvas() ? Vec2{0.5f, 0.5f} : pivot_; }

Vec2 UiRect::AnchoredPosition() const {
    // A screen-covering canvas sits with its lower-left corner on the screen's.
    if (const Canvas* canvas = DrivingCanvas()) return canvas->Size() * 0.5f;
    // The transform may have been moved since the last push, so even this read refreshes the
    // stored position first.
    Pull(ParentRect());
    return anchoredPosition_;
}

Vec2 UiRect::SizeDelta() const {
    if (const Canvas* canvas = DrivingCanvas()) return canvas->Size();
    return sizeDelta_;
}

Vec2 UiRect::OffsetMin() const { return AnchoredPosition() - Scale(SizeDelta(), Pivot()); }
Vec2 UiRect::OffsetMax() const { return AnchoredPosition() + Scale(SizeDelta(), Vec2::One() - Pivot()); }

void UiRect::SetAnchorMin(Vec2 anchor) {
    if (Refuse("lower anchor", anchor)) return;
    BeforeChange();
    anchorMin_ = anchor;
    AfterChange();
}

void UiRect::SetAnchorMax(Vec2 anchor) {
    if (Refuse("upper anchor", anchor)) return;
    BeforeChange();
    anchorMax_ = anchor;
    AfterChange();
}

void UiRect::SetPivot(Vec2 pivot) {
    if (Refuse("pivot", pivot)) return;
    BeforeChange();
    // The anchored position is not adjusted, so the rectangle shifts about its pivot: with
    // coinciding anchors and position 0, a width of 100 spans -50 to 50 at pivot 0.5 but 0 to 100
    // at pivot 0.
    pivot_ = pivot;
    AfterChange();
}

void UiRect::SetAnchoredPosition(Vec2 position) {
    if (Refuse("anchored position", position)) return;
    BeforeChange();
    anchoredPosition_ = position;
    AfterChange();
}

void UiRect::SetSizeDelta(Vec2 size) {
    if (Refuse("size delta", size)) return;
    BeforeChange();
    sizeDelta_ = size;
    AfterChange();
}

void UiRect::SetOffsetMin(Vec2 offset) {
    if (Refuse("lower offset", offset)) return;
    BeforeChange();
    // How far the lower corner has to move. The stored fields can be read directly because
    // BeforeChange has just pulled.
    const Vec2 by = offset - (anchoredPosition_ - Scale(sizeDelta_, pivot_));
    sizeDelta_ -= by;
    // Keeps the upper corner still. With pivot 0.5, position 0 and size 100, moving the lower
    // offset from -50 to -30 gives size 80 and position 10, so the upper offset stays at 50.
    anchoredPosition_ += Scale(by, Vec2::One() - pivot_);
    AfterChange();
}

void UiRect::SetOffsetMax(Vec2 offset) {
    if (Refuse("upper offset", offset)) return;
    BeforeChange();
    const Vec2 by = offset - (anchoredPosition_ + Scale(sizeDelta_, Vec2::One() - pivot_));
    sizeDelta_ += by;
    // Keeps the lower corner still. With pivot 0.25, position 0 and size 100, moving the upper
    // offset from 75 to 95 gives size 120 and position 5, so the lower offset stays at -25.
    anchoredPosition_ += Scale(by, pivot_);
    AfterChange();
}

Vec2 UiRect::AnchorReference(const Rect& parentRect) const {
    // The point between the anchors at the pivot's share: anchors 0.2 and 0.6 with pivot 0.5 give
    // 0.4, which is -20 in a parent that starts at -100 and is 200 wide.
    const Vec2 anchor = anchorMin_ + Scale(anchorMax_ - anchorMin_, pivot_);
    return parentRect.position() + Scale(parentRect.size(), anchor);
}

Vec2 UiRect::SizeIn(const Rect& parentRect) const {
    // Anchors 0 and 1 in a parent 200 wide with a delta of -20 give 180; coinciding anchors leave
    // the delta alone as the size.
    return Scale(parentRect.size(), anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect UiRect::RectOfSize(Vec2 size) const { return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y}; }

Rect UiRect::ParentRect() const {
    const Transform* parent = GetTransform().Parent();
    // With no parent, or a plain one, the anchors collapse onto the origin and the size is the
    // size delta alone.
    if (!parent) return {};
    if (const Canvas* canvas = UiLayout::RootCanvasOn(*parent)) return UiLayout::RootFrame(*canvas).rect;
    // LocalRect asks for its own parent's rectangle in turn, so this climbs until a root canvas, a
    // plain object or the top ends it.
    if (const UiRect* rect = UiRectOn(parent->Owner())) return rect->LocalRect();
    return {};
}

Vec2 UiRect::Size() const {
    if (const Canvas* canvas = DrivingCanvas()) return canvas->Size();
    return SizeIn(ParentRect());
}

Rect UiRect::LocalRect() const {
    if (const Canvas* canvas = DrivingCanvas()) return UiLayout::RootFrame(*canvas).rect;
    return RectOfSize(Size());
}

Rect UiRect::ScreenRect() const { return UiLayout::FrameOf(GetTransform()).ToScreen(); }

Rect UiRect::CanvasRect() const {
    const Rect screen = ScreenRect();
    // The units are the root canvas's: nested canvases lay out in them too.
    const Canvas* root = nullptr;
    for (const Transform* t = &GetTransform(); t; t = t->Parent())
        if (const Canvas* c = UiLayout::RootCanvasOn(*t)) root = c;
    // Without a root canvas there is no unit to convert to, so the result stays in pixels.
    if (!root) return screen;
    const UiFrame frame = UiLayout::RootFrame(*root);
    // Measured from the canvas's centre: at scale 2 with the centre at pixel 540, a left edge at
    // 640 becomes 50. RootFrame gives both axes the same scale, so x serves for both here.
    const Vec2 min = (screen.position() - frame.origin) / frame.scale.x;
    return {min.x, min.y, screen.width / frame.scale.x, screen.height / frame.scale.y};
}

Canvas* UiRect::GetCanvas() const { return Owner().GetComponentInParent<Canvas>(true); }

void UiRect::OnCreate() {
    // Nothing is pulled first, so the transform's x and y are replaced by the place the fields
    // give.
    if (!DrivingCanvas()) Push(ParentRect());
}

void UiRect::Pull(const Rect& parentRect) const {
    // Before the first push the transform's position does not come from this rectangle, so the
    // stored fields win.
    if (!hasWritten_) return;
    const Vec2 local = Xy(GetTransform().LocalPosition());
    // An exact match with the last pushed place means nothing else has moved the transform.
    if (local == written_) return;
    // With the anchor reference at -20, a transform moved to 30 gives an anchored position of 50.
    anchoredPosition_ = local - AnchorReference(parentRect);
    written_ = local;
}

void UiRect::Push(const Rect& parentRect) {
    const Vec2 pivot = PivotIn(parentRect);
    Transform& t = GetTransform();
    const Vec3 local = t.LocalPosition();
    // Leaves a transform already in place untouched, and keeps its z in either case.
    if (local.x != pivot.x || local.y != pivot.y) t.SetLocalPosition({pivot.x, pivot.y, local.z});
    written_ = pivot;
    hasWritten_ = true;
}

// Must run while the old anchors and pivot are still set, or an outside move would be measured
// from the wrong reference point.
void UiRect::BeforeChange() { Pull(ParentRect()); }

void UiRect::AfterChange() {
    const Rect parentRect = ParentRect();
    Push(parentRect);
    PushChildren(GetTransform(), RectOfSize(SizeIn(parentRect)));
}

void UiRect::PushChildren(const Transform& transform, const Rect& ownRect) {
    // Only UI rectangles lay out against this one; a plain child's subtree keeps its own places, and
    // a root canvas below places itself on the screen.
    for (const Transform* child : transform.Children()) {
        UiRect* rect = UiRectOn(child->Owner());
        if (!rect || rect->DrivingCanvas()) continue;
        rect->Pull(ownRect);
        rect->Push(ownRect);
        // Goes on down even if this child stayed where it was, since stretched anchors may have
        // changed its size.
        rect->PushChildren(*child, rect->RectOfSize(rect->SizeIn(ownRect)));
    }
}

}  // namespace sb
