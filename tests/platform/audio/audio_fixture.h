#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/recording_device.h"
#include "platform/scene/world.h"

// One frame of a headless run.
inline constexpr float kFrame = 1.0f / 60.0f;
// Clips and the device share this rate, so a mixed sample is the clip's sample times its gain, and
// each frame mixes 100 frames.
inline constexpr int kRate = 6000;
inline constexpr int kFramesPerTick = kRate / 60;

// A mono clip of `frames` frames whose every sample is `value`.
inline std::shared_ptr<const sb::AudioClip> Constant(const char* name, float value, int frames) {
    const std::vector<float> samples(static_cast<size_t>(frames), value);
    return sb::AudioClip::FromFloats(name, kRate, 1, samples);
}

// A mono clip whose sample i is (i + 1) / 10000: every frame tells where in the clip it came from.
inline float RampAt(int i) { return static_cast<float>(i + 1) / 10000.0f; }
inline std::shared_ptr<const sb::AudioClip> Ramp(const char* name, int frames) {
    std::vector<float> samples(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) samples[static_cast<size_t>(i)] = RampAt(i);
    return sb::AudioClip::FromFloats(name, kRate, 1, samples);
}

// A world whose mixer records everything it mixes.
struct AudioTest : ::testing::Test {
    sb::World world;
    sb::Scene& scene = world.CreateScene("audio");
    sb::AudioMixer& mixer = world.System<sb::AudioMixer>();
    sb::RecordingAudioDevice& out = mixer.MakeDevice<sb::RecordingAudioDevice>(kRate);

    sb::AudioSource& Source(const char* name) { return scene.CreateObject(name).AddComponent<sb::AudioSource>(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Tick(kFrame);
    }
    // Every recorded frame from `first` on, both sides, matches expected(frame).
    template <class Expected>
    ::testing::AssertionResult OutputFrom(size_t first, Expected expected) const {
        for (size_t f = first; f < out.FrameCount(); ++f) {
            const float e = expected(static_cast<int>(f));
            if (std::abs(out.Left(f) - e) > 1e-6f || std::abs(out.Right(f) - e) > 1e-6f)
                return ::testing::AssertionFailure()
                       << "frame " << f << " is (" << out.Left(f) << ", " << out.Right(f) << "), not " << e;
        }
        return ::testing::AssertionSuccess();
    }
};
