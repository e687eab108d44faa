#pragma once

#include <functional>

namespace sb {

class World;

/// The browser's frame loop: from the next animation frame on, while `keepGoing` says so, each
/// animation frame measures the canvas, feeds input and runs one frame of `world` with the time
/// since the previous one. It never waits: the browser decides when frames come, and the clock's
/// target frame rate is not asked. Returns at once. A second call while frames run takes over the
/// running loop.
void RunAnimationFrames(World& world, std::function<bool()> keepGoing);
/// Ends the loop before its next frame.
void StopAnimationFrames();

}  // namespace sb
