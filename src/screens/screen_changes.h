#pragma once

#include <functional>
#include <string_view>

/// Which screen of the menus opened or closed ("home", "progression", "ingame", "levelFailed",
/// "levelComplete"), for whoever watches the game from outside: the headless runner prints each as
/// a "screen" line. The menus tell it when a screen starts to show and when it starts to go.
struct ScreenChanges {
    using Listener = std::function<void(std::string_view screen, bool shown)>;

    /// One listener hears every change; an empty function removes it. ResetGameRun removes it.
    static void SetListener(Listener listener);
    static void Tell(std::string_view screen, bool shown);
};
