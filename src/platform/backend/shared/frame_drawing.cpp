#include "platform/backend/shared/frame_drawing.h"

#include <memory>
#include <string>

#include "platform/backend/platform.h"
#include "platform/core/log.h"
#include "platform/render/gl/ui/canvas_paint_stats.h"
#include "platform/render/gl/ui/canvas_painter.h"
#include "platform/render/gl/world_renderer.h"
#include "platform/scene/world.h"

namespace sb {

namespace {

// One renderer per process, made in the first context that draws: each program has one.
struct FrameDrawing {
    std::unique_ptr<WorldRenderer> renderer;
    bool failed = false;
    FrameDrawStats stats;
};

FrameDrawing& State() {
    static FrameDrawing drawing;
    return drawing;
}

}  // namespace

bool DrawWorldFrame(World& world, SurfaceSize size) {
    FrameDrawing& drawing = State();
    if (drawing.failed) return false;
    if (!drawing.renderer) {
        auto renderer = std::make_unique<WorldRenderer>();
        std::string error;
        if (!renderer->Start(error)) {
            Log("the renderer cannot start: " + error);
            drawing.failed = true;
            return false;
        }
        drawing.renderer = std::move(renderer);
    }
    if (size.width < 1 || size.height < 1) return true;  // a minimised window: nothing to draw into
    // The renderer leaves depth testing off, blending on and the viewport at the size: as the
    // canvases want it.
    drawing.renderer->Draw(world, size.width, size.height);
    DrawCanvases(world, size.width, size.height);
    const CanvasPaintStats ui = LastCanvasPaintStats();
    drawing.stats = {drawing.renderer->DrawCalls() + ui.drawCalls, drawing.renderer->Triangles() + ui.triangles};
    return true;
}

FrameDrawStats LastFrameDrawStats() { return State().stats; }

}  // namespace sb
