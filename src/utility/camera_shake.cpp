#include "utility/camera_shake.h"

#include "platform/core/random.h"
#include "platform/scene/world.h"

float CameraShake::shakeDuration = CameraShake::kStartDuration;
float CameraShake::shakeAmount = CameraShake::kStartAmount;

void CameraShake::ResetShake() {
    shakeDuration = kStartDuration;
    shakeAmount = kStartAmount;
}

void CameraShake::OnCreate() {
    if (!camTransform) camTransform = GetTransform();
}

void CameraShake::OnEnable() {
    if (sb::Transform* t = camTransform.Get()) originalPos = t->LocalPosition();
}

void CameraShake::OnUpdate() {
    sb::Transform* t = camTransform.Get();
    if (!t) return;
    const float step = GetWorld().Time().DeltaTime() * decreaseFactor;
    if (shakeDuration > 0) {
        t->SetLocalPosition(originalPos + sb::GlobalRandom().InsideUnitSphere() * shakeAmount);
        shakeDuration -= step;
    }
    // The radius runs down on its own clock: a shake whose time ran out first holds its last
    // jitter until the radius reaches 0, and only then goes back to rest.
    if (shakeAmount > 0) {
        shakeAmount -= step;
    } else {
        shakeAmount = 0;
        shakeDuration = 0;
        t->SetLocalPosition(originalPos);
    }
}
