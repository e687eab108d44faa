#pragma once

#include <gtest/gtest.h>

#include "platform/camera/camera.h"
#include "platform/camera/screen.h"
#include "platform/core/math_expect.h"
#include "platform/scene/world.h"
#include "support/fresh_run.h"

// One frame of a headless run.
inline constexpr float kFrame = 1.0f / 60.0f;

// A world with a scene; the process-wide screen size is put back afterwards.
struct CameraTest : ::testing::Test {
    FreshEngineRun fresh;
    sb::World world;
    sb::Scene& scene = world.CreateScene("camera");

    sb::Camera& MakeCamera(const char* name, const char* tag = sb::Camera::kMainCameraTag) {
        sb::SceneObject& object = scene.CreateObject(name);
        object.SetTag(tag);
        return object.AddComponent<sb::Camera>();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Tick(kFrame);
    }
};
