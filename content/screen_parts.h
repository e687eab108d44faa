#pragma once

#include <vector>

#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

/// What the screen builders made that the menus and the HUD are handed. Pointers into the scene
/// being built, for the builders only: they are not kept.
struct ScreenParts {
    sb::Transform* canvas = nullptr;

    // The home screen and the progress strip.
    sb::CanvasGroup* home = nullptr;
    /// The call to play and its shadow.
    std::vector<sb::Label*> hint;
    sb::Label* totalMoney = nullptr;
    sb::CanvasGroup* progression = nullptr;
    sb::Transform* progressionParent = nullptr;

    // The HUD.
    sb::CanvasGroup* ingame = nullptr;
    sb::Label* levelText = nullptr;
    std::vector<sb::Image*> partDots;
    sb::CanvasGroup* sideStar = nullptr;
    sb::Transform* tutorial = nullptr;
    sb::Image* bossTitle = nullptr;
    sb::CanvasGroup* bossHealthBar = nullptr;
    sb::Image* bossHealth = nullptr;
    sb::Label* killCount = nullptr;
    sb::Label* moneyLevel = nullptr;

    // The result screens.
    sb::CanvasGroup* levelFailed = nullptr;
    sb::CanvasGroup* levelComplete = nullptr;
    sb::Label* failedLevel = nullptr;    // the menus' levels[0]
    sb::Label* completeLevel = nullptr;  // the menus' levels[1]
    sb::Button* restartButton = nullptr;
    sb::Button* nextLevelButton = nullptr;
};

/// The number of level slots on the home screen's progress strip.
inline constexpr int kProgressSlots = 15;
/// Part dots on the HUD: more than any level has parts.
inline constexpr int kPartDots = 5;
/// Star icons on the side panel: one per blade of a full budget.
inline constexpr int kStarIcons = 6;

/// Each builds its screen as a group under `parts.canvas` and fills in its own entries.
void BuildHomeScreen(sb::Scene& scene, ScreenParts& parts);
void BuildHudScreen(sb::Scene& scene, ScreenParts& parts);
void BuildResultScreens(sb::Scene& scene, ScreenParts& parts);
