#include "platform/render/particle_system.h"

#include "platform/render/particle_effect.h"

namespace sb {

ParticleSystem::ParticleSystem(World& world) : world_(world) {
    world_.AddStageHook(FrameStage::AfterLateUpdate, [this] { Update(); });
}

void ParticleSystem::Add(ParticleEffect& effect) {
    if (effect.system_) return;
    effect.system_ = this;
    effect.slot_ = effects_.size();
    effects_.push_back(&effect);
}

// Order does not matter to the step, so the last effect takes the place of the one that goes.
void ParticleSystem::Remove(ParticleEffect& effect) {
    if (effect.system_ != this) return;
    ParticleEffect* last = effects_.back();
    effects_[effect.slot_] = last;
    last->slot_ = effect.slot_;
    effects_.pop_back();
    effect.system_ = nullptr;
}

void ParticleSystem::Update() {
    // Particles call no game code, so the list cannot change under the loop.
    const double now = world_.Time().GameTime();
    for (ParticleEffect* effect : effects_)
        if (!effect->particles_.empty()) effect->Advance(now);
}

}  // namespace sb
