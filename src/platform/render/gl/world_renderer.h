#pragma once

namespace sb {

class World;

/// Draws the 3D scene of a world into the bound framebuffer.
class WorldRenderer {
public:
    /// Makes what drawing needs in the current GL context. False when it cannot.
    bool Start();
    /// One frame of `world` at `width` x `height` pixels.
    void Draw(World& world, int width, int height);
};

}  // namespace sb
