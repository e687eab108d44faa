#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace sb {

/// A sound as PCM: one or two channels of interleaved frames at a sample rate, with the name that
/// reports of what played use. Clips are shared and never change once made.
class AudioClip {
    struct Key {};

public:
    static constexpr int kMaxSampleRate = 384000;

    /// A clip of float samples (nominally -1 to 1), or null with a log line when the input is bad:
    /// no samples, a rate outside 1..kMaxSampleRate, not 1 or 2 channels, a sample count that is not
    /// a whole number of frames, or a sample that is not finite.
    static std::shared_ptr<const AudioClip> FromFloats(std::string name, int sampleRate, int channels,
                                                       std::span<const float> samples);
    /// The same from 16-bit samples (full scale is 32768).
    static std::shared_ptr<const AudioClip> FromInt16(std::string name, int sampleRate, int channels,
                                                      std::span<const int16_t> samples);

    AudioClip(Key, std::string name, int sampleRate, int channels, std::vector<float> samples);

    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }
    size_t FrameCount() const { return samples_.size() / static_cast<size_t>(channels_); }
    /// Length in seconds.
    double Duration() const { return static_cast<double>(FrameCount()) / sampleRate_; }
    /// Sample `channel` of frame `frame`.
    float Sample(size_t frame, int channel) const { return samples_[frame * static_cast<size_t>(channels_) + channel]; }

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<float> samples_;  // interleaved
};

}  // namespace sb
