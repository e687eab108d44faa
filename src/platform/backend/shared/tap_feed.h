#pragma once

#include <functional>
#include <string_view>

#include "platform/backend/shared/tap_script.h"
#include "platform/core/vec.h"

namespace sb {

class World;

/// Plays a tap script on a world's pointer: each tap goes down on its frame and up on the next.
/// A tap without a position lands in the middle of the screen. A press lands on the centre of its
/// named button (NamedButtonCentre) as the frame begins; when there is none, it is logged and
/// nothing goes down.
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

/// Hears every scripted press as a feed plays it, before the frame it lands on runs: the object's
/// name, and whether a button was there to press.
using TapPressListener = std::function<void(std::string_view name, bool found)>;
/// One listener for every feed of the process; an empty function removes it.
void SetTapPressListener(TapPressListener listener);

}  // namespace sb
