// The enemies' and hostages' machines: the neck and the model are left to code, every enemy state
// plays at "TimeScale", and the throw's one event is the relay's, at the release.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/enemy_animation.h"
#include "content/player_rig.h"
#include "player/animation_event.h"

TEST(EnemyAnimation, TheNeckIsLeftToCodeAndEveryStatePlaysAtTimeScale) {
    // Both machines get the same check: a bone listed here would be posed by a clip and compete
    // with the code that turns it.
    for (const auto& controller : {EnemyAnimatorController(), HostageAnimatorController()}) {
        SCOPED_TRACE(controller->Name());
        EXPECT_EQ(controller->Problems(), 0);
        const auto& bones = controller->Bones();
        for (const char* free : {PlayerRig::kModel, PlayerRig::kNeck})
            EXPECT_EQ(std::count(bones.begin(), bones.end(), free), 0) << free;
    }
    const auto enemy = EnemyAnimatorController();
    // The index is checked before the loop uses it, so that a missing parameter cannot match a
    // state that has none.
    const int speed = enemy->FindParameter("TimeScale");
    ASSERT_GE(speed, 0);
    for (const auto& layer : enemy->Layers())
        for (const auto& state : layer.states) EXPECT_EQ(state.speedParameter, speed) << state.name;
    for (const char* trigger : {"PreThrow", "Throw"}) EXPECT_GE(enemy->FindParameter(trigger), 0) << trigger;
}

TEST(EnemyAnimation, OnlyTheThrowCallsTheRelayAtItsRelease) {
    // A bare relay outside any scene is enough, because it serves just to look up operation names.
    const AnimationEvent relay;
    for (const auto& use : EnemyAnimatorController()->Clips()) {
        const sb::AnimationClip& clip = *use.clip;
        SCOPED_TRACE(clip.Name());
        // An event in another clip would call the relay at a moment that is not a throw, so the
        // others must have none.
        if (clip.Name() != "throw") {
            EXPECT_TRUE(clip.Events().empty());
            continue;
        }
        ASSERT_EQ(clip.Events().size(), 1u);
        // The event refers to its operation by name, so a name the relay does not list would have
        // nothing to call.
        EXPECT_NE(relay.Operations().Find(clip.Events()[0].operation), nullptr);
        EXPECT_FLOAT_EQ(clip.Events()[0].time, kEnemyThrowRelease);
    }
}
