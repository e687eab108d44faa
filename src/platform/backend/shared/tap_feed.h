#pragma once

#include "platform/backend/shared/tap_script.h"
#include "platform/core/vec.h"

namespace sb {

class World;

/// Plays a tap script on a world's pointer: each tap goes down on its frame and up on the next.
/// A tap without a position lands in the middle of the screen.
class TapFeed {
public:
    explicit TapFeed(TapScript taps = {}, Vec2 screenSize = {1080, 1920});

    /// The taps due on the world's next frame reach its pointer.
    void Feed(World& world);

private:
    TapScript taps_;
    size_t next_ = 0;
    bool releasePending_ = false;
    Vec2 screenSize_;
};

}  // namespace sb
