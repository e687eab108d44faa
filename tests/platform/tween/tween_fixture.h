#pragma once

#include <gtest/gtest.h>

#include "platform/core/quat.h"
#include "platform/scene/world.h"
#include "platform/tween/tweens.h"
#include "support/fresh_run.h"

// One frame of a headless run.
inline constexpr float kFrame = 1.0f / 60.0f;

// A float to tween that is an engine object of its own, so it can be a tween's target.
struct Dial : sb::Object {
    float value = 0;
};

// A component with a float field, for tweens whose target goes with its scene object.
class Gauge : public sb::ComponentOf<Gauge> {
public:
    float level = 0;
    float shown = 0;
};

// A world with a scene to put objects in; the process-wide tween speed is put back afterwards.
struct TweenTest : ::testing::Test {
    FreshEngineRun fresh;
    sb::World world;
    sb::Scene& scene = world.CreateScene("tweens");

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Tick(kFrame);
    }
    sb::Transform& Make(const char* name = "object", sb::Transform* parent = nullptr) {
        return scene.CreateObject(name, parent).GetTransform();
    }
};

inline ::testing::AssertionResult SameRotation(sb::Quat actual, sb::Quat expected) {
    if (sb::Approximately(actual, expected, 1e-3f)) return ::testing::AssertionSuccess();
    const sb::Vec3 a = actual.EulerAngles(), e = expected.EulerAngles();
    return ::testing::AssertionFailure() << "rotation (" << a.x << ", " << a.y << ", " << a.z << ") is not (" << e.x
                                         << ", " << e.y << ", " << e.z << ")";
}
