#include "platform/backend/shared/frame_drawing.h"

#include "platform/backend/platform.h"
#include "platform/render/gl/world_renderer.h"
#include "platform/scene/world.h"

namespace sb {

namespace {

struct FrameDrawing {
    WorldRenderer renderer;
    bool started = false;
    FrameDrawStats stats;
};

FrameDrawing& State() {
    static FrameDrawing drawing;
    return drawing;
}

}  // namespace

bool DrawWorldFrame(World& world, SurfaceSize size) {
    FrameDrawing& drawing = State();
    if (!drawing.started) drawing.started = drawing.renderer.Start();
    if (!drawing.started) return false;
    drawing.renderer.Draw(world, size.width, size.height);
    drawing.stats = {};
    return true;
}

FrameDrawStats LastFrameDrawStats() { return State().stats; }

}  // namespace sb
