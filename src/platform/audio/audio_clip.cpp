/*
 * Turns raw PCM into immutable, shared clips of float samples. Both factories run the same shape
 * check first and return null after logging the reason if it fails; only then are samples copied
 * or converted. The finished clip owns its data, so the caller's buffer may go away afterwards.
 */
#include "platform/audio/audio_clip.h"

#include <cmath>

#include "platform/core/log.h"

namespace sb {

namespace {

// The checks both sample types share; logs and returns false when the shape is wrong.
bool ShapeIsGood(const std::string& name, int sampleRate, int channels, size_t count) {
    const std::string what = "AudioClip '" + name + "' refused: ";
    // Needs its own check: 0 divides evenly by any channel count, so the whole-frames test below
    // would let it through.
    if (count == 0) {
        Log(what + "it has no samples");
        return false;
    }
    if (sampleRate < 1 || sampleRate > AudioClip::kMaxSampleRate) {
        Log(what + "sample rate " + std::to_string(sampleRate) + " is outside 1.." +
            std::to_string(AudioClip::kMaxSampleRate));
        return false;
    }
    // Must precede the remainder below, which would divide by zero for 0 channels.
    if (channels != 1 && channels != 2) {
        Log(what + std::to_string(channels) + " channels (1 or 2 are played)");
        return false;
    }
    // For example, 7 stereo samples leave one without its partner.
    if (count % static_cast<size_t>(channels) != 0) {
        Log(what + std::to_string(count) + " samples are not whole frames of " + std::to_string(channels) +
            " channels");
        return false;
    }
    return true;
}

}  // namespace

// Checks nothing itself: FrameCount divides by channels_ and Duration by sampleRate_, so the
// factories must have ruled out zero.
AudioClip::AudioClip(Key, std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {}

std::shared_ptr<const AudioClip> AudioClip::FromFloats(std::string name, int sampleRate, int channels,
                                                       std::span<const float> samples) {
    if (!ShapeIsGood(name, sampleRate, channels, samples.size())) return nullptr;
    // Only finiteness is tested; values beyond -1 to 1 are kept as they are, without clamping.
    for (size_t i = 0; i < samples.size(); ++i)
        if (!std::isfinite(samples[i])) {
            Log("AudioClip '" + name + "' refused: sample " + std::to_string(i) + " is not a finite number");
            return nullptr;
        }
    return std::make_shared<const AudioClip>(Key{}, std::move(name), sampleRate, channels,
                                             std::vector<float>(samples.begin(), samples.end()));
}

std::shared_ptr<const AudioClip> AudioClip::FromInt16(std::string name, int sampleRate, int channels,
                                                      std::span<const int16_t> samples) {
    if (!ShapeIsGood(name, sampleRate, channels, samples.size())) return nullptr;
    std::vector<float> floats(samples.size());
    // Maps -32768 to exactly -1, 16384 to 0.5 and 32767 to just under 1. The result is always
    // finite, so no per-sample check is needed.
    for (size_t i = 0; i < samples.size(); ++i) floats[i] = samples[i] / 32768.0f;
    return std::make_shared<const AudioClip>(Key{}, std::move(name), sampleRate, channels, std::move(floats));
}

}  // namespace sb
