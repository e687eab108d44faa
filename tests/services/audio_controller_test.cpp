// The audio controller as the game builds it: which source and clip each play uses, the footstep
// volume across a level's end and the next level, what a reload leaves, and missing content.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/audio_controller_prefab.h"
#include "events/event_controller.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/recording_device.h"
#include "platform/audio/sound_played.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/scene/world.h"
#include "services/audio_controller.h"
#include "support/fresh_game_run.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// The hub outlives the test's world: whatever the test subscribed must be gone with it.
class AudioControllerTest : public ::testing::Test {
protected:
    void TearDown() override {
        world.reset();
        EXPECT_EQ(EventController::OnLevelComplete.SubscriberCount(), 0) << "a controller is still subscribed";
    }

    FreshGameRun fresh;
    std::optional<sb::World> world{std::in_place};
    sb::Scene& scene = world->CreateScene("game");
    AudioController& audio = BuildAudioController(scene);
};

TEST_F(AudioControllerTest, EachRandomPlayPicksEveryClipOfItsOwnListOnItsOwnSource) {
    const struct {
        const char* operation;
        const char* source;
        AudioClipList AudioController::*clips;
    } cases[] = {
        {"PlayFootStep", "footstep", &AudioController::footstepClips},
        {"PlaySlowMoAudio", "slowMo", &AudioController::slowmoClips},
        {"PlaySlashAudio", "slash", &AudioController::slashClips},
        {"PlayThrowBladeAudio", "throwBlade", &AudioController::throwClips},
        {"PlayHitAudio", "hit", &AudioController::hitClips},
        {"PlayBossLaughAudio", "bossLaugh", &AudioController::bossLaughClips},
        {"PlayHeadshotAudio", "headShot", &AudioController::headshotClips},
    };
    sb::GlobalRandom().Seed(7);
    sb::LogCapture log;  // the mixer says once that its voices are all busy
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        const AudioClipList& clips = audio.*c.clips;
        ASSERT_FALSE(clips.empty());
        sb::SoundCapture played;
        constexpr int kPlays = 120;
        // By name, as animation events and buttons reach them.
        for (int i = 0; i < kPlays; ++i) ASSERT_TRUE(audio.Invoke(c.operation));

        int ofTheList = 0;
        for (const auto& clip : clips) {
            const int count = played.Count(c.source, clip->Name());
            EXPECT_GT(count, 0) << clip->Name() << " never played";
            ofTheList += count;
        }
        EXPECT_EQ(ofTheList, kPlays);  // nothing outside the list, nothing on another source
        EXPECT_EQ(played.Played().size(), static_cast<size_t>(kPlays));
    }
}

TEST_F(AudioControllerTest, OwnClipPlaysPlayTheSourcesClip) {
    const struct {
        const char* operation;
        const char* source;
        const char* clip;
    } cases[] = {
        {"PlayLandingAudio", "landing", "landing"},
        {"PlayCheckpointAudio", "checkpoint", "checkpoint_bell"},
        {"PlayPlayerDeadAudio", "playerDead", "player_dead"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        sb::SoundCapture played;
        ASSERT_TRUE(audio.Invoke(c.operation));
        EXPECT_EQ(played.Played(), (std::vector<sb::PlayedSound>{{c.source, c.clip}}));
    }
}

TEST_F(AudioControllerTest, TheFootstepPlaysAtItsSourceVolumeAndIsSilentFromLevelCompleteUntilRestored) {
    constexpr int kRate = 22050;
    sb::RecordingAudioDevice& out = world->System<sb::AudioMixer>().MakeDevice<sb::RecordingAudioDevice>(kRate);
    audio.musicBG->Stop();
    // A second of a constant 0.5: every mixed frame is 0.5 times the footstep volume.
    const std::vector<float> level(kRate, 0.5f);
    audio.footstepClips = {sb::AudioClip::FromFloats("step_test", kRate, 1, level)};
    const float authored = audio.footstep->Volume();
    ASSERT_GT(authored, 0);
    ASSERT_LT(authored, 1);  // the test needs a volume that differs from the default

    auto mixedLevel = [&] {
        out.Clear();
        world->Tick(kFrame);
        float least = 1, most = 0;
        for (size_t f = 0; f < out.FrameCount(); ++f) {
            least = std::min(least, out.Left(f));
            most = std::max(most, out.Left(f));
        }
        EXPECT_GT(out.FrameCount(), 0u);
        EXPECT_NEAR(least, most, 1e-6f) << "the level changed within a frame";
        return most;
    };

    sb::SoundCapture played;
    audio.PlayFootStep();
    EXPECT_NEAR(mixedLevel(), 0.5f * authored, 1e-6f);
    EXPECT_EQ(played.Count("footstep", "step_test"), 1);

    audio.RestoreFootStep();  // nothing was muted: the volume stays
    EXPECT_FLOAT_EQ(audio.footstep->Volume(), authored);

    EventController::OnLevelCompleteCalled();
    EXPECT_FLOAT_EQ(audio.footstep->Volume(), 0);
    EXPECT_NEAR(mixedLevel(), 0, 1e-6f);       // reaches the step that is already playing
    EventController::OnLevelCompleteCalled();  // a second end before the next level
    EXPECT_FLOAT_EQ(audio.footstep->Volume(), 0);

    audio.RestoreFootStep();
    EXPECT_FLOAT_EQ(audio.footstep->Volume(), authored);
    EXPECT_NEAR(mixedLevel(), 0.5f * authored, 1e-6f);
    audio.RestoreFootStep();
    EXPECT_FLOAT_EQ(audio.footstep->Volume(), authored);
}

TEST_F(AudioControllerTest, OnlyAnEnabledControllerHearsTheLevelComplete) {
    EXPECT_EQ(EventController::OnLevelComplete.SubscriberCount(), 1);
    const float authored = audio.footstep->Volume();
    audio.SetEnabled(false);
    EXPECT_EQ(EventController::OnLevelComplete.SubscriberCount(), 0);
    EventController::OnLevelCompleteCalled();
    EXPECT_FLOAT_EQ(audio.footstep->Volume(), authored);
}

TEST_F(AudioControllerTest, AReloadKeepsTheFirstControllerWithOneSubscriptionAndItsMusic) {
    world->SetBuildList({{"game", [](sb::Scene& s) { BuildAudioController(s); }}});
    sb::SoundCapture played;
    for (int load = 0; load < 3; ++load) {
        world->LoadScene(0);
        world->Tick(kFrame);
    }
    EXPECT_EQ(AudioController::Existing(), &audio);
    EXPECT_EQ(&AudioController::Instance(), &audio);
    EXPECT_EQ(world->FindObjectsOfType<AudioController>(true).size(), 1u);
    EXPECT_EQ(world->FindObjectsOfType<sb::AudioSource>(true).size(), 12u);  // the first one's only
    EXPECT_EQ(EventController::OnLevelComplete.SubscriberCount(), 1);
    // The copies never started their music; the first one's plays on.
    EXPECT_TRUE(played.Played().empty());
    EXPECT_TRUE(audio.musicBG->IsPlaying());

    EventController::OnLevelCompleteCalled();
    EXPECT_FLOAT_EQ(audio.footstep->Volume(), 0);
}

// Content that puts a second controller on the kept one's own object: only that component goes,
// and it never listens, so a level's end is heard once.
TEST_F(AudioControllerTest, ASecondControllerOnTheKeptOnesObjectNeverSubscribes) {
    ASSERT_EQ(EventController::OnLevelComplete.SubscriberCount(), 1);
    audio.Owner().AddComponent<AudioController>();
    EXPECT_EQ(EventController::OnLevelComplete.SubscriberCount(), 1) << "the copy subscribed when it was enabled";
    world->Tick(kFrame);  // the copy goes at the end of the frame
    EXPECT_EQ(EventController::OnLevelComplete.SubscriberCount(), 1);
    EXPECT_EQ(AudioController::Existing(), &audio);
    EXPECT_EQ(world->FindObjectsOfType<AudioController>(true).size(), 1u);

    EventController::OnLevelCompleteCalled();
    EXPECT_FLOAT_EQ(audio.footstep->Volume(), 0) << "the kept controller still hears the level's end";
}

// Without the prefab: what the game gets when it asks for a controller that the scene lacks.
class BareAudioControllerTest : public ::testing::Test {
protected:
    void TearDown() override {
        world.reset();
        EXPECT_EQ(EventController::OnLevelComplete.SubscriberCount(), 0);
    }
    std::optional<sb::World> world{std::in_place};
};

TEST_F(BareAudioControllerTest, AskingWithNoneMakesAnEmptyControllerThatPlaysNothingAndSaysSoOncePerField) {
    ASSERT_EQ(AudioController::Existing(), nullptr);
    AudioController& audio = AudioController::Instance();
    EXPECT_EQ(audio.Owner().Name(), "AudioController");
    EXPECT_EQ(world->FindObjectsOfType<AudioController>().size(), 1u);

    const struct {
        const char* operation;
        const char* missing;
    } cases[] = {
        {"PlayFootStep", "footstep"},          {"Mute", "footstep"},
        {"PlaySlowMoAudio", "slowMo"},         {"PlaySlashAudio", "slash"},
        {"PlayThrowBladeAudio", "throwBlade"}, {"PlayHitAudio", "hit"},
        {"PlayBossLaughAudio", "bossLaugh"},   {"PlayHeadshotAudio", "headShot"},
        {"PlayLandingAudio", "landing"},       {"PlayCheckpointAudio", "checkpoint"},
        {"PlayPlayerDeadAudio", "playerDead"},
    };
    sb::SoundCapture played;
    sb::LogCapture log;
    for (int round = 0; round < 2; ++round)
        for (const auto& c : cases) ASSERT_TRUE(audio.Invoke(c.operation));
    for (const auto& c : cases) {
        const std::string line = std::string("AudioController on 'AudioController': ") + "no " + c.missing;
        int lines = 0;
        for (const std::string& logged : log.Lines()) lines += logged.find(line) != std::string::npos;
        EXPECT_EQ(lines, 1) << line;
    }
    EXPECT_TRUE(played.Played().empty());
}

TEST_F(BareAudioControllerTest, AnEmptyClipListIsSaidOnceAndPlaysNothing) {
    AudioController& audio = AudioController::Instance();
    audio.throwBlade = world->ActiveScene()->CreateObject("throwBlade").AddComponent<sb::AudioSource>();
    sb::SoundCapture played;
    sb::LogCapture log;
    audio.PlayThrowBladeAudio();
    audio.PlayThrowBladeAudio();
    const std::vector<std::string> said = {
        "AudioController on 'AudioController': throwClips is empty, so its sounds are skipped"};
    EXPECT_EQ(log.Lines(), said);
    EXPECT_TRUE(played.Played().empty());
}

}  // namespace
