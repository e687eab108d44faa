#include "platform/backend/web/animation_frames.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/backend/platform.h"
#include "platform/backend/shared/frame_drawing.h"
#include "platform/backend/web/web_canvas.h"
#include "platform/camera/screen.h"
#include "platform/scene/world.h"

namespace sb {

namespace {

struct Loop {
    World* world = nullptr;
    std::function<bool()> keepGoing;
    double lastMs = 0;       // the browser's clock: animation frame times and emscripten_get_now agree
    bool requested = false;  // the browser will call OnAnimationFrame again
};

// A page has one loop.
Loop& Running() {
    static Loop loop;
    return loop;
}

// The page's loader keeps its cover up until the game has drawn something to show.
EM_JS(void, sb_web_first_frame_drawn, (), {
    if (typeof Module !== "undefined" && typeof Module.onFirstFrame === "function") Module.onFirstFrame();
});

EM_BOOL OnAnimationFrame(double nowMs, void*) {
    Loop& loop = Running();
    if (!loop.world || !loop.keepGoing()) {
        loop = {};
        return EM_FALSE;  // no further frame is asked for
    }
    World& world = *loop.world;
    FitCanvasToPage(PlatformCanvas());
    const SurfaceSize surface = PlatformSurfaceSize();
    Screen::SetSize(surface.width, surface.height);
    PollPlatformInput(world);
    const double seconds = (nowMs - loop.lastMs) / 1000.0;
    loop.lastMs = nowMs;
    world.Tick(seconds > 0 ? static_cast<float>(seconds) : 0.0f);
    if (BeginPlatformFrame()) {
        static bool shown = false;
        if (DrawWorldFrame(world, PlatformSurfaceSize()) && !shown) {
            shown = true;
            sb_web_first_frame_drawn();
        }
        EndPlatformFrame();
    }
    // The next frame's time would hold the load; count from the end of it instead.
    if (world.TakeLoadHappened()) loop.lastMs = emscripten_get_now();
    return EM_TRUE;
}

}  // namespace

void RunAnimationFrames(World& world, std::function<bool()> keepGoing) {
    Loop& loop = Running();
    // The scene loaded before the loop began is not a frame's work either.
    world.TakeLoadHappened();
    const bool requested = loop.requested;
    loop = {&world, std::move(keepGoing), emscripten_get_now(), true};
    if (!requested) emscripten_request_animation_frame_loop(OnAnimationFrame, nullptr);
}

void StopAnimationFrames() {
    Loop& loop = Running();
    loop.world = nullptr;
    loop.keepGoing = {};
}

}  // namespace sb
