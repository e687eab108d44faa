// The click sound of buttons: heard only while the stored "isSound" is 0, and only while the
// component is enabled.
#include <gtest/gtest.h>

#include <optional>

#include "content/audio_controller_prefab.h"
#include "events/event_controller.h"
#include "platform/audio/sound_played.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "services/audio_controller.h"
#include "services/play_button_click_audio.h"

namespace {

// Members are made in the order written, so the world comes first and the button is on the object
// before the click component looks for one. The world is optional so that TearDown can destroy it
// early, which ends the use of the references below it.
class ButtonClickTest : public ::testing::Test {
protected:
    void SetUp() override { sb::UsePrefs(nullptr); }
    void TearDown() override {
        world.reset();
        sb::UsePrefs(nullptr);
        // Counted after the world has gone, so a component that stays subscribed past its own end
        // shows up here.
        EXPECT_EQ(EventController::OnLevelComplete.SubscriberCount(), 0);
    }

    std::optional<sb::World> world{std::in_place};
    sb::Scene& scene = world->CreateScene("game");
    AudioController& audio = BuildAudioController(scene);
    sb::SceneObject& object = scene.CreateObject("NextButton");
    sb::Button& button = object.AddComponent<sb::Button>();
    PlayButtonClickAudio& click = object.AddComponent<PlayButtonClickAudio>();
};

TEST_F(ButtonClickTest, OnlyAStoredIsSoundOfZeroOrNoneSoundsTheClickAndNothingElseIsSilenced) {
    // Only 0 sounds the click, and an absent entry counts as 0. The row with -1 shows that the
    // test is for zero and not for a value below 1.
    const struct {
        const char* what;
        std::optional<int> isSound;
        int clicks;
    } cases[] = {{"absent", std::nullopt, 1}, {"0", 0, 1}, {"1", 1, 0}, {"-1", -1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The store is reset in each row, so an isSound written by one row does not reach the
        // next.
        sb::UsePrefs(nullptr);
        if (c.isSound) sb::Prefs().SetInt("isSound", *c.isSound);
        sb::SoundCapture played;
        button.InvokeClick();
        EXPECT_EQ(played.Count("buttonAS", "button_click"), c.clicks);
        audio.PlayLandingAudio();
        EXPECT_EQ(played.Count("landing", "landing"), 1);
        // The total is the click, if any, plus the landing sound: 2 for a stored 0, and 1 for a
        // stored 1. A second sound from the button under another name would break it.
        EXPECT_EQ(played.Played().size(), static_cast<size_t>(c.clicks + 1));
    }
}

TEST_F(ButtonClickTest, TheClickListensOnlyWhileEnabled) {
    EXPECT_EQ(button.ListenerCount(), 1);
    click.SetEnabled(false);
    EXPECT_EQ(button.ListenerCount(), 0);
    {
        // The capture has its own block so that it ends before the next one begins.
        sb::SoundCapture played;
        button.InvokeClick();
        EXPECT_TRUE(played.Played().empty());
    }
    click.SetEnabled(true);
    EXPECT_EQ(button.ListenerCount(), 1);
    sb::SoundCapture played;
    button.InvokeClick();
    EXPECT_EQ(played.Count("buttonAS", "button_click"), 1);  // once: enabling again added one listener
}

TEST_F(ButtonClickTest, NoButtonOnTheObjectIsSaidAndNothingBreaks) {
    sb::LogCapture log;
    sb::SceneObject& bare = scene.CreateObject("Label");
    PlayButtonClickAudio& lonely = bare.AddComponent<PlayButtonClickAudio>();
    EXPECT_TRUE(log.Contains("PlayButtonClickAudio on 'Label': no button on the object"));
    // Disabling and enabling are the steps that remove and add the listener, so both must cope
    // with having no button.
    lonely.SetEnabled(false);
    lonely.SetEnabled(true);
    world->Tick(1.0f / 60);
}

}  // namespace
