#include "platform/backend/desktop/frame_pacer.h"

#include <thread>

namespace sb {

float FramePacer::NextFrame(int targetFrameRate) {
    if (targetFrameRate > 0) {
        const auto frame = std::chrono::duration<double>(1.0 / targetFrameRate);
        const auto due = last_ + std::chrono::duration_cast<Clock::duration>(frame);
        if (Clock::now() < due) std::this_thread::sleep_until(due);
    }
    const auto now = Clock::now();
    const float seconds = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    return seconds;
}

}  // namespace sb
