#pragma once

#include <functional>
#include <string_view>

#include "events/game_event.h"
#include "platform/scene/component.h"
#include "platform/scene/message.h"

/// The hub through which the game's components tell each other about game moments. Every member is
/// static and lives for the whole run, across scene loads. A component subscribes its handlers when
/// it is enabled and unsubscribes them, with handlers built afresh, when it is disabled; whoever
/// causes a moment calls its raiser, which calls every handler subscribed at that moment, in order.
class EventController : public sb::ComponentOf<EventController> {
public:
    /// Set by the level's end, complete or failed, before the handlers run; never cleared.
    static bool GameOver;

    // The events, in the order the hub declares them.
    /// Ends the slow-motion sequence; true also hides the star panel.
    static GameEvent<bool> SendUnfreezeEvent;
    static GameEvent<> OnSlowmoStarted;
    static GameEvent<> OnLevelPartComplete;
    static GameEvent<> OnLevelComplete;
    static GameEvent<> OnLevelFailed;
    static GameEvent<> OnPlayerJump;
    /// True for a night level.
    static GameEvent<bool> OnEnable2DLight;
    static GameEvent<> OnStarThrow;
    static GameEvent<> OnEnableStarUI;
    /// The share of the boss's health one hit takes (0 to 1).
    static GameEvent<float> OnBossHit;
    /// The money the kill earns.
    static GameEvent<int> OnEnemyKill;

    static void OnSendUnfreezeEventCalled(bool val);
    static void OnSlowmoStartedCalled();
    static void OnLevelPartCompleteCalled();
    static void OnLevelCompleteCalled();
    static void OnLevelFailedCalled();
    static void OnPlayerJumpCalled();
    static void OnEnable2DLightCalled(bool enable);
    static void OnStarThrowCalled();
    static void OnEnableStarUICalled();
    static void OnBossHitCalled(float value);
    static void OnEnemyKillCalled(int amount);

    static void PlayLightHaptic();
    static void PlayMediumHaptic();
    static void PlayHeavyHaptic();

    /// Back to how a process starts: GameOver false, no handler on any event, no raise listener.
    /// ResetGameRun calls it between runs; an event added to the hub joins it.
    static void ResetHub();

    /// One listener hears every raise, with the event's name and payload (none for events without
    /// one), before the handlers run: the headless runner prints them. An empty function removes it.
    static void SetRaiseListener(std::function<void(std::string_view name, const sb::MessageArg& payload)> listener);
};
