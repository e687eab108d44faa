/*
 * Passes the browser's touch and mouse events to the shared touch tracker and pointer as they
 * arrive. InstallWebPointer stores the canvas selector, checks that the element exists and only
 * then registers the callbacks, which use the stored selector to measure the canvas. The mouse is
 * tracked as one more finger, so both kinds of input take the same path. When the window loses
 * focus, everything held is cancelled and the current world is told.
 */
#include "platform/backend/web/web_pointer.h"

#include <string>

#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/backend/shared/pointer_feed.h"
#include "platform/core/log.h"
#include "platform/input/surface_point.h"
#include "platform/input/touch_events.h"
#include "platform/scene/world.h"

namespace sb {

namespace {

// The selector is copied into a static string because the callbacks read it long after
// InstallWebPointer has returned.
std::string& CanvasSelector() {
    static std::string selector;
    return selector;
}

// The canvas's top-left corner in the viewport, for mouse events heard on the whole window.
EM_JS(void, sb_pointer_canvas_origin, (const char* selector, double* left, double* top), {
    var x = 0, y = 0;
    try {
        var canvas = typeof document !== "undefined" ? document.querySelector(UTF8ToString(selector)) : null;
        if (canvas) {
            var rect = canvas.getBoundingClientRect();
            x = rect.left;
            y = rect.top;
        }
    } catch (e) {
    }
    HEAPF64[left >> 3] = x;
    HEAPF64[top >> 3] = y;
});

// The html5 library throws from inside its registration when a target is missing, so we look first.
EM_JS(int, sb_pointer_page_has, (const char* selector), {
    try {
        return typeof window !== "undefined" && typeof document !== "undefined" &&
                       document.querySelector(UTF8ToString(selector)) !== null
                   ? 1
                   : 0;
    } catch (e) {
        return 0;  // not a valid selector
    }
});

// Measured again on each call, so a resize or a turn of the phone between events is taken into
// account. Events come in CSS pixels and the drawing buffer has its own size: a canvas 360 CSS
// pixels wide at a ratio of 3 is fitted with a buffer 1080 wide.
CanvasSurface Surface() {
    const char* selector = CanvasSelector().c_str();
    double cssWidth = 0, cssHeight = 0;
    int width = 0, height = 0;
    emscripten_get_element_css_size(selector, &cssWidth, &cssHeight);
    emscripten_get_canvas_element_size(selector, &width, &height);
    return MeasureCanvasSurface({static_cast<float>(cssWidth), static_cast<float>(cssHeight)},
                                {static_cast<float>(width), static_cast<float>(height)},
                                static_cast<float>(emscripten_get_device_pixel_ratio()));
}

EM_BOOL OnTouch(int eventType, const EmscriptenTouchEvent* event, void*) {
    // Four event types are registered for this callback. Three are named in the switch, so what
    // falls to the default is a move.
    TouchPhase phase = TouchPhase::Move;
    switch (eventType) {
        case EMSCRIPTEN_EVENT_TOUCHSTART: phase = TouchPhase::Start; break;
        case EMSCRIPTEN_EVENT_TOUCHEND: phase = TouchPhase::End; break;
        case EMSCRIPTEN_EVENT_TOUCHCANCEL: phase = TouchPhase::Cancel; break;
        default: break;
    }
    TouchPoint touches[32];
    // Touches past the 32nd are left out, which keeps the loop inside the array.
    const int count = event->numTouches < 32 ? event->numTouches : 32;
    for (int i = 0; i < count; ++i) {
        const EmscriptenTouchPoint& t = event->touches[i];
        // Target coordinates are already relative to the canvas, so no origin is subtracted as it
        // is for the mouse. The list also holds fingers that did not cause this event; isChanged
        // tells them apart.
        touches[i] = {t.identifier, {static_cast<float>(t.targetX), static_cast<float>(t.targetY)}, t.isChanged != 0};
    }
    FeedTouchEvent(phase, {touches, static_cast<size_t>(count)}, Surface(), PointerTouches(), FedPointer());
    return EM_TRUE;  // no scrolling, no zoom, no mouse events made up from the touch
}

// Client coordinates count from the viewport's corner. With the canvas's left edge at 140, a
// clientX of 500 is 360 CSS pixels into the canvas, which is then converted to pointer pixels.
Vec2 MousePixels(const EmscriptenMouseEvent* event) {
    double left = 0, top = 0;
    sb_pointer_canvas_origin(CanvasSelector().c_str(), &left, &top);
    const CanvasSurface surface = Surface();
    const Vec2 css{static_cast<float>(event->clientX - left), static_cast<float>(event->clientY - top)};
    return WindowToPointerPixels(css, surface.pixelsPerUnit, surface.heightPixels);
}

EM_BOOL OnMouseDown(int, const EmscriptenMouseEvent* event, void*) {
    // Button 0 is the main one; the others are left to the browser.
    if (event->button != 0) return EM_FALSE;
    PointerTouches().Down(TouchTracker::kMouseFinger, MousePixels(event), FedPointer());
    return EM_TRUE;
}

// Moves and releases are heard on the window, so a drag that leaves the canvas still ends.
EM_BOOL OnMouseMove(int, const EmscriptenMouseEvent* event, void*) {
    // The check comes first, so moves that do not belong to a tracked mouse press skip measuring
    // the canvas as well.
    if (PointerTouches().Primary() == TouchTracker::kMouseFinger)
        PointerTouches().Move(TouchTracker::kMouseFinger, MousePixels(event), FedPointer());
    return EM_FALSE;
}

EM_BOOL OnMouseUp(int, const EmscriptenMouseEvent* event, void*) {
    if (event->button != 0) return EM_FALSE;
    // Heard on the whole window, this can be a release whose press began outside the canvas, with
    // no Down before it.
    PointerTouches().Up(TouchTracker::kMouseFinger, MousePixels(event), FedPointer());
    return EM_FALSE;
}

EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void*) {
    // The release of a held finger or button may never reach a window without focus, so it is
    // cancelled here instead of staying down.
    PointerTouches().CancelAll(FedPointer());
    // The callback can run when there is no current world, hence the question before the call.
    if (World::HasCurrent()) World::Current().SetFocus(false);
    return EM_FALSE;
}

}  // namespace

bool InstallWebPointer(const char* canvasSelector) {
    CanvasSelector() = canvasSelector ? canvasSelector : "#canvas";
    // Points into the static string, so it holds until the selector is next assigned.
    const char* canvas = CanvasSelector().c_str();
    if (!sb_pointer_page_has(canvas)) {
        Log("input: the page has no canvas \"" + CanvasSelector() + "\"; the pointer stays still");
        return false;
    }
    // Presses and touches are heard on the canvas alone. All the registrations are tried, in this
    // order, before any result is looked at; the loop below then reports the first that failed.
    const EMSCRIPTEN_RESULT results[] = {
        emscripten_set_touchstart_callback(canvas, nullptr, EM_FALSE, OnTouch),
        emscripten_set_touchmove_callback(canvas, nullptr, EM_FALSE, OnTouch),
        emscripten_set_touchend_callback(canvas, nullptr, EM_FALSE, OnTouch),
        emscripten_set_touchcancel_callback(canvas, nullptr, EM_FALSE, OnTouch),
        emscripten_set_mousedown_callback(canvas, nullptr, EM_FALSE, OnMouseDown),
        emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnMouseMove),
        emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnMouseUp),
        emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnBlur),
    };
    for (EMSCRIPTEN_RESULT result : results) {
        if (result == EMSCRIPTEN_RESULT_SUCCESS) continue;
        Log("input: cannot listen for touches and the mouse on \"" + CanvasSelector() + "\" (result " +
            std::to_string(result) + "); the pointer stays still");
        return false;
    }
    return true;
}

}  // namespace sb
