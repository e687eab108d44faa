/*
 * Builds the failed and the completed screen through one shared routine, so that they differ only
 * in names, wording, colours and the picture on the card. The routine makes the screen with its
 * card and button and hands back pointers; the caller then adds the skull or the stars and stores
 * the rest in the screen parts. The canvas in those parts must be set beforehand, since it is
 * dereferenced at once.
 */
#include "content/screen_parts.h"
#include "content/screen_widgets.h"
#include "content/ui_sprites.h"
#include "platform/scene/scene_object.h"
#include "services/play_button_click_audio.h"
#include "utility/scale_button_effect.h"

using namespace screen_widgets;

namespace {

// Filled by position below, so the order of the fields matters: four of the six are plain strings,
// and two swapped ones would still compile.
struct ResultLook {
    const char* group;
    const char* title;
    sb::Color titleColor;
    const char* buttonName;
    const char* buttonText;
    sb::Color buttonColor;
};

// The card is returned only so that the caller can put its picture on it; the other three pointers
// go on into the screen parts.
struct ResultScreen {
    sb::CanvasGroup* group;
    sb::Label* level;
    sb::Button* button;
    sb::Transform* card;
};

// A dimmed screen with a card: the title, the level's number, a picture and one button.
ResultScreen BuildResult(sb::Scene& scene, sb::Transform& canvas, const ResultLook& look) {
    const UiSprites& sprites = GameUiSprites();
    sb::UiRect& screen = Cover(scene, canvas, look.group);
    ResultScreen result{};
    result.group = &Group(screen, 0, false);
    Picture(Cover(scene, screen.GetTransform(), "Dim"), sb::Sprite{}, {0, 0, 0, 0.45f});

    sb::UiRect& card = Element(scene, screen.GetTransform(), "Card", {{0, 60}, {880, 820}});
    result.card = &card.GetTransform();
    Picture(card, sprites.panel, {kInk.r, kInk.g, kInk.b, 0.88f});
    Text(scene, card.GetTransform(), "Title", {{0, 290}, {840, 140}}, look.title, 104, look.titleColor);
    // This text is only what the label starts with; the pointer is kept so that the number can be
    // changed later.
    result.level = &Text(scene, card.GetTransform(), "Level", {{0, 180}, {840, 80}}, "LEVEL 1", 60);

    sb::UiRect& buttonRect = Element(scene, card.GetTransform(), look.buttonName, {{0, -280}, {560, 170}});
    sb::Image& face = Picture(buttonRect, sprites.button, look.buttonColor);
    face.raycastTarget = true;  // the face is what a tap hits
    // The button, its press effect and its click sound sit on the same object as the face, which
    // takes the tap.
    sb::SceneObject& button = buttonRect.Owner();
    result.button = &button.AddComponent<sb::Button>();
    button.AddComponent<Ozmir::Common::ScaleButtonEffect>();
    button.AddComponent<PlayButtonClickAudio>();
    Text(scene, buttonRect.GetTransform(), "Label", {{0, 6}, {540, 120}}, look.buttonText, 66, kInk);
    return result;
}

}  // namespace

void BuildResultScreens(sb::Scene& scene, ScreenParts& parts) {
    const UiSprites& sprites = GameUiSprites();
    const ResultScreen failed = BuildResult(scene, *parts.canvas,
                                            {"levelFailed", "YOU FELL", sb::Color::FromRGBA8(255, 96, 88),
                                             "RestartButton", "TRY AGAIN", sb::Color::FromRGBA8(255, 176, 64)});
    Picture(Element(scene, *failed.card, "Skull", {{0, -20}, {220, 220}}), sprites.skull);
    parts.levelFailed = failed.group;
    parts.failedLevel = failed.level;
    parts.restartButton = failed.button;

    const ResultScreen complete = BuildResult(
        scene, *parts.canvas,
        {"levelComplete", "CLEARED!", kGold, "NextLevelButton", "NEXT LEVEL", sb::Color::FromRGBA8(110, 220, 120)});
    // The middle star is larger and higher: i = 0, 1, 2 gives x = -170, 0, 170, with size 200 at y
    // -10 for the middle one and 150 at y -40 for its neighbours.
    for (int i = 0; i < 3; ++i) {
        const float x = static_cast<float>(i - 1) * 170.0f;
        const float size = i == 1 ? 200.0f : 150.0f;
        Picture(Element(scene, *complete.card, "Star", {{x, i == 1 ? -10.0f : -40.0f}, {size, size}}), sprites.star);
    }
    parts.levelComplete = complete.group;
    parts.completeLevel = complete.level;
    parts.nextLevelButton = complete.button;
}
