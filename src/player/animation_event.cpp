#include "player/animation_event.h"

#include <string_view>

#include "events/event_controller.h"
#include "platform/scene/scene_object.h"

namespace {

// A model with no player above it (a menu's, say) plays its clips all the same, so nobody
// answering is not logged.
void SendUp(const sb::Component& relay, std::string_view name) { relay.Owner().TrySendMessageUp(name); }

}  // namespace

void AnimationEvent::RegisterOperations(sb::OperationRegistrar<AnimationEvent>& ops) {
    ops.Add("ThrowSingle", &AnimationEvent::ThrowSingle)
        .Add("FireWeapon", &AnimationEvent::FireWeapon)
        .Add("RunParticleEvent", &AnimationEvent::RunParticleEvent)
        .Add("JumpParticleEvent", &AnimationEvent::JumpParticleEvent)
        .Add("PlayerJumpEvent", &AnimationEvent::PlayerJumpEvent);
}

void AnimationEvent::ThrowSingle() { SendUp(*this, "ThrowSingleWeapon"); }

void AnimationEvent::FireWeapon() { SendUp(*this, "ThrowSingleWeapon"); }

void AnimationEvent::RunParticleEvent() { SendUp(*this, "EnableRunParticle"); }

void AnimationEvent::JumpParticleEvent() { SendUp(*this, "EnableJumpParticle"); }

void AnimationEvent::PlayerJumpEvent() { EventController::OnPlayerJumpCalled(); }
