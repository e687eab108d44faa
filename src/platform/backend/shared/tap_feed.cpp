#include "platform/backend/shared/tap_feed.h"

#include "platform/scene/world.h"

namespace sb {

TapFeed::TapFeed(TapScript taps, Vec2 screenSize) : taps_(std::move(taps)), screenSize_(screenSize) {}

void TapFeed::Feed(World& world) {
    Pointer& pointer = world.Input();
    const Vec2 centre{screenSize_.x / 2, screenSize_.y / 2};
    // A tap is down for one frame and up on the next.
    if (releasePending_) {
        pointer.Release(pointer.Position());
        releasePending_ = false;
    }
    const uint64_t frame = world.FrameCount() + 1;
    const auto& taps = taps_.Taps();
    while (next_ < taps.size() && taps[next_].frame <= frame) {
        const Vec2 at = taps[next_].position.value_or(centre);
        pointer.Release(at);  // two taps on one frame make one press
        pointer.Press(at);
        releasePending_ = true;
        ++next_;
    }
}

}  // namespace sb
