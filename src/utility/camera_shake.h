#pragma once

#include "platform/core/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"

/// Jitters a transform's local position while a shake runs. A shake is started by writing the two
/// process-wide values: it runs while `shakeDuration` is above 0, with a radius of `shakeAmount`
/// that falls by `decreaseFactor` per second of game time, as the time left does. Once the radius
/// is 0 the transform is held at the local position it had when this component was enabled.
/// The statics are shared by every shake in every scene and survive loads; ResetGameRun puts them
/// back (0 and 0.7). Two enabled shakes run the steps twice a frame.
class CameraShake : public sb::ComponentOf<CameraShake> {
public:
    /// Time left to shake, in seconds.
    static float shakeDuration;
    /// The shake's radius in local units.
    static float shakeAmount;
    /// The process start values of the two statics.
    static constexpr float kStartDuration = 0;
    static constexpr float kStartAmount = 0.7f;
    static void ResetShake();

    /// The transform shaken; its own when the scene gave none.
    sb::Ref<sb::Transform> camTransform;
    float decreaseFactor = 1.0f;

    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;

private:
    sb::Vec3 originalPos{};
};
