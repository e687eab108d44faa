#include "platform/animation/animation_system.h"

#include "platform/animation/animator.h"

namespace sb {

AnimationSystem::AnimationSystem(World& world) : world_(world) {
    world_.AddStageHook(FrameStage::Animation, [this] { Update(); });
}

void AnimationSystem::Add(Animator& animator) {
    if (animator.system_) return;
    animator.system_ = this;
    animator.slot_ = animators_.size();
    animators_.push_back(&animator);
}

void AnimationSystem::Remove(Animator& animator) {
    if (animator.system_ != this) return;
    animators_[animator.slot_] = nullptr;
    animator.system_ = nullptr;
    ++holes_;
    if (!updating_) Compact();
}

void AnimationSystem::Update() {
    updating_ = true;
    const float dt = world_.Time().DeltaTime();
    // By index, up to the count at the start: a handler may create or destroy animators.
    const size_t count = animators_.size();
    for (size_t i = 0; i < count; ++i) {
        Animator* animator = animators_[i];
        if (animator && animator->IsActiveAndEnabled() && !animator->Owner().IsDestroying()) animator->Evaluate(dt);
    }
    updating_ = false;
    Compact();
}

void AnimationSystem::Compact() {
    // Closing the gaps costs a pass over the list; wait until there are enough to be worth it.
    if (holes_ == 0 || holes_ * 4 < animators_.size()) return;
    size_t kept = 0;
    for (Animator* animator : animators_) {
        if (!animator) continue;
        animator->slot_ = kept;
        animators_[kept++] = animator;
    }
    animators_.resize(kept);
    holes_ = 0;
}

}  // namespace sb
