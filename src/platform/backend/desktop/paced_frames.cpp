#include "platform/backend/desktop/paced_frames.h"

#include "platform/backend/desktop/frame_pacer.h"
#include "platform/backend/platform.h"
#include "platform/scene/world.h"

namespace sb {

void RunPacedFrames(World& world, const std::function<bool()>& keepGoing, FramePacer& pacer,
                    const std::function<void(World&)>& draw) {
    // The scene that was loaded before the loop began is not a frame's work either.
    world.TakeLoadHappened();
    pacer.Restart();
    while (keepGoing()) {
        PollPlatformInput(world);
        world.Tick(pacer.NextFrame(world.Time().TargetFrameRate()));
        if (draw) draw(world);
        if (world.TakeLoadHappened()) pacer.Restart();
    }
}

}  // namespace sb
