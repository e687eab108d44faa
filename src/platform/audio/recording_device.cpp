/*
 * Write runs the null device's counting, then appends the block's interleaved samples.
 */
#include "platform/audio/recording_device.h"

namespace sb {

void RecordingAudioDevice::Write(const float* stereo, size_t frames) {
    NullAudioDevice::Write(stereo, frames);
    samples_.insert(samples_.end(), stereo, stereo + 2 * frames);
}

}  // namespace sb
