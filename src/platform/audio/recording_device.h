#pragma once

#include <vector>

#include "platform/audio/null_device.h"

namespace sb {

/// A null device that also keeps every frame it is given, for tests that check what was mixed.
class RecordingAudioDevice : public NullAudioDevice {
public:
    using NullAudioDevice::NullAudioDevice;

    void Write(const float* stereo, size_t frames) override;
    std::string_view Name() const override { return "recording"; }

    /// Frames kept so far (since the last Clear).
    size_t FrameCount() const { return samples_.size() / 2; }
    float Left(size_t frame) const { return samples_[2 * frame]; }
    float Right(size_t frame) const { return samples_[2 * frame + 1]; }
    /// Forgets the kept frames (the counts go on).
    void Clear() { samples_.clear(); }

private:
    std::vector<float> samples_;  // interleaved left, right
};

}  // namespace sb
