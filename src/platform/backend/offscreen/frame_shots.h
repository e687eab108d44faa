#pragma once

#include <memory>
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
    /// Null, with `error` saying why, when offscreen drawing cannot start (EGL, or the renderer).
    static std::unique_ptr<FrameShots> Open(std::vector<FrameShot> shots, SurfaceSize size, std::string& error);

    /// Called between frames: writes every shot of the frame the world has just run (frame 0: the
    /// scene as loaded). False, with `error` naming the file, when one cannot be drawn or written.
    bool AfterFrame(World& world, std::string& error);
    /// The shots whose frame has not come, for the message of a run that ended before them.
    const std::vector<FrameShot>& Pending() const { return pending_; }

private:
    FrameShots(std::vector<FrameShot> shots, std::unique_ptr<OffscreenTarget> target);

    std::vector<FrameShot> pending_;
    std::unique_ptr<OffscreenTarget> target_;
};

}  // namespace sb
