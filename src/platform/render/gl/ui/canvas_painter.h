#pragma once

namespace sb {

class World;

/// Draws every active canvas of the world's scene on top of what is drawn, in canvas pixel space
/// scaled to width x height pixels. Starts itself (shader, font atlas) on the first call.
///
/// Needs a current OpenGL ES 3 (or WebGL2) context, the same one on every call: the shader, the font
/// atlas and the sprites' textures it uploads live in that context. It draws into the bound
/// framebuffer with the viewport set to width x height, alpha-blended, without depth test or
/// culling, and leaves blending on and its program and vertex array unbound. Where it cannot start
/// (no context, a shader that does not build) it logs once and draws nothing from then on.
void DrawCanvases(World& world, int width, int height);

}  // namespace sb
