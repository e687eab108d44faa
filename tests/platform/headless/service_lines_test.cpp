/*
 * Triggers a sound, a haptic pulse and two analytics events while `EventLines` is attached, then a
 * sound and a pulse after it is destroyed, and compares the whole output. The inner block sets how
 * long the lines listen, while the stream outlives it to be read.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/backend/headless/runner.h"
#include "platform/headless/event_lines.h"
#include "platform/scene/world.h"
#include "platform/services/analytics.h"
#include "platform/services/haptics.h"
#include "platform/services/mobile_analytics.h"
#include "platform/services/social_app_events.h"

using namespace sb;

// A sound, a haptic pulse and analytics events each make one line of their kind, stamped with the
// frame they happened in; nothing is written once the lines are gone.
TEST(EventLinesTest, SoundsHapticsAndAnalyticsAreLines) {
    // Both analytics clients are reached through shared accessors, so they are reset here and
    // again at the end to keep events from leaking between tests.
    ResetAnalytics();
    World world;
    Scene& scene = world.CreateScene("lines");
    AudioSource& source = scene.CreateObject("throwBlade").AddComponent<AudioSource>();
    const std::vector<float> samples(64, 0.5f);
    const auto clip = AudioClip::FromFloats("throw_2", 48000, 1, samples);
    std::ostringstream out;
    {
        EventLines lines(world, out);
        lines.Attach();
        HeadlessRunner runner(world);
        // Gives the events a frame to be stamped with: frame 1, at 1 / 60 = 0.017 seconds.
        runner.RunFrames(1);
        source.PlayOneShot(clip);
        RequestHaptic(HapticImpact::Light);
        MobileAnalytics::SharedClient().ReportEvent("level_start", {{"level", 1}});
        // Sending the buffer adds no line of its own; the report above accounts for the single
        // mobile line.
        MobileAnalytics::SharedClient().SendBufferedEvents();
        SocialAppEvents::Get().Init();
        SocialAppEvents::Get().LogPurchase(4.99f, "USD", {{"fb_num_items", 1}});
    }
    source.PlayOneShot(clip);
    RequestHaptic(HapticImpact::Heavy);
    // The comparison is exact, so it fixes the order of lines and fields as well as their values.
    EXPECT_EQ(
        out.str(),
        "{\"frame\":1,\"real\":0.017,\"game\":0.017,\"kind\":\"sound\",\"source\":\"throwBlade\",\"clip\":\"throw_2\"}"
        "\n"
        "{\"frame\":1,\"real\":0.017,\"game\":0.017,\"kind\":\"haptic\",\"impact\":\"light\"}\n"
        "{\"frame\":1,\"real\":0.017,\"game\":0.017,\"kind\":\"analytics\",\"sdk\":\"mobile\",\"name\":\"level_start\","
        "\"params\":{\"level\":1}}\n"
        "{\"frame\":1,\"real\":0.017,\"game\":0.017,\"kind\":\"analytics\",\"sdk\":\"social\",\"name\":\"purchase\","
        "\"value\":4.99,\"currency\":\"USD\",\"params\":{\"fb_num_items\":1}}\n");
    ResetAnalytics();
}
