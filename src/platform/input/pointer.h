#pragma once

#include "platform/core/vec.h"

namespace sb {

/// The primary pointer: a finger on a touch screen, the left mouse button on desktop, or a script in
/// headless runs. The platform reports what happens between frames; each frame reads a steady state.
class Pointer {
public:
    // Reported by the platform as it happens; positions in pixels, origin at the bottom left.
    void Press(Vec2 position);
    void Move(Vec2 position);
    void Release(Vec2 position);

    /// Latches what happened since the last frame; the world calls it first thing each frame.
    void BeginFrame();

    /// Went down this frame.
    bool PressedThisFrame() const { return pressedThisFrame_; }
    /// Is down now.
    bool Held() const { return held_; }
    /// Came up this frame.
    bool ReleasedThisFrame() const { return releasedThisFrame_; }
    Vec2 Position() const { return position_; }

private:
    bool down_ = false;
    bool pressedSinceFrame_ = false;
    bool releasedSinceFrame_ = false;
    Vec2 latest_{};
    bool pressedThisFrame_ = false;
    bool releasedThisFrame_ = false;
    bool held_ = false;
    Vec2 position_{};
};

}  // namespace sb
