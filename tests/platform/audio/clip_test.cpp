/*
 * Checks what raw samples must satisfy to become an AudioClip and how they are converted. Both
 * factories take interleaved samples with a rate and a channel count. Unusable input yields a null
 * pointer and one log line with the clip's name and the fault, so the tests read the log as well
 * as the result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/log.h"

using namespace sb;

TEST(AudioClipTest, BadInputIsRefusedWithALineNamingTheClipAndTheFault) {
    // Each row breaks one rule and keeps the others, so the text can come only from that fault: 3
    // samples in 3 channels are one whole frame, and only the channel count is wrong.
    const struct {
        int rate, channels;
        std::vector<float> samples;
        const char* says;
    } cases[] = {
        {48000, 1, {}, "no samples"},
        {0, 1, {0.1f}, "sample rate 0 is outside"},
        {-44100, 1, {0.1f}, "sample rate -44100 is outside"},
        {48000, 3, {0.1f, 0.1f, 0.1f}, "3 channels"},
        {48000, 2, {0.1f, 0.2f, 0.3f}, "3 samples are not whole frames"},
        {48000, 1, {0.1f, NAN}, "sample 1 is not a finite number"},
        {48000, 1, {INFINITY}, "sample 0 is not a finite number"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_EQ(AudioClip::FromFloats("hit_2", c.rate, c.channels, c.samples), nullptr) << c.says;
        ASSERT_EQ(log.Lines().size(), 1u) << c.says;
        EXPECT_NE(log.Lines()[0].find("'hit_2' refused"), std::string::npos) << log.Lines()[0];
        EXPECT_NE(log.Lines()[0].find(c.says), std::string::npos) << log.Lines()[0];
    }
    LogCapture log;
    EXPECT_EQ(AudioClip::FromInt16("slash", 22050, 2, std::vector<int16_t>{1}), nullptr);
    EXPECT_TRUE(log.Contains("'slash' refused: 1 samples are not whole frames"));
}

TEST(AudioClipTest, SixteenBitSamplesBecomeFloatsOfTheSameFrames) {
    const std::vector<int16_t> samples{16384, -32768, 0, 32767, -8192, 8192};
    const auto clip = AudioClip::FromInt16("headshot", 24000, 2, samples);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "headshot");
    EXPECT_EQ(clip->FrameCount(), 3u);
    EXPECT_DOUBLE_EQ(clip->Duration(), 3.0 / 24000);
    // Samples are divided by 32768: 16384 gives 0.5 and -32768 exactly -1.
    EXPECT_FLOAT_EQ(clip->Sample(0, 0), 0.5f);
    EXPECT_FLOAT_EQ(clip->Sample(0, 1), -1.0f);
    EXPECT_FLOAT_EQ(clip->Sample(2, 0), -0.25f);
    EXPECT_FLOAT_EQ(clip->Sample(2, 1), 0.25f);
}
