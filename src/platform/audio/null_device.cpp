/*
 * Paces silent output by frame time: FramesWanted turns seconds into whole frames and carries the
 * fraction over, and Write only counts what it is given.
 */
#include "platform/audio/null_device.h"

#include <cmath>

#include "platform/audio/audio_clip.h"
#include "platform/core/log.h"

namespace sb {

NullAudioDevice::NullAudioDevice(int sampleRate) : sampleRate_(sampleRate) {
    if (sampleRate_ < 1 || sampleRate_ > AudioClip::kMaxSampleRate) {
        Log("NullAudioDevice: sample rate " + std::to_string(sampleRate) + " refused; using " +
            std::to_string(kDefaultRate));
        sampleRate_ = kDefaultRate;
    }
}

size_t NullAudioDevice::FramesWanted(double realSeconds) {
    if (!(realSeconds > 0)) return 0;
    // At 44100 Hz, 0.0625 s is 2756.25 frames: three calls give 2756 and the fourth 2757, so no
    // time is lost to rounding.
    owed_ += realSeconds * sampleRate_;
    const double whole = std::floor(owed_);
    owed_ -= whole;
    return static_cast<size_t>(whole);
}

void NullAudioDevice::Write(const float* stereo, size_t frames) {
    framesWritten_ += frames;
    for (size_t i = 0; i < frames; ++i)
        if (stereo[2 * i] != 0 || stereo[2 * i + 1] != 0) ++soundingFrames_;
}

}  // namespace sb
