#pragma once

#include <cstdint>

#include "platform/audio/audio_device.h"

namespace sb {

/// Plays into nothing at the pace of real frame time: sounds start and end as they would on a
/// speaker. Used when the machine has no sound device, and by headless runs.
class NullAudioDevice : public AudioDevice {
public:
    static constexpr int kDefaultRate = 48000;

    explicit NullAudioDevice(int sampleRate = kDefaultRate);

    int SampleRate() const override { return sampleRate_; }
    size_t FramesWanted(double realSeconds) override;
    void Write(const float* stereo, size_t frames) override;
    std::string_view Name() const override { return "null"; }

    /// Frames written since it was made.
    uint64_t FramesWritten() const { return framesWritten_; }
    /// Frames written with a sample that is not silent.
    uint64_t SoundingFrames() const { return soundingFrames_; }

private:
    int sampleRate_;
    double owed_ = 0;  // the part of a frame that real time has not yet made whole
    uint64_t framesWritten_ = 0;
    uint64_t soundingFrames_ = 0;
};

}  // namespace sb
