#pragma once

#include <functional>

namespace sb {

class FramePacer;
class World;

/// The desktop's frame loop, on the pacer given: while `keepGoing` says so, the window's input,
/// then a frame of the real time the pacer measured, then `draw` (the window's picture of it).
/// After a scene load the pacer starts anew, so the first frame after it does not count the time
/// the load took.
void RunPacedFrames(World& world, const std::function<bool()>& keepGoing, FramePacer& pacer,
                    const std::function<void(World&)>& draw = {});

}  // namespace sb
