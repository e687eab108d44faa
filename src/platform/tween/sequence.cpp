/*
 * Turns the chained building calls on a sequence handle into steps, calls and waits on the
 * timeline that the tween system holds. The add and append methods look the slot up afresh, pass
 * it on with a time in seconds or a marker for "at the end" or "beside the last tween", and return
 * the same handle, so a chain on a dead handle runs through without effect. The tween system
 * decides whether a step is accepted; its answer is not reported to the caller.
 */
#include "platform/tween/sequence.h"

#include "platform/tween/tween_system.h"

namespace sb {

namespace {
// The sequence's slot while it is active and really a sequence, or kNoSlot.
uint32_t SlotOf(const Sequence& sequence, TweenSystem*& system) {
    system = TweenSystem::Find();
    if (!system) return kNoSlot;
    const uint32_t index = system->Resolve(sequence);
    // The slot must be known valid before its state is read, hence the order of the two tests.
    if (index == kNoSlot || system->State(index).kind != TweenKind::Sequence) return kNoSlot;
    return index;
}

void AddStep(const Sequence& sequence, double at, const Tween& tween) {
    TweenSystem* system;
    const uint32_t index = SlotOf(sequence, system);
    if (index != kNoSlot) system->AddStep(index, at, tween);
}

void AddCall(const Sequence& sequence, double at, std::function<void()> call) {
    TweenSystem* system;
    const uint32_t index = SlotOf(sequence, system);
    if (index != kNoSlot) system->AddCall(index, at, std::move(call));
}
}  // namespace

Sequence& Sequence::Append(Tween tween) {
    AddStep(*this, TweenSystem::kAppend, tween);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    // Only tweens move the join point: after a 2 s tween and a 1 s interval, a joined tween still
    // starts at 0, beside the first one.
    AddStep(*this, TweenSystem::kJoin, tween);
    return *this;
}

Sequence& Sequence::Insert(float seconds, Tween tween) {
    AddStep(*this, seconds, tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    TweenSystem* system;
    const uint32_t index = SlotOf(*this, system);
    if (index != kNoSlot) system->AddInterval(index, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> call) {
    AddCall(*this, TweenSystem::kAppend, std::move(call));
    return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> call) {
    AddCall(*this, seconds, std::move(call));
    return *this;
}

}  // namespace sb
