#include "platform/backend/web/web_canvas.h"

#include <cmath>

#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/core/log.h"

namespace sb {

namespace {

// A page under test may be a stand-in with no layout or no WebGL: ask before emscripten's html5
// calls, which expect a real canvas element.
EM_JS(int, sb_canvas_can_draw, (const char* selector), {
    try {
        if (typeof document === "undefined" || !document || typeof HTMLCanvasElement === "undefined") return 0;
        var canvas = document.querySelector(UTF8ToString(selector));
        return canvas instanceof HTMLCanvasElement ? 1 : 0;
    } catch (e) {
        return 0;
    }
});

struct CanvasContext {
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE handle = 0;
    bool refused = false;  // logged once; asked no more
};

CanvasContext& Context() {
    static CanvasContext context;
    return context;
}

}  // namespace

void FitCanvasToPage(const char* canvasSelector) {
    if (!sb_canvas_can_draw(canvasSelector)) return;
    double cssWidth = 0, cssHeight = 0;
    if (emscripten_get_element_css_size(canvasSelector, &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS) return;
    const double ratio = emscripten_get_device_pixel_ratio();
    const int width = static_cast<int>(std::lround(cssWidth * ratio));
    const int height = static_cast<int>(std::lround(cssHeight * ratio));
    if (width <= 0 || height <= 0) return;  // not laid out (hidden): keep the buffer it has
    int now[2] = {0, 0};
    emscripten_get_canvas_element_size(canvasSelector, &now[0], &now[1]);
    // Setting the size clears the buffer, so only a change sets it.
    if (now[0] != width || now[1] != height) emscripten_set_canvas_element_size(canvasSelector, width, height);
}

bool UseCanvasContext(const char* canvasSelector) {
    CanvasContext& context = Context();
    // Without a canvas element (a test's stand-in page) there is nothing to draw on, and nothing to say.
    if (!context.handle && !context.refused && sb_canvas_can_draw(canvasSelector)) {
        EmscriptenWebGLContextAttributes attributes;
        emscripten_webgl_init_context_attributes(&attributes);
        attributes.majorVersion = 2;
        attributes.minorVersion = 0;
        attributes.alpha = EM_FALSE;
        attributes.depth = EM_TRUE;
        attributes.antialias = EM_TRUE;
        context.handle = emscripten_webgl_create_context(canvasSelector, &attributes);
        if (context.handle <= 0) {
            context.handle = 0;
            context.refused = true;
            Log("render: the page's canvas gives no WebGL2 context; nothing is drawn");
        }
    }
    if (!context.handle) return false;
    return emscripten_webgl_make_context_current(context.handle) == EMSCRIPTEN_RESULT_SUCCESS;
}

bool HasCanvasContext() { return Context().handle != 0; }

}  // namespace sb
