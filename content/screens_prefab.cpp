/*
 * Assembles the canvas in two passes: the screen builders create the elements and record them in a
 * local ScreenParts, then the wiring functions copy those entries into the menus and HUD
 * components. The canvas object stays inactive throughout and is activated once both are wired.
 * After that the parts are no longer needed, and the analytics service gets an object of its own
 * outside the canvas.
 */
#include "content/screens_prefab.h"

#include "content/screen_parts.h"
#include "content/ui_sprites.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "screens/in_game_ui.h"
#include "screens/ui_controller.h"
#include "services/analytics_service.h"

namespace {

// Dereferences the entries unchecked, so the home, HUD and result builders must all have run
// before it.
void WireMenus(UIController& menus, const ScreenParts& parts) {
    const UiSprites& sprites = GameUiSprites();
    menus.inprogressImage = sprites.slotInProgress;
    menus.doneImage = sprites.slotDone;
    menus.bossInprogressImage = sprites.bossSlotInProgress;
    menus.bossDoneImage = sprites.bossSlotDone;
    menus.progressionParent = *parts.progressionParent;
    menus.home = *parts.home;
    for (sb::Label* label : parts.hint) menus.hint.emplace_back(*label);
    menus.progression = *parts.progression;
    menus.ingame = *parts.ingame;
    menus.levelFailed = *parts.levelFailed;
    menus.levelComplete = *parts.levelComplete;
    menus.killCount = *parts.killCount;
    menus.moneyLevel = *parts.moneyLevel;
    menus.totalMoney = *parts.totalMoney;
    menus.levels = {*parts.failedLevel, *parts.completeLevel};

    // The buttons hold a reference that is looked up at each press, not a bare pointer; if it no
    // longer yields the menus, the press does nothing.
    const sb::Ref<UIController> to(menus);
    parts.restartButton->AddListener([to] {
        if (UIController* m = to.Get()) m->RestartButton();
    });
    parts.nextLevelButton->AddListener([to] {
        if (UIController* m = to.Get()) m->NextLevelButton();
    });
}

// The dots are added in the order the HUD builder listed them, so an index into `hud.levels`
// matches one in `parts.partDots`.
void WireHud(InGameUI& hud, const ScreenParts& parts) {
    hud.currentCheckPoint = GameUiSprites().partDotDone;
    hud.levelText = *parts.levelText;
    for (sb::Image* dot : parts.partDots) hud.levels.emplace_back(*dot);
    hud.sideStar = *parts.sideStar;
    hud.tutorial = *parts.tutorial;
    hud.bossTitle = *parts.bossTitle;
    hud.bossHealthBar = *parts.bossHealthBar;
    hud.bossHealth = *parts.bossHealth;
}

}  // namespace

void BuildScreens(sb::Scene& scene) {
    sb::SceneObject& root = scene.CreateObject("Canvas");
    // Asleep while it is put together, so that the menus and the HUD wake with every field filled.
    root.SetActive(false);
    sb::Canvas& canvas = root.AddComponent<sb::Canvas>();
    canvas.SetReferenceSize({1080, 1920});
    canvas.SetMatchWidthOrHeight(0.5f);

    // Later screens draw over earlier ones: the result screens lie on top of everything.
    ScreenParts parts;
    parts.canvas = &root.GetTransform();
    BuildHomeScreen(scene, parts);
    BuildHudScreen(scene, parts);
    BuildResultScreens(scene, parts);

    // The HUD component goes on the in-game group's own object and the menus on the canvas root.
    // Both calls must come after the three builders, which fill the pointers read here.
    WireHud(parts.ingame->Owner().AddComponent<InGameUI>(), parts);
    WireMenus(root.AddComponent<UIController>(), parts);
    root.SetActive(true);

    scene.CreateObject("Analytics").AddComponent<AnalyticsService>();
}
