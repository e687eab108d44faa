// What the hub's tests share: a fixture that proves each test left the process-wide hub as it found
// it, and the table of the eleven raisers.
#pragma once

#include <gtest/gtest.h>

#include "events/event_controller.h"
#include "level/game_run.h"

/// Handlers still subscribed to any of the eleven events.
inline int HubSubscriberCount() {
    using E = EventController;
    return E::SendUnfreezeEvent.SubscriberCount() + E::OnSlowmoStarted.SubscriberCount() +
           E::OnLevelPartComplete.SubscriberCount() + E::OnLevelComplete.SubscriberCount() +
           E::OnLevelFailed.SubscriberCount() + E::OnPlayerJump.SubscriberCount() +
           E::OnEnable2DLight.SubscriberCount() + E::OnStarThrow.SubscriberCount() +
           E::OnEnableStarUI.SubscriberCount() + E::OnBossHit.SubscriberCount() + E::OnEnemyKill.SubscriberCount();
}

// The hub outlives every test: a handler left behind would be called by the next test's raises,
// on a receiver that is gone.
class HubTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(HubSubscriberCount(), 0) << "an earlier test left handlers on the hub";
        ResetGameRun();
    }
    void TearDown() override {
        EXPECT_EQ(HubSubscriberCount(), 0) << "this test left handlers on the hub";
        ResetGameRun();
    }
};

/// One raiser of the hub, called with a fixed payload where it takes one.
struct HubRaiser {
    const char* event;
    void (*raise)();
    bool endsLevel;  // sets GameOver
};

inline const HubRaiser kHubRaisers[] = {
    {"SendUnfreezeEvent", [] { EventController::OnSendUnfreezeEventCalled(true); }, false},
    {"OnSlowmoStarted", [] { EventController::OnSlowmoStartedCalled(); }, false},
    {"OnLevelPartComplete", [] { EventController::OnLevelPartCompleteCalled(); }, false},
    {"OnLevelComplete", [] { EventController::OnLevelCompleteCalled(); }, true},
    {"OnLevelFailed", [] { EventController::OnLevelFailedCalled(); }, true},
    {"OnPlayerJump", [] { EventController::OnPlayerJumpCalled(); }, false},
    {"OnEnable2DLight", [] { EventController::OnEnable2DLightCalled(true); }, false},
    {"OnStarThrow", [] { EventController::OnStarThrowCalled(); }, false},
    {"OnEnableStarUI", [] { EventController::OnEnableStarUICalled(); }, false},
    {"OnBossHit", [] { EventController::OnBossHitCalled(0.25f); }, false},
    {"OnEnemyKill", [] { EventController::OnEnemyKillCalled(5); }, false},
};
