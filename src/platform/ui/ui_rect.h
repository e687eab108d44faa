#pragma once

#include "platform/core/geometry.h"
#include "platform/core/vec.h"
#include "platform/scene/component.h"

namespace sb {

class Canvas;
class Transform;

/// The rectangle of a UI object, laid out against its parent's rectangle: anchors (fractions of the
/// parent's rectangle), a pivot (a fraction of its own), the pivot's offset from the anchors, and the
/// size beyond the anchors' span. Lengths are in the canvas's units; x right, y up.
///
/// The object's Transform follows: its local x and y are the pivot's place in the parent's units, so
/// under a canvas (whose transform sits at the screen centre, scaled by the canvas's scale factor)
/// the world position is the pivot in screen pixels and the lossy scale turns units into pixels.
/// The transform is written when a value is set and at the start of every frame; a move of the
/// transform itself (a tween, SetPosition, a reparent) is taken into the anchored position. The
/// transform's scale is the element's scale; its rotation and z play no part in the layout.
class UiRect : public ComponentOf<UiRect> {
public:
    Vec2 AnchorMin() const;
    void SetAnchorMin(Vec2 anchor);
    Vec2 AnchorMax() const;
    void SetAnchorMax(Vec2 anchor);
    Vec2 Pivot() const;
    void SetPivot(Vec2 pivot);
    /// The pivot's offset from the anchors' reference point (the anchors' span at the pivot).
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    /// The size beyond the anchors' span (the whole size when both anchors are one point).
    Vec2 SizeDelta() const;
    void SetSizeDelta(Vec2 size);
    /// The lower-left corner against the lower-left anchor: anchoredPosition − sizeDelta·pivot.
    Vec2 OffsetMin() const;
    /// Moves the lower-left corner and keeps the upper-right one.
    void SetOffsetMin(Vec2 offset);
    /// The upper-right corner against the upper-right anchor: anchoredPosition + sizeDelta·(1 − pivot).
    Vec2 OffsetMax() const;
    /// Moves the upper-right corner and keeps the lower-left one.
    void SetOffsetMax(Vec2 offset);

    /// The resolved size in its own units (before its scale).
    Vec2 Size() const;
    /// The rectangle in its own space: the pivot at the origin, so x, y = −pivot·size.
    Rect LocalRect() const;
    /// The rectangle in screen pixels, through every parent rectangle, scale and the canvas.
    Rect ScreenRect() const;
    /// The rectangle in its canvas's units, from the canvas's centre (its screen rectangle when it
    /// is under no canvas).
    Rect CanvasRect() const;
    /// The nearest canvas on this object or its ancestors, or null.
    Canvas* GetCanvas() const;

    void OnCreate() override;

private:
    friend class Canvas;
    friend struct UiLayout;

    /// True when a root canvas on this object drives the rectangle (it covers the screen).
    const Canvas* DrivingCanvas() const;
    /// Where the anchors put the pivot in the parent's space, before the anchored position.
    Vec2 AnchorReference(const Rect& parentRect) const;
    Vec2 SizeIn(const Rect& parentRect) const;
    /// The pivot's place in the parent's space.
    Vec2 PivotIn(const Rect& parentRect) const { return AnchorReference(parentRect) + anchoredPosition_; }
    Rect RectOfSize(Vec2 size) const;
    /// The parent's own rectangle (zero at its origin when the parent has no UI rectangle).
    Rect ParentRect() const;
    /// Takes a move of the transform made since it was last written into the anchored position.
    void Pull(const Rect& parentRect) const;
    /// Writes the pivot's place into the transform.
    void Push(const Rect& parentRect);
    /// Pull before a change: nothing that moved the transform is lost by the change.
    void BeforeChange();
    /// Writes this transform and those of the UI rectangles below whose place depends on it.
    void AfterChange();
    void PushChildren(const Transform& transform, const Rect& ownRect);
    bool Refuse(const char* what, Vec2 value) const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    mutable Vec2 anchoredPosition_{};
    Vec2 sizeDelta_{100, 100};
    // What the transform's local x, y were last set to; a difference is a move made by someone else.
    mutable Vec2 written_{};
    mutable bool hasWritten_ = false;
};

}  // namespace sb
