/*
 * Advances a world in fixed steps, feeding the scripted taps before each tick, so a run depends on
 * frame counts and not on the machine's speed.
 */
#include "platform/backend/headless/runner.h"

#include "platform/camera/screen.h"
#include "platform/scene/world.h"

namespace sb {

HeadlessRunner::HeadlessRunner(World& world, TapScript taps, Vec2 screenSize)
    : world_(world), taps_(std::move(taps), screenSize), screenSize_(screenSize) {
    Screen::SetSize(static_cast<int>(screenSize.x), static_cast<int>(screenSize.y));
}

void HeadlessRunner::Step() {
    taps_.Feed(world_);
    world_.Tick(static_cast<float>(kFrameSeconds));
}

void HeadlessRunner::RunFor(double seconds, const std::function<bool()>& done) {
    const uint64_t frames = FramesIn(seconds);
    for (uint64_t i = 0; i < frames; ++i) {
        Step();
        if (done && done()) return;
    }
}

void HeadlessRunner::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

// Adding 0.5 before the cast rounds to the nearest frame: 0.01 s is 0.6 of a frame and gives 1,
// 0.005 s is 0.3 and gives 0.
uint64_t HeadlessRunner::FramesIn(double seconds) { return static_cast<uint64_t>(seconds / kFrameSeconds + 0.5); }

}  // namespace sb
