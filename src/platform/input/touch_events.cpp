#include "platform/input/touch_events.h"

#include <iterator>

#include "platform/input/surface_point.h"
#include "platform/input/touch_tracker.h"

namespace sb {

CanvasSurface MeasureCanvasSurface(Vec2 cssSize, Vec2 canvasPixels, float devicePixelRatio) {
    const float fallback = devicePixelRatio > 0 ? devicePixelRatio : 1.0f;
    return {
        {cssSize.x > 0 ? canvasPixels.x / cssSize.x : fallback, cssSize.y > 0 ? canvasPixels.y / cssSize.y : fallback},
        canvasPixels.y};
}

void FeedTouchEvent(TouchPhase phase, std::span<const TouchPoint> touches, const CanvasSurface& surface,
                    TouchTracker& tracker, Pointer& pointer) {
    if (phase == TouchPhase::Start) {
        // A primary whose end never reached us (the page lost it) is not among the fingers down
        // now; without this the pointer would stay held and ignore every later touch.
        long down[32];
        size_t count = 0;
        for (const TouchPoint& touch : touches)
            if (count < std::size(down)) down[count++] = touch.finger;
        tracker.ForgetUnlessDown({down, count}, pointer);
    }
    for (const TouchPoint& touch : touches) {
        if (!touch.changed) continue;
        const Vec2 at = WindowToPointerPixels(touch.css, surface.pixelsPerUnit, surface.heightPixels);
        switch (phase) {
            case TouchPhase::Start: tracker.Down(touch.finger, at, pointer); break;
            case TouchPhase::Move: tracker.Move(touch.finger, at, pointer); break;
            case TouchPhase::End: tracker.Up(touch.finger, at, pointer); break;
            case TouchPhase::Cancel: tracker.Cancel(touch.finger, pointer); break;
        }
    }
}

}  // namespace sb
