#pragma once

#include <string>
#include <vector>

#include "platform/backend/headless/runner_options.h"
#include "platform/backend/offscreen/offscreen_target.h"

namespace sb {

class World;

/// The screenshots a headless run asked for: after each frame, the ones due are drawn offscreen
/// through the same DrawWorldFrame the windows call, and written as PNG files.
class FrameShots {
public:
    /// Draws into `target`, which must outlive it. The renderer lives in the first GL context it
    /// draws in, so a process keeps one target for all its pictures.
    FrameShots(std::vector<FrameShot> shots, OffscreenTarget& target);

    /// Called between frames: writes every shot of the frame the world has just run (frame 0: the
    /// scene as loaded). False, with `error` naming the file, when one cannot be drawn or written.
    bool AfterFrame(World& world, std::string& error);
    /// The shots whose frame has not come, for the message of a run that ended before them.
    const std::vector<FrameShot>& Pending() const { return pending_; }

private:
    std::vector<FrameShot> pending_;
    OffscreenTarget& target_;
};

}  // namespace sb
