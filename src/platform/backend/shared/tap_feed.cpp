/*
 * Plays a frame-ordered list of taps on a world's pointer, with one Feed call before each frame.
 * An index moves forward through the list, so a tap is used up once reached, and a flag carries
 * the pending release into the next call. Presses on named objects are looked up as they fall due
 * and reported to a listener shared by the process.
 */
#include "platform/backend/shared/tap_feed.h"

#include <string>

#include "platform/backend/shared/named_button.h"
#include "platform/core/log.h"
#include "platform/scene/world.h"

namespace sb {

namespace {
TapPressListener& PressListener() {
    static TapPressListener listener;
    return listener;
}
}  // namespace

void SetTapPressListener(TapPressListener listener) { PressListener() = std::move(listener); }

TapFeed::TapFeed(TapScript taps, Vec2 screenSize) : taps_(std::move(taps)), screenSize_(screenSize) {}

void TapFeed::Feed(World& world) {
    Pointer& pointer = world.Input();
    const Vec2 centre{screenSize_.x / 2, screenSize_.y / 2};
    // A tap is down for one frame and up on the next.
    if (releasePending_) {
        pointer.Release(pointer.Position());
        releasePending_ = false;
    }
    // When FrameCount gives 89, the frame about to run is 90, and a "frame 90" tap goes down now.
    const uint64_t frame = world.FrameCount() + 1;
    const auto& taps = taps_.Taps();
    while (next_ < taps.size() && taps[next_].frame <= frame) {
        const TapScript::Tap& tap = taps[next_++];
        Vec2 at = tap.position.value_or(centre);
        if (!tap.button.empty()) {
            const std::optional<Vec2> button = NamedButtonCentre(world, tap.button);
            if (PressListener()) PressListener()(tap.button, button.has_value());
            if (!button) {
                Log("no active button on an object named '" + tap.button + "' to press on frame " +
                    std::to_string(frame));
                continue;
            }
            at = *button;
        }
        pointer.Release(at);  // two taps on one frame make one press
        pointer.Press(at);
        releasePending_ = true;
    }
}

}  // namespace sb
