#pragma once

#include <gtest/gtest.h>

#include "platform/core/quat.h"
#include "platform/scene/world.h"
#include "support/fresh_game_run.h"

// One frame of a headless run.
inline constexpr float kUtilityFrame = 1.0f / 60.0f;

// A world with one scene for the helpers to live in; the run state is put back around it.
struct UtilityTest : ::testing::Test {
    FreshGameRun fresh;
    sb::World world;
    sb::Scene& scene = world.CreateScene("utility");

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Tick(kUtilityFrame);
    }
    sb::SceneObject& Make(const char* name = "object", sb::Transform* parent = nullptr) {
        return scene.CreateObject(name, parent);
    }
};

inline ::testing::AssertionResult SameTurn(sb::Quat actual, sb::Quat expected) {
    if (sb::Approximately(actual, expected, 1e-3f)) return ::testing::AssertionSuccess();
    const sb::Vec3 a = actual.EulerAngles(), e = expected.EulerAngles();
    return ::testing::AssertionFailure() << "rotation (" << a.x << ", " << a.y << ", " << a.z << ") is not (" << e.x
                                         << ", " << e.y << ", " << e.z << ")";
}
