// The browser's side of the platform calls: the page's canvas and its touches, the animation frame,
// local storage, the console, the page's vibration and the gesture that starts its sound.
#include "platform/backend/platform.h"

#include <string>

#include <GLES3/gl3.h>
#include <emscripten.h>

#include "platform/backend/shared/pointer_feed.h"
#include "platform/backend/web/animation_frames.h"
#include "platform/backend/web/console_sink.h"
#include "platform/backend/web/page_visibility.h"
#include "platform/backend/web/web_canvas.h"
#include "platform/backend/web/web_pointer.h"
#include "platform/backend/web/web_storage.h"
#include "platform/camera/screen.h"
#include "platform/services/haptics_device.h"

namespace sb {

namespace {

struct Web {
    SurfaceSize surface{1080, 1920};
    std::string canvas = "#canvas";
    double startedAtMs = 0;
};

Web& State() {
    static Web web;
    return web;
}

// The canvas's drawing buffer in pixels; 0 when the page has no such canvas.
EM_JS(int, sb_web_canvas_size, (const char* selector, int* width, int* height), {
    try {
        var canvas = typeof document !== "undefined" ? document.querySelector(UTF8ToString(selector)) : null;
        if (!canvas || !(canvas.width > 0) || !(canvas.height > 0)) return 0;
        HEAP32[width >> 2] = canvas.width;
        HEAP32[height >> 2] = canvas.height;
        return 1;
    } catch (e) {
        return 0;  // not a valid selector
    }
});

}  // namespace

bool StartPlatform(const PlatformStart& start) {
    State().surface = start.surface;
    State().canvas = start.canvas ? start.canvas : "#canvas";
    State().startedAtMs = emscripten_get_now();
    const SurfaceSize surface = PlatformSurfaceSize();
    Screen::SetSize(surface.width, surface.height);
    SetHapticDevice(&PlatformVibrate);
    ResumeAudioOnGestures();
    // Once per page: a second start must not stack a second listener.
    static const bool listening = (SuspendSoundWhileHidden(), true);
    (void)listening;
    return InstallWebPointer(State().canvas.c_str());
}

void StopPlatform() {
    StopAnimationFrames();
    PointerTouches().CancelAll(FedPointer());
    SetHapticDevice(nullptr);
}

// Touches and the mouse reach the pointer as the browser delivers them, between frames.
void PollPlatformInput(World&) {}

void RunFrameLoop(World& world, std::function<bool()> keepGoing) { RunAnimationFrames(world, std::move(keepGoing)); }

// A page is left by closing it; the game never asks to go.
bool PlatformWantsToQuit() { return false; }

double PlatformSeconds() { return (emscripten_get_now() - State().startedAtMs) / 1000.0; }

SurfaceSize PlatformSurfaceSize() {
    SurfaceSize canvas;
    if (sb_web_canvas_size(State().canvas.c_str(), &canvas.width, &canvas.height)) return canvas;
    return State().surface;
}

bool PlatformHasDrawingContext() { return HasCanvasContext() || UseCanvasContext(State().canvas.c_str()); }

bool BeginPlatformFrame() {
    if (!UseCanvasContext(State().canvas.c_str())) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

// The browser shows the canvas once the animation frame returns.
void EndPlatformFrame() {}

const char* PlatformCanvas() { return State().canvas.c_str(); }

std::unique_ptr<PrefsStorage> MakePlatformStorage() { return MakeWebStorage(); }

std::unique_ptr<AnalyticsSink> MakePlatformAnalyticsSink() { return MakeConsoleAnalyticsSink(); }

// A page keeps nothing in files; its preferences live in local storage.
std::optional<std::filesystem::path> PlatformDataFolder() { return std::nullopt; }

}  // namespace sb
