// The screens as the game scene builds them: the menus and the HUD have every reference filled, the
// strip its fifteen slots, the star panel its six icons, and each result screen its named button
// with its press look, its click sound and its call into the menus.

#include <string>
#include <utility>
#include <vector>

#include "content_problems.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "scenario/road_fixture.h"
#include "screens/in_game_ui.h"
#include "screens/ui_controller.h"
#include "services/analytics_service.h"
#include "services/play_button_click_audio.h"
#include "utility/scale_button_effect.h"

namespace {

// Takes the answers as bools worked out by the caller, each paired with its reference's name. It
// uses EXPECT, not ASSERT, so one run reports every unfilled reference of the owner instead of
// stopping at the first.
void ExpectFilled(const std::vector<std::pair<std::string, bool>>& references, const std::string& owner) {
    for (const auto& [name, filled] : references) EXPECT_TRUE(filled) << owner << ": " << name;
}

// The order of the tests matters: the image pointer is checked before anything is read through it.
// The pixel store must hold four entries per pixel, so an image 2 wide and 2 high needs exactly
// 16; a size set without matching data fails.
bool Drawn(const sb::Sprite& sprite) {
    return !sprite.Empty() && sprite.image && sprite.image->width > 0 &&
           sprite.image->pixels.size() == static_cast<size_t>(sprite.image->width * sprite.image->height * 4);
}

// The first child's Image of every child of `parent`: the slots and the star icons are built so.
std::vector<sb::Image*> ChildImages(const sb::Transform& parent, size_t child) {
    // `child` is a zero-based index into each slot's own children. A slot with too few children
    // still adds a nullptr, so the result is as long as the parent's child list, and callers can
    // check the count and the gaps separately.
    std::vector<sb::Image*> images;
    for (const sb::Transform* slot : parent.Children())
        images.push_back(slot->Children().size() > child ? slot->Children()[child]->Owner().GetComponent<sb::Image>()
                                                         : nullptr);
    return images;
}

}  // namespace

TEST(ScreensContent, TheMenusAndTheHudHaveEveryReference) {
    RoadRun run;
    run.Load();
    // Both instances are dereferenced below, so a missing one has to end the test here.
    ASSERT_TRUE(UIController::Instance && InGameUI::Instance);
    const UIController& m = *UIController::Instance;
    // The whole list is evaluated before the call, so each entry must be readable on its own. The
    // two `levels` entries therefore test the size before they index; a list of one or three fails
    // both of them.
    ExpectFilled({{"progressionParent", bool(m.progressionParent)},
                  {"home", bool(m.home)},
                  {"progression", bool(m.progression)},
                  {"ingame", bool(m.ingame)},
                  {"levelFailed", bool(m.levelFailed)},
                  {"levelComplete", bool(m.levelComplete)},
                  {"killCount", bool(m.killCount)},
                  {"moneyLevel", bool(m.moneyLevel)},
                  {"totalMoney", bool(m.totalMoney)},
                  {"levels[0]", m.levels.size() == 2 && m.levels[0]},
                  {"levels[1]", m.levels.size() == 2 && m.levels[1]},
                  {"inprogressImage", Drawn(m.inprogressImage)},
                  {"doneImage", Drawn(m.doneImage)},
                  {"bossInprogressImage", Drawn(m.bossInprogressImage)},
                  {"bossDoneImage", Drawn(m.bossDoneImage)}},
                 "UIController");
    // Compares each of the six pairs once, by pixels and not by image pointer, so the same picture
    // loaded as two images still counts as a duplicate.
    const sb::Sprite* slots[] = {&m.inprogressImage, &m.doneImage, &m.bossInprogressImage, &m.bossDoneImage};
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            EXPECT_NE(slots[i]->image->pixels, slots[j]->image->pixels) << "slot sprites " << i << " and " << j;

    const InGameUI& hud = *InGameUI::Instance;
    // Compares addresses: the HUD and the group must be components of one and the same object, not
    // of two objects that look alike.
    EXPECT_EQ(&hud.Owner(), &m.ingame->Owner()) << "the HUD sits on the in-game group's object";
    ExpectFilled({{"currentCheckPoint", Drawn(hud.currentCheckPoint)},
                  {"levelText", bool(hud.levelText)},
                  {"sideStar", bool(hud.sideStar)},
                  {"tutorial", bool(hud.tutorial)},
                  {"bossTitle", bool(hud.bossTitle)},
                  {"bossHealthBar", bool(hud.bossHealthBar)},
                  {"bossHealth", bool(hud.bossHealth)}},
                 "InGameUI");
    ASSERT_GE(hud.levels.size(), 4u) << "as many part dots as the longest level has parts";
    for (const auto& dot : hud.levels) EXPECT_TRUE(dot);

    // The shapes the menus and the HUD walk.
    ASSERT_TRUE(m.progressionParent && hud.sideStar && hud.tutorial && hud.bossTitle && hud.bossHealth);
    // Index 0, because a slot's image sits on its first child.
    const std::vector<sb::Image*> slotImages = ChildImages(*m.progressionParent, 0);
    EXPECT_EQ(slotImages.size(), 15u);
    for (const sb::Image* image : slotImages) EXPECT_NE(image, nullptr) << "a slot without its image";
    const sb::Transform& panel = hud.sideStar->GetTransform();
    ASSERT_FALSE(panel.Children().empty());
    // The icons are not direct children of the side star panel but hang under its first child.
    // Index 1 picks the second child of each icon, so an icon with a single child gives nullptr
    // and fails below.
    const std::vector<sb::Image*> stars = ChildImages(*panel.Children()[0], 1);
    EXPECT_EQ(stars.size(), 6u);
    for (const sb::Image* star : stars) EXPECT_NE(star, nullptr) << "an icon without its star graphic";
    // Guards the indexing of frames 0 and 1 in the loop below.
    ASSERT_GE(hud.tutorial->Children().size(), 2u);
    for (int frame : {0, 1})
        EXPECT_NE(hud.tutorial->Children()[frame]->Owner().GetComponent<sb::Image>(), nullptr) << "frame " << frame;
    EXPECT_FALSE(hud.bossTitle->Owner().ActiveSelf()) << "the boss title waits inactive";
    EXPECT_EQ(hud.bossHealth->type, sb::ImageType::Filled);
    EXPECT_EQ(hud.bossHealth->fillMethod, sb::FillMethod::Horizontal);

    EXPECT_NE(run.world.FindObjectOfType<AnalyticsService>(), nullptr);
    // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
    // offending log lines.
    EXPECT_EQ(ContentProblems(run.log.Lines()), std::vector<std::string>{});
}

TEST(ScreensContent, EachResultScreenHasItsNamedButtonWiredToTheMenus) {
    RoadRun run;
    run.Load();
    const UIController& m = *UIController::Instance;
    // The state right after loading: the progression screen shows and the level-complete screen
    // does not. Alpha and interactable are separate settings, so both are checked for the hidden
    // screen.
    EXPECT_EQ(m.levelComplete->Alpha(), 0);
    EXPECT_FALSE(m.levelComplete->interactable);
    EXPECT_EQ(m.progression->Alpha(), 1);

    const struct {
        const char* name;
        const sb::CanvasGroup* screen;
    } buttons[] = {{"RestartButton", m.levelFailed.Get()}, {"NextLevelButton", m.levelComplete.Get()}};
    // An ASSERT in this loop ends the whole test, so a missing RestartButton also leaves
    // NextLevelButton unchecked in that run.
    for (const auto& b : buttons) {
        const sb::SceneObject* object = run.world.Find(b.name);
        ASSERT_NE(object, nullptr) << b.name;
        // The lookup by name covers the whole world, so this is what catches a button with the
        // right name under the wrong screen.
        EXPECT_TRUE(object->GetTransform().IsChildOf(b.screen->GetTransform())) << b.name << " on its screen";
        const sb::Button* button = object->GetComponent<sb::Button>();
        ASSERT_NE(button, nullptr) << b.name;
        EXPECT_NE(object->GetComponent<Ozmir::Common::ScaleButtonEffect>(), nullptr) << b.name;
        EXPECT_NE(object->GetComponent<PlayButtonClickAudio>(), nullptr) << b.name;
        // An exact count: a missing listener fails, and so does one added twice.
        EXPECT_EQ(button->ListenerCount(), 2) << b.name << ": the click sound and the menus' call";
    }
}
