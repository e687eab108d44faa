/*
 * Drives AudioSource components through the mixer one tick at a time and compares the mixed output
 * with a formula per sample frame, so that timing and volume are checked together. Calls such as
 * Play, PlayOneShot, Stop and SetVolume change the voices a source has in the mixer, Frames then
 * advances the world, and the output gathered in `out` is read back. Clearing `out` makes the next
 * formula count from frame 0 again. Log and sound captures show which calls were refused and which
 * really started a sound.
 */
#include <cmath>

#include "audio_fixture.h"
#include "platform/audio/sound_played.h"
#include "platform/core/log.h"

using namespace sb;

TEST_F(AudioTest, OneShotOverlapsTheOwnClipAtTheSourceVolumeAndPlayRestarts) {
    AudioSource& source = Source("landing");
    source.clip = Ramp("land", 1000);
    source.SetVolume(0.5f);
    // One and a half ticks long: started after the first tick it covers frames 100 to 249, so it
    // is still counted after the second tick and gone after the third.
    const auto shot = Constant("throw_2", 0.25f, 150);

    source.Play();
    Frames(1);
    source.PlayOneShot(shot);
    Frames(1);
    EXPECT_EQ(mixer.PlayingCount(), 2);
    Frames(1);
    EXPECT_EQ(mixer.PlayingCount(), 1);  // the one-shot has ended, the own clip goes on
    ASSERT_EQ(out.FrameCount(), 3u * kFramesPerTick);
    // The one-shot starts at frame 100 and lasts 150 frames; both take the source's volume.
    EXPECT_TRUE(OutputFrom(0, [](int f) { return 0.5f * RampAt(f) + (f >= 100 && f < 250 ? 0.5f * 0.25f : 0.0f); }));

    // Playing again starts the own clip over in the same voice instead of adding a second one.
    out.Clear();
    // The ramp makes the restart visible: the voice had reached frame 300, and only a return to
    // the clip's start gives RampAt(0) at the first new frame. A constant clip could not show the
    // difference.
    source.Play();
    Frames(1);
    EXPECT_EQ(mixer.PlayingCount(), 1);
    EXPECT_TRUE(OutputFrom(0, [](int f) { return 0.5f * RampAt(f); }));
}

// A tick mixes 100 frames, so the 30-frame landing clip ends inside the first block while the
// looping one wraps three times and goes on. The first 30 frames therefore sum to 0.25 + 0.5 +
// 0.25 = 1.0 and the rest to 0.75.
TEST_F(AudioTest, MuteSilencesPlayingVoicesAtOnceAndOnlyLoopsOutliveTheirClip) {
    AudioSource& music = Source("musicBG");
    music.clip = Constant("theme", 0.25f, 30);  // shorter than a frame: it wraps within one block
    music.loop = true;
    AudioSource& footstep = Source("footstep");
    AudioSource& landing = Source("landing");
    landing.clip = Constant("land", 0.25f, 30);

    music.Play();
    landing.Play();
    // Ten seconds of sound, far more than the 32 ticks run here, so the footstep is still playing
    // when it is muted.
    footstep.PlayOneShot(Constant("step_1", 0.5f, 10 * kRate));
    Frames(1);
    EXPECT_TRUE(OutputFrom(0, [](int f) { return 0.25f + 0.5f + (f < 30 ? 0.25f : 0.0f); }));
    EXPECT_FALSE(landing.IsPlaying());
    Frames(30);
    EXPECT_TRUE(music.IsPlaying());

    // Volume 0 reaches a voice that is already playing, in the very next block.
    out.Clear();
    footstep.SetVolume(0);
    music.SetVolume(0);
    Frames(1);
    EXPECT_TRUE(OutputFrom(0, [](int) { return 0.0f; }));
    // Muting is not stopping: both voices keep their place in the mixer at volume 0 and still
    // count as playing.
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_TRUE(footstep.IsPlaying());
}

TEST_F(AudioTest, VolumeIsClampedAndNotANumberIsRefused) {
    AudioSource& source = Source("hit");
    // The rows share one source, so their order matters: the NaN row expects 1 because the
    // infinity row before it was clamped to 1 and a refused write leaves that value standing.
    const struct { float written, kept; } cases[] = {{0.3f, 0.3f}, {1.5f, 1}, {-2, 0}, {INFINITY, 1}, {NAN, 1}};
    LogCapture log;
    for (const auto& c : cases) {
        source.SetVolume(c.written);
        EXPECT_FLOAT_EQ(source.Volume(), c.kept) << "written " << c.written;
    }
    EXPECT_TRUE(log.Contains("'hit': volume is not a number"));
}

TEST_F(AudioTest, SlowMotionDoesNotSlowTheSound) {
    AudioSource& source = Source("slowMo");
    source.clip = Constant("whoosh", 0.5f, kRate / 2);  // half a second
    world.Time().SetTimeScale(0.2f);
    source.Play();
    // The clip lasts 30 ticks of real time. After 27 it must still play and after 33 it must be
    // over; at the game's speed of 0.2 it would need 150 ticks.
    Frames(27);  // 0.45 s of real time, 0.09 s of game time
    EXPECT_TRUE(source.IsPlaying());
    Frames(6);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(out.FrameCount(), 33u * kFramesPerTick);
}

// Each way of silencing gets a fresh pair of voices, the own clip and a one-shot, both ten seconds
// long, so neither can end by itself and hide a voice that was missed.
TEST_F(AudioTest, StoppingDisablingAndDestroyingSilenceEveryVoiceOfTheSource) {
    SoundCapture played;
    SceneObject& object = scene.CreateObject("checkpoint");
    AudioSource& source = object.AddComponent<AudioSource>();
    source.clip = Constant("chime", 0.25f, 10 * kRate);
    const auto shot = Constant("ding", 0.25f, 10 * kRate);

    source.Play();
    source.PlayOneShot(shot);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());

    source.Play();
    source.PlayOneShot(shot);
    // No tick is run before the count is checked, so the voices must go within the SetActive call
    // itself.
    object.SetActive(false);
    EXPECT_EQ(mixer.PlayingCount(), 0);
    {
        LogCapture log;
        source.Play();
        source.PlayOneShot(shot);
        EXPECT_TRUE(log.Contains("'checkpoint': Play ignored: the source is disabled"));
        EXPECT_TRUE(log.Contains("'checkpoint': PlayOneShot ignored"));
    }
    object.SetActive(true);
    // Enabling the object again does not bring the old voices back, as playOnAwake is not set, so
    // both sounds are started anew.
    source.Play();
    source.PlayOneShot(shot);
    source.SetEnabled(false);
    EXPECT_EQ(mixer.PlayingCount(), 0);

    source.SetEnabled(true);
    source.Play();
    source.PlayOneShot(shot);
    world.Destroy(object);
    Frames(1);  // destroyed at the end of the frame
    EXPECT_EQ(mixer.PlayingCount(), 0);
    // The destroyed source may still be heard in the tick that removes it, so that tick is dropped
    // and silence is required only from the next one.
    out.Clear();
    Frames(1);
    EXPECT_TRUE(OutputFrom(0, [](int) { return 0.0f; }));
    // Four accepted pairs of Play and PlayOneShot make 8; the pair called while the object was
    // inactive adds none.
    EXPECT_EQ(played.Played().size(), 8u);  // the refused calls started nothing
}

TEST_F(AudioTest, PlayOnAwakePlaysEachTimeTheSourceIsEnabled) {
    SoundCapture played;
    SceneObject& object = scene.CreateObject("musicBG");
    // The object is inactive while the component is added and set up; otherwise the source would
    // be enabled before it had its clip and flag, and the first automatic play would be missed.
    object.SetActive(false);
    AudioSource& music = object.AddComponent<AudioSource>();
    music.clip = Constant("theme", 0.25f, 30);
    music.loop = true;
    music.playOnAwake = true;
    EXPECT_FALSE(music.IsPlaying());

    object.SetActive(true);
    EXPECT_TRUE(music.IsPlaying());
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_EQ(played.Count("musicBG", "theme"), 2);

    // Without the flag, or without a clip, enabling plays nothing and says nothing.
    LogCapture log;
    SceneObject& quiet = scene.CreateObject("landing");
    SceneObject& empty = scene.CreateObject("footstep");
    quiet.SetActive(false);
    empty.SetActive(false);
    quiet.AddComponent<AudioSource>().clip = music.clip;
    empty.AddComponent<AudioSource>().playOnAwake = true;
    quiet.SetActive(true);
    empty.SetActive(true);
    // The one voice left is the looping music from above; neither of the two new sources added
    // another.
    EXPECT_EQ(mixer.PlayingCount(), 1);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AudioTest, ACopiedSourcePlaysItsOwnVoice) {
    SceneObject& original = scene.CreateObject("bossAudio");
    AudioSource& source = original.AddComponent<AudioSource>();
    source.clip = Constant("laugh", 0.25f, kRate);
    source.Play();

    AudioSource& copy = *world.Spawn(original).GetComponent<AudioSource>();
    copy.Play();  // a copy of the handle to the original's voice must not restart that voice
    EXPECT_EQ(mixer.PlayingCount(), 2);
    // Stopping through the copy must end only the copy's voice, which proves the two sources hold
    // separate handles.
    copy.Stop();
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioTest, PlayingWithoutAClipIsRefusedWithALogLine) {
    AudioSource& source = Source("playerDead");
    LogCapture log;
    source.Play();
    source.PlayOneShot(nullptr);
    // The clip is valid here, so the NaN scale alone is the reason for the refusal.
    source.PlayOneShot(Constant("dead", 0.5f, 10), NAN);
    EXPECT_TRUE(log.Contains("'playerDead': Play ignored: the source has no clip"));
    EXPECT_TRUE(log.Contains("'playerDead': PlayOneShot ignored: no clip given"));
    EXPECT_TRUE(log.Contains("PlayOneShot of 'dead' ignored: the volume scale is not a number"));
    EXPECT_EQ(mixer.PlayingCount(), 0);
}
