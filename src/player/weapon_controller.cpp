#include "player/weapon_controller.h"

#include "events/event_controller.h"
#include "events/event_handler.h"

int WeaponController::StarLeft = 6;

void WeaponController::OnStart() { initLocalPos = GetTransform().LocalPosition(); }

void WeaponController::OnEnable() {
    EventController::SendUnfreezeEvent.Subscribe(Handler<&WeaponController::SendUnfreezeEvent>(*this));
}

void WeaponController::OnDisable() {
    EventController::SendUnfreezeEvent.Unsubscribe(Handler<&WeaponController::SendUnfreezeEvent>(*this));
}

void WeaponController::ActivateWeapon(bool enable) {
    if (!enableWeapon) return;
    weaponOnline = enable;
    if (sb::SceneObject* line = missing_.Need(aimLine, *this, "aimLine")) line->SetActive(enable);
}

void WeaponController::ResetLocalPos() { GetTransform().SetLocalPosition(initLocalPos); }

void WeaponController::SendUnfreezeEvent(bool) { ActivateWeapon(false); }
