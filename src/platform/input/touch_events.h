#pragma once

#include <span>

#include "platform/core/vec.h"

namespace sb {

class Pointer;
class TouchTracker;

/// How CSS pixels of the canvas map onto its drawing surface.
struct CanvasSurface {
    Vec2 pixelsPerUnit{1, 1};
    float heightPixels = 0;
};

/// The mapping for a canvas shown at `cssSize` that draws `canvasPixels`. The canvas's own ratio
/// is used, as it is what the player sees; the device pixel ratio only stands in while the canvas
/// has no CSS size (hidden, not laid out yet).
CanvasSurface MeasureCanvasSurface(Vec2 cssSize, Vec2 canvasPixels, float devicePixelRatio);

enum class TouchPhase { Start, Move, End, Cancel };

/// One finger of a browser touch event, at CSS pixels relative to the canvas (origin top left).
struct TouchPoint {
    long finger = 0;
    Vec2 css{};
    /// This event is about this finger (it landed, moved, lifted or was cancelled).
    bool changed = false;
};

/// Passes one browser touch event through `tracker` to `pointer`. `touches` lists every finger the
/// event names: for a start those on the screen, for an end or a cancel the changed ones too.
void FeedTouchEvent(TouchPhase phase, std::span<const TouchPoint> touches, const CanvasSurface& surface,
                    TouchTracker& tracker, Pointer& pointer);

}  // namespace sb
