#pragma once

#include <cstddef>
#include <string_view>

namespace sb {

/// Where the mixer's output goes: stereo float frames (left, right interleaved) at the device's rate.
/// Each frame the mixer asks how many frames the device takes and mixes exactly those, so the
/// device's pace is the pace of every sound.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    /// Frames per second.
    virtual int SampleRate() const = 0;
    /// Frames the device takes now, in a frame that lasted `realSeconds` of real time.
    virtual size_t FramesWanted(double realSeconds) = 0;
    /// Takes `frames` stereo frames; together the writes of a frame are at most what FramesWanted said.
    virtual void Write(const float* stereo, size_t frames) = 0;
    /// "null", "recording", "openal".
    virtual std::string_view Name() const = 0;
};

}  // namespace sb
