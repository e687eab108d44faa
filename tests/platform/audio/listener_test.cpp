/*
 * Checks the hook that is told of each voice as it starts, with the names of the source's object
 * and of the clip. SoundCapture collects the same reports beside the listener. The listener is set
 * by a free function and not held by the world, so a test has to clear it.
 */
#include <string>
#include <vector>

#include "audio_fixture.h"
#include "platform/audio/sound_played.h"
#include "platform/core/log.h"

using namespace sb;

TEST_F(AudioTest, TheListenerHearsEachStartedVoiceOnceBySourceObjectAndClip) {
    std::vector<PlayedSound> heard;
    SetSoundPlayedListener([&](std::string_view source, std::string_view clip) {
        heard.push_back(PlayedSound{std::string(source), std::string(clip)});
    });
    // The listener refers to heard, so it must be gone before heard is destroyed. Locals die in
    // reverse order, which puts this reset first, even when the test leaves early.
    struct Unset {
        ~Unset() { SetSoundPlayedListener({}); }
    } unset;
    SoundCapture capture;

    AudioSource& checkpoint = Source("checkpoint");
    checkpoint.clip = Constant("chime", 0.1f, kRate);
    AudioSource& throwBlade = Source("throwBlade");
    const auto throw2 = Constant("throw_2", 0.1f, kRate);
    checkpoint.Play();
    throwBlade.PlayOneShot(throw2);
    checkpoint.Play();  // a restart starts the clip again
    {
        LogCapture refused;
        throwBlade.Play();  // no clip of its own
        throwBlade.SetEnabled(false);
        throwBlade.PlayOneShot(throw2);
    }
    Frames(3);  // mixing and ending report nothing more

    const std::vector<PlayedSound> expected{
        {"checkpoint", "chime"}, {"throwBlade", "throw_2"}, {"checkpoint", "chime"}};
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(capture.Played(), expected);
    EXPECT_EQ(capture.Count("checkpoint", "chime"), 2);
}

TEST_F(AudioTest, AListenerMayReplaceItselfWhileItIsTold) {
    std::vector<std::string> heard;
    const std::string tag(40, 'x');  // a capture too big to sit inside the function object
    SetSoundPlayedListener([&heard, tag](std::string_view, std::string_view clip) {
        SetSoundPlayedListener({});
        heard.push_back(tag + std::string(clip));  // the captures are still alive here
    });
    AudioSource& hit = Source("hit");
    hit.PlayOneShot(Constant("hit_1", 0.1f, 10));
    // No listener is left by now, so this shot starts unheard and hit_1 stays the only entry.
    hit.PlayOneShot(Constant("hit_2", 0.1f, 10));
    EXPECT_EQ(heard, std::vector<std::string>{tag + "hit_1"});
}
