#include "utility/enable_2d_light.h"

#include "events/event_controller.h"
#include "events/event_handler.h"

void Enable2DLight::EnableLightCallback(bool enable) {
    // A scene that gives no light object has no night look to switch.
    if (sb::SceneObject* light = light2d.Get()) light->SetActive(enable);
}

void Enable2DLight::OnEnable() {
    EventController::OnEnable2DLight.Subscribe(Handler<&Enable2DLight::EnableLightCallback>(*this));
}

void Enable2DLight::OnDisable() {
    EventController::OnEnable2DLight.Unsubscribe(Handler<&Enable2DLight::EnableLightCallback>(*this));
}
