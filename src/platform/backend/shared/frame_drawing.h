#pragma once

// The one call a platform makes to show a frame: after World::Tick, with its GL context current.

namespace sb {

class World;
struct SurfaceSize;

/// Draws the world's current frame into the GL context current on this thread, into the bound
/// framebuffer of `size` pixels. The first call starts the renderer (shaders, meshes); false, logged
/// once, when it cannot start. Then the UI canvases on top.
/// The renderer lives in the first context it draws in: a process draws in one context.
bool DrawWorldFrame(World& world, SurfaceSize size);

/// Draw calls and triangles of the last frame drawn.
struct FrameDrawStats {
    int drawCalls = 0;
    int triangles = 0;
};
FrameDrawStats LastFrameDrawStats();

}  // namespace sb
