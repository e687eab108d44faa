#include <string>

#include "content/screen_parts.h"
#include "content/screen_widgets.h"
#include "content/ui_sprites.h"
#include "platform/scene/scene_object.h"

using namespace screen_widgets;

namespace {

constexpr sb::Vec2 kTop{0.5f, 1};
constexpr sb::Color kPillInk{kInk.r, kInk.g, kInk.b, 0.7f};

// An ink pill with an icon at its left and a count beside it.
sb::Label& Counter(sb::Scene& scene, sb::Transform& parent, const char* name, const char* label, Place place,
                   const sb::Sprite& icon, sb::Color color) {
    sb::UiRect& pill = Element(scene, parent, name, place);
    Picture(pill, GameUiSprites().pill, kPillInk);
    Picture(Element(scene, pill.GetTransform(), "Icon", {{-82, 0}, {68, 68}}), icon);
    sb::Label& count = Text(scene, pill.GetTransform(), label, {{30, 0}, {150, 80}}, "", 54, color);
    count.alignment = sb::TextAlignment::MiddleLeft;
    return count;
}

}  // namespace

void BuildHudScreen(sb::Scene& scene, ScreenParts& parts) {
    const UiSprites& sprites = GameUiSprites();
    sb::UiRect& hud = Cover(scene, *parts.canvas, "ingame");
    parts.ingame = &Group(hud, 0, true);
    sb::Transform& hudAt = hud.GetTransform();

    // Top row: kills on the left, the level in the middle, the money of this attempt on the right.
    parts.killCount =
        &Counter(scene, hudAt, "Kills", "killCount", {{150, -90}, {240, 96}, {0, 1}}, sprites.skull, kWhite);
    parts.killCount->text = "x0";
    parts.moneyLevel =
        &Counter(scene, hudAt, "Earned", "moneyLevel", {{-150, -90}, {240, 96}, {1, 1}}, sprites.coin, kGold);
    parts.moneyLevel->text = "+0";
    sb::UiRect& level = Element(scene, hudAt, "Level", {{0, -90}, {270, 96}, kTop});
    Picture(level, sprites.pill, kPillInk);
    parts.levelText = &Text(scene, level.GetTransform(), "levelText", {{0, 0}, {250, 80}}, "Level 1", 52);

    // The part dots under it, read left to right; the first two sit centred, as most levels have two.
    sb::UiRect& dots = Element(scene, hudAt, "Parts", {{0, -185}, {400, 60}, kTop});
    for (int i = 0; i < kPartDots; ++i) {
        sb::UiRect& dot = Element(scene, dots.GetTransform(), "Part " + std::to_string(i + 1),
                                  {{-32.0f + 64.0f * static_cast<float>(i), 0}, {46, 46}});
        parts.partDots.push_back(&Picture(dot, sprites.partDot));
    }

    // The boss's bar below the top row, hidden until the boss's slow motion starts.
    sb::UiRect& bar = Element(scene, hudAt, "bossHealthBar", {{20, -290}, {720, 100}, kTop});
    parts.bossHealthBar = &Group(bar, 0, true);
    Picture(Element(scene, bar.GetTransform(), "Frame", {{20, 0}, {640, 70}}), sprites.bossBarFrame);
    sb::Image& health =
        Picture(Element(scene, bar.GetTransform(), "bossHealth", {{20, 0}, {640, 70}}), sprites.bossBarFill);
    health.type = sb::ImageType::Filled;
    health.fillMethod = sb::FillMethod::Horizontal;
    parts.bossHealth = &health;
    Picture(Element(scene, bar.GetTransform(), "Skull", {{-310, 0}, {96, 96}}), sprites.skull);

    // The boss's title card, shown once when its first zone starts.
    sb::UiRect& title = Element(scene, hudAt, "bossTitle", {{0, 420}, {640, 200}});
    parts.bossTitle = &Picture(title, sprites.bossTitle, {1, 1, 1, 0});
    title.Owner().SetActive(false);

    // The six blades left, down the right edge; each icon's second child is the star that shrinks.
    sb::UiRect& side = Element(scene, hudAt, "sideStar", {{-80, 40}, {120, 700}, {1, 0.5f}});
    parts.sideStar = &Group(side, 0, true);
    sb::UiRect& stars = Element(scene, side.GetTransform(), "Stars", {{0, 0}, {120, 700}});
    for (int i = 0; i < kStarIcons; ++i) {
        sb::UiRect& icon = Element(scene, stars.GetTransform(), "Star " + std::to_string(i + 1),
                                   {{0, 280.0f - 112.0f * static_cast<float>(i)}, {100, 100}});
        Picture(Element(scene, icon.GetTransform(), "Plate", {{0, 0}, {100, 100}}), sprites.starPlate);
        Picture(Element(scene, icon.GetTransform(), "Blade", {{0, 0}, {86, 86}}), sprites.star);
    }

    // The first level's hint: a finger tapping, its two frames shown in turn, and a word beneath.
    sb::UiRect& tutorial = Element(scene, hudAt, "tutorial", {{0, -560}, {240, 240}});
    parts.tutorial = &tutorial.GetTransform();
    Picture(Element(scene, tutorial.GetTransform(), "FingerUp", {{0, 0}, {240, 240}}), sprites.fingerUp);
    Picture(Element(scene, tutorial.GetTransform(), "FingerTap", {{0, 0}, {240, 240}}), sprites.fingerTap)
        .Owner()
        .SetActive(false);
    ShadowedText(scene, tutorial.GetTransform(), "Hint", {{0, -170}, {800, 90}}, "TAP TO THROW", 64);
}
