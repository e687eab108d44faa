#include <algorithm>

#include "platform/scene/world.h"

namespace sb {

namespace {
constexpr int kMaxFixedStepsPerFrame = 50;  // a huge time scale must not stall the frame
constexpr int kMaxStartRounds = 8;          // first-frame steps that enable more, and those again
}  // namespace

void World::Tick(float realDeltaSeconds) {
    inFrame_ = true;
    // What a step between frames asked to be destroyed goes before anything of this frame runs.
    if (!pendingDestroys_.empty() || !pendingComponentDestroys_.empty()) FlushDestroys();
    pointer_.BeginFrame();
    clock_.BeginFrame(realDeltaSeconds);
    const uint64_t frame = clock_.FrameCount();
    RunHooks(FrameStage::Input);

    // First-frame steps come before the fixed steps: a body that its first frame aims must not have
    // flown a step on the spawner's numbers. What a fixed step enables starts right after that step.
    RunStarts();
    fixedAccumulator_ += clock_.DeltaTime();
    const double step = clock_.FixedDeltaTime();
    for (int i = 0; i < kMaxFixedStepsPerFrame && fixedAccumulator_ + kWaitEpsilon >= step; ++i) {
        clock_.SetInFixedStep(true);
        RunHooks(FrameStage::FixedStep);
        clock_.SetInFixedStep(false);
        fixedAccumulator_ -= step;
        RunStarts();
    }
    if (fixedAccumulator_ > step) fixedAccumulator_ = step;

    RunUpdates(updates_, kStepUpdate);

    const float dt = clock_.DeltaTime();
    calls_.Advance(dt, frame);
    routines_.Advance(dt, frame);
    RunDelayedDestroys(dt);

    RunHooks(FrameStage::Tweens);
    RunHooks(FrameStage::Animation);
    RunUpdates(lateUpdates_, kStepLateUpdate);
    RunHooks(FrameStage::AfterLateUpdate);
    RunHooks(FrameStage::Render);
    EndOfFrame();
    inFrame_ = false;
}

void World::RunStarts() {
    // What a first-frame step enables starts in the next round, once that step has returned; past a
    // few rounds the rest wait for the next fixed step or frame.
    for (int round = 0; round < kMaxStartRounds && !pendingStarts_.empty(); ++round) RunStartRound();
}

void World::RunStartRound() {
    startsNow_.clear();
    startsNow_.swap(pendingStarts_);
    // Creation sequences are unique, so a plain sort gives the stable order.
    std::sort(startsNow_.begin(), startsNow_.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
        const Component* ca = a.Get();
        const Component* cb = b.Get();
        if (!ca || !cb) return ca && !cb;
        if (ca->order_ != cb->order_) return ca->order_ < cb->order_;
        return ca->sequence_ < cb->sequence_;
    });
    for (const Ref<Component>& ref : startsNow_) {
        Component* c = ref.Get();
        if (!c) continue;
        c->startQueued_ = false;
        if (c->started_ || c->destroying_) continue;
        // One disabled again since is queued anew when it is next enabled.
        if (c->IsActiveAndEnabled()) {
            c->started_ = true;
            c->OnStart();
        }
    }
    startsNow_.clear();
}

void World::RunUpdates(std::map<int, std::vector<Component*>>& buckets, uint8_t step) {
    for (auto& [order, list] : buckets) {
        // By index: components added during the loop join the list; they have not started yet.
        for (size_t i = 0; i < list.size(); ++i) {
            Component* c = list[i];
            if (!c->started_ || !c->enabled_ || !c->owner_->activeInHierarchy_) continue;
            if (step == kStepUpdate)
                c->OnUpdate();
            else
                c->OnLateUpdate();
        }
    }
}

void World::RunDelayedDestroys(float dt) {
    const uint64_t frame = clock_.FrameCount();
    for (size_t i = 0; i < delayedDestroys_.size();) {
        DelayedDestroy& d = delayedDestroys_[i];
        if (d.frame < frame) d.elapsed += dt;
        SceneObject* object = d.object.Get();
        if (!object || d.elapsed + kWaitEpsilon >= d.delay) {
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
            if (object) Destroy(*object);
        } else {
            ++i;
        }
    }
}

void World::EndOfFrame() {
    routines_.AdvanceEndOfFrame(clock_.FrameCount());
    FlushDestroys();
    ProcessLoadRequests();
}

}  // namespace sb
