/*
 * Builds the screen shown before a run: title, tagline, hint, money total and the strip of level
 * slots. The canvas in `parts` must exist before the call, as both groups are made under it. What
 * other code has to reach later is handed back through pointers in `parts`, while the rest stays
 * as plain scenery in the scene.
 */
#include <string>

#include "content/screen_parts.h"
#include "content/screen_widgets.h"
#include "content/ui_sprites.h"
#include "platform/scene/scene_object.h"

using namespace screen_widgets;

namespace {

constexpr sb::Vec2 kTop{0.5f, 1};
constexpr float kSlotSize = 54;
// Distance between slot centres: slots of 54 leave a gap of 8.
constexpr float kSlotStep = 62;

}  // namespace

void BuildHomeScreen(sb::Scene& scene, ScreenParts& parts) {
    const UiSprites& sprites = GameUiSprites();
    sb::UiRect& home = Cover(scene, *parts.canvas, "home");
    parts.home = &Group(home, 1, true);
    sb::Transform& homeAt = home.GetTransform();

    ShadowedText(scene, homeAt, "Title", {{0, -320}, {1040, 220}, kTop}, "Stillblade", 172);
    ShadowedText(scene, homeAt, "Tagline", {{0, -450}, {1000, 70}, kTop}, "ONE BREATH. SIX BLADES.", 44, kGold);
    sb::Label* hintShadow = nullptr;
    parts.hint = {&ShadowedText(scene, homeAt, "Hint", {{0, 230}, {1000, 110}, {0.5f, 0}}, "TAP TO RUN", 80, kWhite,
                                &hintShadow)};
    // The shadow is a label of its own, so it joins the hint's list; whatever is done to the hint
    // has to be done to both or the shadow stays behind. The call above has already set the
    // pointer.
    parts.hint.push_back(hintShadow);

    // The money total, top right: a coin and the sum on an ink pill.
    sb::UiRect& purse = Element(scene, homeAt, "Purse", {{-180, -90}, {300, 100}, {1, 1}});
    Picture(purse, sprites.pill, {kInk.r, kInk.g, kInk.b, 0.7f});
    Picture(Element(scene, purse.GetTransform(), "Coin", {{-100, 0}, {72, 72}}), sprites.coin);
    parts.totalMoney = &Text(scene, purse.GetTransform(), "totalMoney", {{38, 0}, {190, 80}}, "0", 56, kGold);
    // Left-aligned, so the sum starts beside the coin however many digits it has.
    parts.totalMoney->alignment = sb::TextAlignment::MiddleLeft;

    // The strip of fifteen levels under the title; each slot's first child carries its picture.
    sb::UiRect& strip = Element(scene, *parts.canvas, "progression", {{0, -600}, {960, 110}, kTop});
    // The strip hangs on the canvas and not on the home cover, so it has a group of its own;
    // changing the home group does not reach it.
    parts.progression = &Group(strip, 1, true);
    Picture(Element(scene, strip.GetTransform(), "Backing", {{0, 0}, {960, 110}}), sprites.stripBack,
            {kInk.r, kInk.g, kInk.b, 0.55f});
    sb::UiRect& slots = Element(scene, strip.GetTransform(), "progressionParent", {{0, 0}, {930, 90}});
    parts.progressionParent = &slots.GetTransform();
    for (int j = 0; j < kProgressSlots; ++j) {
        // Centres the row on its parent: with fifteen slots, j = 0 gives (0 - 7) * 62 = -434, j =
        // 7 gives 0 and j = 14 gives 434.
        const float x = (j - (kProgressSlots - 1) / 2.0f) * kSlotStep;
        sb::UiRect& slot =
            Element(scene, slots.GetTransform(), "Slot " + std::to_string(j + 1), {{x, 0}, {kSlotSize, kSlotSize}});
        Picture(Element(scene, slot.GetTransform(), "Icon", {{0, 0}, {kSlotSize, kSlotSize}}), sprites.slotAhead);
    }
}
