/*
 * Holds the hub's static events and the raisers that fire them. Each event raiser first tells the
 * one raise listener the event's name and payload, then runs the subscribed handlers, so an event
 * is reported before any event its handlers raise in turn. The two level-end raisers set GameOver
 * ahead of both steps. The haptic calls bypass events and listener and go straight to the platform
 * with one shared set of settings.
 */
#include "events/event_controller.h"

#include "platform/core/listener.h"
#include "platform/services/haptics.h"

namespace {

// Built on first use, so it is ready whatever the order in which static objects of other source
// files are initialised.
sb::Listener<std::string_view, const sb::MessageArg&>& RaiseListener() {
    static sb::Listener<std::string_view, const sb::MessageArg&> listener;
    return listener;
}

// Runs apart from Raise, so the listener hears an event even when no handler is subscribed to it.
template <class... Args>
void Tell(const GameEvent<Args...>& event, const sb::MessageArg& payload = {}) {
    RaiseListener().Tell(event.Name(), payload);
}

// No plain vibration in place of a missing haptic engine; every connected controller rumbles.
constexpr sb::HapticSettings kHapticSettings{false, true, -1};

}  // namespace

bool EventController::GameOver = false;

// An event keeps only a view of its name, so the name must live as long as the event, as a literal
// does.
GameEvent<bool> EventController::SendUnfreezeEvent{"SendUnfreezeEvent"};
GameEvent<> EventController::OnSlowmoStarted{"OnSlowmoStarted"};
GameEvent<> EventController::OnLevelPartComplete{"OnLevelPartComplete"};
GameEvent<> EventController::OnLevelComplete{"OnLevelComplete"};
GameEvent<> EventController::OnLevelFailed{"OnLevelFailed"};
GameEvent<> EventController::OnPlayerJump{"OnPlayerJump"};
GameEvent<bool> EventController::OnEnable2DLight{"OnEnable2DLight"};
GameEvent<> EventController::OnStarThrow{"OnStarThrow"};
GameEvent<> EventController::OnEnableStarUI{"OnEnableStarUI"};
GameEvent<float> EventController::OnBossHit{"OnBossHit"};
GameEvent<int> EventController::OnEnemyKill{"OnEnemyKill"};

void EventController::OnSendUnfreezeEventCalled(bool val) {
    Tell(SendUnfreezeEvent, val);
    SendUnfreezeEvent.Raise(val);
}

void EventController::OnSlowmoStartedCalled() {
    Tell(OnSlowmoStarted);
    OnSlowmoStarted.Raise();
}

void EventController::OnLevelPartCompleteCalled() {
    Tell(OnLevelPartComplete);
    OnLevelPartComplete.Raise();
}

void EventController::OnLevelCompleteCalled() {
    // Set before the listener is told as well. A second call raises the event again, as nothing
    // here checks the flag.
    GameOver = true;
    Tell(OnLevelComplete);
    OnLevelComplete.Raise();
}

void EventController::OnLevelFailedCalled() {
    GameOver = true;
    Tell(OnLevelFailed);
    OnLevelFailed.Raise();
}

void EventController::OnPlayerJumpCalled() {
    Tell(OnPlayerJump);
    OnPlayerJump.Raise();
}

void EventController::OnEnable2DLightCalled(bool enable) {
    Tell(OnEnable2DLight, enable);
    OnEnable2DLight.Raise(enable);
}

void EventController::OnStarThrowCalled() {
    Tell(OnStarThrow);
    OnStarThrow.Raise();
}

void EventController::OnEnableStarUICalled() {
    Tell(OnEnableStarUI);
    OnEnableStarUI.Raise();
}

void EventController::OnBossHitCalled(float value) {
    Tell(OnBossHit, value);
    OnBossHit.Raise(value);
}

void EventController::OnEnemyKillCalled(int amount) {
    Tell(OnEnemyKill, amount);
    OnEnemyKill.Raise(amount);
}

void EventController::PlayLightHaptic() { sb::RequestHaptic(sb::HapticImpact::Light, kHapticSettings); }
void EventController::PlayMediumHaptic() { sb::RequestHaptic(sb::HapticImpact::Medium, kHapticSettings); }
void EventController::PlayHeavyHaptic() { sb::RequestHaptic(sb::HapticImpact::Heavy, kHapticSettings); }

// When a handler calls this, the raise under way still finishes over its old list, which is freed
// once the outermost raise ends.
void EventController::ResetHub() {
    GameOver = false;
    SendUnfreezeEvent.UnsubscribeAll();
    OnSlowmoStarted.UnsubscribeAll();
    OnLevelPartComplete.UnsubscribeAll();
    OnLevelComplete.UnsubscribeAll();
    OnLevelFailed.UnsubscribeAll();
    OnPlayerJump.UnsubscribeAll();
    OnEnable2DLight.UnsubscribeAll();
    OnStarThrow.UnsubscribeAll();
    OnEnableStarUI.UnsubscribeAll();
    OnBossHit.UnsubscribeAll();
    OnEnemyKill.UnsubscribeAll();
    SetRaiseListener({});
}

void EventController::SetRaiseListener(std::function<void(std::string_view, const sb::MessageArg&)> listener) {
    RaiseListener().Set(std::move(listener));
}
