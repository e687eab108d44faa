#pragma once

// The layout walk shared by the UI rectangles (one element, up its parents) and the UI system (the
// whole tree, down from each canvas). Engine-internal.

#include "platform/core/geometry.h"
#include "platform/core/vec.h"

namespace sb {

class Canvas;
class Transform;

/// One object of a UI tree as laid out: where its pivot is in pixels, how many pixels one of its own
/// units covers, and its own rectangle (zero at its origin for an object without a UI rectangle).
struct UiFrame {
    Vec2 origin;
    Vec2 scale{1, 1};
    Rect rect;

    /// Its rectangle in pixels; a negative scale mirrors it, the result stays ordered.
    Rect ToScreen() const;
};

struct UiLayout {
    /// A root canvas: its pivot at the screen centre, the scale factor, the screen in its units.
    static UiFrame RootFrame(const Canvas& canvas);
    /// A child of a laid-out object. With `write`, a UI rectangle's transform is brought in line.
    static UiFrame ChildFrame(const UiFrame& parent, const Transform& child, bool write);
    /// Any object, up through its parents to the root canvas (or the top of its hierarchy).
    static UiFrame FrameOf(const Transform& transform);
    /// The root canvas on this object, or null.
    static const Canvas* RootCanvasOn(const Transform& transform);
};

}  // namespace sb
