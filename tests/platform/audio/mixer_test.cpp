/*
 * Checks how the mixer shares out its fixed pool of voices, converts clips to the device's rate
 * and keeps its pace, and that steady play allocates nothing. Sources ask for a main voice through
 * Play or for a passing one through PlayOneShot; a tick then mixes the voices into the device,
 * where the tests read the result. The pool tests need no tick, since a voice counts as playing
 * once it is asked for.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "audio_fixture.h"
#include "platform/audio/null_device.h"
#include "platform/audio/sound_played.h"
#include "platform/core/log.h"
#include "support/count_allocations.h"

using namespace sb;

namespace {

// Counts matches, where Contains would also pass on a warning repeated for every sound.
int LinesContaining(const LogCapture& log, const char* text) {
    return static_cast<int>(std::count_if(log.Lines().begin(), log.Lines().end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    }));
}

}  // namespace

TEST_F(AudioTest, AFullPoolGivesTheOldestOneShotsPlaceAndSaysSoOnce) {
    const auto clip = Constant("hit_1", 0.01f, kRate);
    std::vector<AudioSource*> enemies;
    // Two sources more than there are voices, so the last two shots take the places of enemies 0
    // and 1, in that order, and enemy 2 is the oldest left.
    for (int i = 0; i < AudioMixer::kVoiceCount + 2; ++i)
        enemies.push_back(&Source(("enemy" + std::to_string(i)).c_str()));
    LogCapture log;
    for (AudioSource* enemy : enemies) enemy->PlayOneShot(clip);

    EXPECT_EQ(mixer.PlayingCount(), AudioMixer::kVoiceCount);
    EXPECT_FALSE(enemies[0]->IsPlaying());
    EXPECT_FALSE(enemies[1]->IsPlaying());
    EXPECT_TRUE(enemies[2]->IsPlaying());
    EXPECT_TRUE(enemies.back()->IsPlaying());
    EXPECT_EQ(LinesContaining(log, "the oldest one-shot gives way"), 1);
}

TEST_F(AudioTest, MainVoicesNeverGiveWay) {
    const auto clip = Constant("loop", 0.01f, kRate);
    std::vector<AudioSource*> loops;
    for (int i = 0; i < AudioMixer::kVoiceCount; ++i) {
        loops.push_back(&Source(("loop" + std::to_string(i)).c_str()));
        loops.back()->clip = clip;
        loops.back()->loop = true;
        loops.back()->Play();
    }
    SoundCapture played;
    LogCapture log;
    Source("hit").PlayOneShot(clip);
    EXPECT_TRUE(played.Played().empty());  // nothing started, so nothing is reported
    EXPECT_TRUE(log.Contains("the new sound is dropped"));
    EXPECT_TRUE(std::all_of(loops.begin(), loops.end(), [](AudioSource* s) { return s->IsPlaying(); }));
}

TEST_F(AudioTest, ClipsAtOtherRatesKeepTheirLengthAndStereoKeepsItsSides) {
    // 50 stereo frames at half the device's rate last 100 device frames; every other device frame
    // falls halfway between two frames of the clip.
    std::vector<float> samples;
    for (int i = 0; i < 50; ++i) {
        samples.push_back(RampAt(i));
        samples.push_back(-0.5f);
    }
    AudioSource& source = Source("bossLaugh");
    source.clip = AudioClip::FromFloats("laugh", kRate / 2, 2, samples);
    source.Play();
    // One tick is 100 device frames, exactly the 50 clip frames at half the rate, so the clip has
    // ended when it returns.
    Frames(1);
    EXPECT_FALSE(source.IsPlaying());
    for (int f = 0; f < 100; ++f) {
        const int k = f / 2;
        // Frame 3 has k = 1 and lies between samples 0.0002 and 0.0003, giving 0.00025. Frame 99
        // has k = 49, the clip's last frame, with nothing after it to blend with, so that sample
        // is held.
        const float left = f % 2 == 0 || k == 49 ? RampAt(k) : (RampAt(k) + RampAt(k + 1)) / 2;
        ASSERT_NEAR(out.Left(static_cast<size_t>(f)), left, 1e-6f) << "frame " << f;
        ASSERT_NEAR(out.Right(static_cast<size_t>(f)), -0.5f, 1e-6f) << "frame " << f;
    }
}

TEST_F(AudioTest, ABadFrameTimeMixesNothingAndLeavesThePaceAsItWas) {
    AudioSource& source = Source("musicBG");
    source.clip = Constant("theme", 0.25f, 30);
    source.loop = true;
    source.Play();
    for (const double bad : {double(INFINITY), double(NAN), -1.0}) {
        LogCapture log;
        mixer.Mix(bad);
        EXPECT_EQ(out.FrameCount(), 0u) << bad;
        EXPECT_TRUE(log.Contains("AudioMixer: a frame time of")) << bad;
    }
    Frames(2);
    // Exactly 200 frames: a bad time that left anything behind in the mixer's count would shift
    // this.
    EXPECT_EQ(out.FrameCount(), 2u * kFramesPerTick);
}

namespace {

// Steps every few frames on its own source, as the player's run does.
class Footsteps : public ComponentOf<Footsteps> {
public:
    std::shared_ptr<const AudioClip> step;
    int frames = 0;
    void OnUpdate() override {
        // A step comes every 5 frames but the clip given to it lasts 0.1 s, or 6 frames, so each
        // step overlaps the next.
        if (++frames % 5 == 0) Owner().GetComponent<AudioSource>()->PlayOneShot(step, 0.8f);
    }
};

}  // namespace

TEST(AudioSteadyFrameTest, PlayingSoundsAllocateNothing) {
    if (!SB_COUNT_ALLOCATIONS) GTEST_SKIP() << "allocations are not counted under the address sanitizer";
    World world;
    Scene& scene = world.CreateScene("steady");
    const NullAudioDevice& out = world.System<AudioMixer>().MakeDevice<NullAudioDevice>(48000);
    std::vector<float> wave(4800);
    for (size_t i = 0; i < wave.size(); ++i) wave[i] = (i % 48) < 24 ? 0.2f : -0.2f;
    const auto clip = AudioClip::FromFloats("step", 48000, 1, wave);

    SceneObject& music = scene.CreateObject("musicBG");
    // The object is off while its source is filled in, so that clip, loop and playOnAwake are all
    // set by the time activation starts it; nothing here calls Play on the theme.
    music.SetActive(false);
    AudioSource& theme = music.AddComponent<AudioSource>();
    theme.clip = clip;
    theme.loop = true;
    theme.playOnAwake = true;
    music.SetActive(true);
    SceneObject& player = scene.CreateObject("footstep");
    player.AddComponent<AudioSource>();
    player.AddComponent<Footsteps>().step = clip;

    for (int i = 0; i < 60; ++i) world.Tick(kFrame);
    const long before = allocations.load();
    for (int i = 0; i < 600; ++i) world.Tick(kFrame);
    EXPECT_EQ(allocations.load() - before, 0);
    EXPECT_GE(world.System<AudioMixer>().PlayingCount(), 2);  // the theme and at least one step
    // 600 ticks of 800 frames are 480000, and nine tenths of that is 432000. The count also takes
    // in the 60 warm-up ticks, which leaves more slack.
    EXPECT_GT(out.SoundingFrames(), 600u * 800u * 9 / 10);
}
