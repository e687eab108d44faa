// The synthesised sounds and the controller prefab that carries them.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "content/audio_controller_prefab.h"
#include "content/sounds.h"
#include "platform/scene/world.h"

namespace {

// The counts are those of the clip lists, and the loop then holds every clip to the same format
// and loudness. Only the music, told apart by comparing clip pointers, may last a second or more.
TEST(GameSoundsTest, EveryClipIsAShortDistinctlyNamedMonoSoundAndTheMusicIsAFewSeconds) {
    const GameSounds& sounds = GameSoundClips();
    EXPECT_EQ(sounds.footsteps.size(), 3u);
    EXPECT_EQ(sounds.slowMo.size(), 2u);
    EXPECT_EQ(sounds.slashes.size(), 2u);
    EXPECT_EQ(sounds.throws.size(), 3u);
    EXPECT_EQ(sounds.hits.size(), 3u);
    EXPECT_EQ(sounds.bossLaughs.size(), 2u);
    EXPECT_EQ(sounds.headShots.size(), 2u);

    // The set drops repeats, so two clips sharing a name leave it smaller than the list of clips.
    std::set<std::string> names;
    for (const GameSounds::Clip& clip : sounds.All()) {
        ASSERT_NE(clip, nullptr);
        SCOPED_TRACE(clip->Name());
        names.insert(clip->Name());
        EXPECT_EQ(clip->Channels(), 1);
        EXPECT_EQ(clip->SampleRate(), GameSounds::kSoundRate);
        if (clip == sounds.music) {
            EXPECT_GE(clip->Duration(), 2.0);
            EXPECT_LE(clip->Duration(), 8.0);
        } else {
            EXPECT_LT(clip->Duration(), 1.0);
        }
        // The peak is taken over the absolute samples, so a loud negative swing counts as well.
        // One channel is enough because the clip has just been checked to be mono.
        float loudest = 0;
        for (size_t f = 0; f < clip->FrameCount(); ++f) loudest = std::max(loudest, std::abs(clip->Sample(f, 0)));
        EXPECT_GT(loudest, 0.3f);  // audible
        EXPECT_LE(loudest, 1.0f);  // never clipped
        // Starts and stops at rest, so nothing clicks (and the music's seam is silent).
        EXPECT_LT(std::abs(clip->Sample(0, 0)), 0.01f);
        EXPECT_LT(std::abs(clip->Sample(clip->FrameCount() - 1, 0)), 0.01f);
    }
    EXPECT_EQ(names.size(), sounds.All().size());
    // Names count from one while the list counts from zero, so index 1 holds throw_2.
    EXPECT_EQ(sounds.throws[1]->Name(), "throw_2");
}

// The sounds are made twice from scratch, so any state carried from one making to the next, such
// as a running random sequence, would show as a difference. Samples are compared exactly, without
// a tolerance.
TEST(GameSoundsTest, EveryMakingGivesTheSameSamples) {
    const GameSounds a = SynthesiseGameSounds();
    const GameSounds b = SynthesiseGameSounds();
    const GameSounds::Clips as = a.All(), bs = b.All();
    ASSERT_EQ(as.size(), bs.size());
    for (size_t i = 0; i < as.size(); ++i) {
        // Equal lengths are asserted first, since the loop below uses the length of the one clip
        // to index both. The assertions stop at the first difference instead of reporting
        // thousands of samples.
        ASSERT_EQ(as[i]->FrameCount(), bs[i]->FrameCount()) << as[i]->Name();
        for (size_t f = 0; f < as[i]->FrameCount(); ++f)
            ASSERT_EQ(as[i]->Sample(f, 0), bs[i]->Sample(f, 0)) << as[i]->Name() << " frame " << f;
    }
}

TEST(AudioControllerPrefabTest, EachSourceIsAChildNamedAsItsFieldAndTheMusicLoopsByItself) {
    sb::World world;
    sb::Scene& scene = world.CreateScene("game");
    AudioController& audio = BuildAudioController(scene);
    const GameSounds& sounds = GameSoundClips();
    EXPECT_EQ(audio.Owner().Name(), "AudioController");

    // A null clip marks the seven sources that have a list of clips on the controller, compared at
    // the end of the test. The other five carry their one clip from the start. Each row refers to
    // the controller's own field, so the table copies no source reference.
    const struct {
        const char* name;
        const sb::Ref<sb::AudioSource>& source;
        GameSounds::Clip ownClip;
    } cases[] = {
        {"footstep", audio.footstep, nullptr},
        {"landing", audio.landing, sounds.landing},
        {"checkpoint", audio.checkpoint, sounds.checkpoint},
        {"playerDead", audio.playerDead, sounds.playerDead},
        {"slowMo", audio.slowMo, nullptr},
        {"slash", audio.slash, nullptr},
        {"throwBlade", audio.throwBlade, nullptr},
        {"hit", audio.hit, nullptr},
        {"bossLaugh", audio.bossLaugh, nullptr},
        {"headShot", audio.headShot, nullptr},
        {"buttonAS", audio.buttonAS, sounds.buttonClick},
        {"musicBG", audio.musicBG, sounds.music},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Asserted before the lines below go through the reference, so an unset field fails with
        // its name.
        ASSERT_TRUE(c.source);
        EXPECT_EQ(c.source->Owner().Name(), c.name);  // the sound lines name the source by it
        EXPECT_EQ(c.source->GetTransform().Parent(), &audio.GetTransform());
        // This compares pointers, so the source must carry the very clip of the shared set and not
        // an equal copy.
        EXPECT_EQ(c.source->clip, c.ownClip);
        EXPECT_TRUE(c.source->IsActiveAndEnabled());
    }
    EXPECT_TRUE(audio.musicBG->loop);
    EXPECT_TRUE(audio.musicBG->playOnAwake);
    // Nothing has called Play or ticked the world by now, so the music must have started while the
    // prefab was being built.
    EXPECT_TRUE(audio.musicBG->IsPlaying());

    // The lists must match clip by clip and in the same order.
    EXPECT_EQ(audio.footstepClips, sounds.footsteps);
    EXPECT_EQ(audio.slowmoClips, sounds.slowMo);
    EXPECT_EQ(audio.slashClips, sounds.slashes);
    EXPECT_EQ(audio.throwClips, sounds.throws);
    EXPECT_EQ(audio.hitClips, sounds.hits);
    EXPECT_EQ(audio.bossLaughClips, sounds.bossLaughs);
    EXPECT_EQ(audio.headshotClips, sounds.headShots);
}

}  // namespace
