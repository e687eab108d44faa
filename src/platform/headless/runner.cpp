/*
 * Drives a world frame by frame with scripted taps. Step first lets go of the previous tap, then
 * presses the taps due, then ticks the world, so the tick sees the pointer changes made just
 * before it. RunFor and RunFrames only repeat Step.
 */
#include "platform/headless/runner.h"

#include "platform/camera/screen.h"
#include "platform/scene/world.h"

namespace sb {

HeadlessRunner::HeadlessRunner(World& world, TapScript taps, Vec2 screenSize)
    : world_(world), taps_(std::move(taps)), screenSize_(screenSize) {
    Screen::SetSize(static_cast<int>(screenSize.x), static_cast<int>(screenSize.y));
}

void HeadlessRunner::Step() {
    Pointer& pointer = world_.Input();
    const Vec2 centre{screenSize_.x / 2, screenSize_.y / 2};
    // A tap is down for one frame and up on the next.
    if (releasePending_) {
        pointer.Release(pointer.Position());
        releasePending_ = false;
    }
    // The number of the frame that Tick is about to run.
    const uint64_t frame = world_.FrameCount() + 1;
    const auto& taps = taps_.Taps();
    // Relies on taps sorted by frame; one whose frame has already passed is pressed now.
    while (nextTap_ < taps.size() && taps[nextTap_].frame <= frame) {
        const Vec2 at = taps[nextTap_].position.value_or(centre);
        // Press is ignored while the pointer is down, so without this release the second tap's
        // position would be lost.
        pointer.Release(at);  // two taps on one frame make one press
        pointer.Press(at);
        releasePending_ = true;
        ++nextTap_;
    }
    world_.Tick(static_cast<float>(kFrameSeconds));
}

void HeadlessRunner::RunFor(double seconds, const std::function<bool()>& done) {
    // Adding a half rounds to the nearest frame: 0.1 s gives 6, even if the division lands just
    // below.
    const uint64_t frames = static_cast<uint64_t>(seconds / kFrameSeconds + 0.5);
    for (uint64_t i = 0; i < frames; ++i) {
        Step();
        if (done && done()) return;
    }
}

void HeadlessRunner::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

}  // namespace sb
