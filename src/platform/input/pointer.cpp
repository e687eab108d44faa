#include "platform/input/pointer.h"

namespace sb {

void Pointer::Press(Vec2 position) {
    if (down_) return;
    down_ = true;
    pressedSinceFrame_ = true;
    latest_ = position;
}

void Pointer::Move(Vec2 position) { latest_ = position; }

void Pointer::Release(Vec2 position) {
    if (!down_) return;
    down_ = false;
    releasedSinceFrame_ = true;
    latest_ = position;
}

void Pointer::BeginFrame() {
    // A tap that went down and up between two frames still counts as a press in this one.
    pressedThisFrame_ = pressedSinceFrame_;
    releasedThisFrame_ = releasedSinceFrame_;
    held_ = down_;
    position_ = latest_;
    pressedSinceFrame_ = false;
    releasedSinceFrame_ = false;
}

}  // namespace sb
