/*
 * Forwards each static call to its slot in one shared set, which is built on first use and keeps
 * its slots until a screen refills or empties them.
 */
#include "screens/screen_calls.h"

ScreenCalls& ScreenCalls::Get() {
    static ScreenCalls calls;
    return calls;
}

void ScreenCalls::StartGame() {
    if (const auto call = Get().startGame) call();  // a copy: the call may fill in another
}

void ScreenCalls::ShowLevelComplete() {
    if (const auto call = Get().showLevelComplete) call();
}

void ScreenCalls::SetLevelDotCount(int count) {
    if (const auto call = Get().setLevelDotCount) call(count);
}

void ScreenCalls::FadeOut(float duration) {
    if (const auto call = Get().fadeOut) call(duration);
}
