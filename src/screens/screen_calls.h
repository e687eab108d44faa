#pragma once

#include <functional>

/// The calls that the level flow and the player make into the screens: the menus
/// (`UIController::Instance`), the heads-up display (`InGameUI::Instance`) and the fade
/// (`Fade.Instance`). Each screen fills in its own when it is created and empties them when it
/// goes; a call that nobody has filled in does nothing, so a scene without that screen still plays.
struct ScreenCalls {
    /// UIController: hide the home screen, show the HUD, report the level's start.
    std::function<void()> startGame;
    /// UIController: show the level-complete screen (the player's call, a second after the level's
    /// completion).
    std::function<void()> showLevelComplete;
    /// InGameUI: how many level parts the HUD counts (its `levelDotCount`). The chosen Level calls
    /// it on its first frame, after every creation step of the scene, so the HUD has filled it in
    /// whatever order the scene made the two in.
    std::function<void(int)> setLevelDotCount;
    /// Fade: uncover the screen from black over `duration` seconds.
    std::function<void(float)> fadeOut;

    static ScreenCalls& Get();

    static void StartGame();
    static void ShowLevelComplete();
    static void SetLevelDotCount(int count);
    static void FadeOut(float duration);
};
