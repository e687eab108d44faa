/*
 * Keeps the list of requested shots and shrinks it as their frames come round. A frame with no
 * shot due costs only a comparison per entry. One with shots due goes through bind, draw and read
 * back, in that order, before the file is written.
 */
#include "platform/backend/offscreen/frame_shots.h"

#include "platform/backend/offscreen/png_file.h"
#include "platform/backend/shared/frame_drawing.h"
#include "platform/scene/world.h"

namespace sb {

FrameShots::FrameShots(std::vector<FrameShot> shots, OffscreenTarget& target)
    : pending_(std::move(shots)), target_(target) {}

bool FrameShots::AfterFrame(World& world, std::string& error) {
    std::vector<uint8_t> pixels;  // drawn once for every shot of the same frame
    for (auto shot = pending_.begin(); shot != pending_.end();) {
        if (shot->frame != world.FrameCount()) {
            ++shot;
            continue;
        }
        // Open refuses sizes below 1x1, so pixels read back are never empty, and two shots of
        // frame 30 share one drawing.
        if (pixels.empty()) {
            target_.Bind();
            if (!DrawWorldFrame(world, target_.Size())) {
                error = "the renderer cannot start in the offscreen context";
                return false;
            }
            pixels = target_.ReadPixels();
        }
        if (!WritePng(shot->file, target_.Size().width, target_.Size().height, pixels, error)) return false;
        // Erased only once written, so a failed shot stays in Pending.
        shot = pending_.erase(shot);
    }
    return true;
}

}  // namespace sb
