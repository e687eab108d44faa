#include "platform/tween/tween_system.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/tween/tween_speed.h"

namespace sb {

namespace {
// Serials are unique in the process, so a handle kept from an earlier world or an earlier use of
// its slot never names a tween made since.
uint64_t lastSerial = 0;
}  // namespace

TweenSystem::TweenSystem(World& world) : world_(world), objects_(detail::ObjectSlots()) {
    world_.AddStageHook(FrameStage::Tweens, [this] { Update(); });
}

TweenSystem::~TweenSystem() = default;

TweenSystem& TweenSystem::Current() { return World::Current().System<TweenSystem>(); }

TweenSystem* TweenSystem::Find() { return World::HasCurrent() ? World::Current().FindSystem<TweenSystem>() : nullptr; }

void TweenSystem::AddChunk() {
    const uint32_t base = SlotCount();
    chunks_.push_back(std::make_unique<Chunk>());
    // Every list that holds slot numbers can hold all of them, so no later frame grows one.
    const size_t slots = SlotCount();
    free_.reserve(slots);
    active_.reserve(slots);
    freeing_.reserve(slots);
    for (uint32_t i = kChunkSize; i-- > 0;) free_.push_back(base + i);
}

uint32_t TweenSystem::Make(TweenKind kind, ObjectId life) {
    if (free_.empty()) AddChunk();
    const uint32_t index = free_.back();
    free_.pop_back();
    TweenState& state = State(index);
    state = TweenState{};
    state.kind = kind;
    state.life = life;
    state.key = life;
    state.frame = static_cast<uint32_t>(world_.FrameCount());
    TweenExtras& extras = Extras(index);
    extras.serial = ++lastSerial;
    extras.parent = kNoSlot;
    extras.length = extras.lastStart = extras.position = 0;
    extras.fresh = true;
    extras.pass.open = false;
    active_.push_back(index);
    return index;
}

Tween TweenSystem::HandleOf(uint32_t index) const { return Tween(index, Extras(index).serial); }

Sequence TweenSystem::SequenceOf(uint32_t index) const { return Sequence(index, Extras(index).serial); }

uint32_t TweenSystem::Resolve(const Tween& tween) const {
    if (tween.serial_ == 0 || tween.index_ >= SlotCount()) return kNoSlot;
    if (Extras(tween.index_).serial != tween.serial_ || (State(tween.index_).flags & kKilled)) return kNoSlot;
    return tween.index_;
}

Object* TweenSystem::Lookup(ObjectId id) const {
    if (id.index >= objects_.size()) return nullptr;
    const detail::ObjectSlot& slot = objects_[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

Object* TweenSystem::Target(const TweenState& state, bool& alive) const {
    alive = true;
    Object* target = nullptr;
    if (state.life.generation != 0 && !(target = Lookup(state.life))) alive = false;
    if ((state.flags & kSeparateKey) && state.key.generation != 0 && !Lookup(state.key)) alive = false;
    return target;
}

double TweenSystem::TotalLength(const TweenState& state, const TweenExtras& extras) const {
    const double cycle = state.kind == TweenKind::Sequence ? extras.length : state.duration;
    return state.delay + cycle * (state.loops < 0 ? 1 : state.loops);
}

// ---- Playing ----

bool TweenSystem::Goto(uint32_t index, double t) { return Goto(index, State(index), t); }

bool TweenSystem::Goto(uint32_t index, TweenState& state, double t) {
    bool alive;
    Object* target = Target(state, alive);
    if (!alive) {
        // Its object is gone: it stops without completing and never touches that memory again.
        MarkKilled(index);
        return false;
    }
    if (state.kind == TweenKind::Sequence) return GotoSequence(index, t);
    return GotoTween(index, state, t, target);
}

bool TweenSystem::GotoTween(uint32_t index, TweenState& state, double t, Object* target) {
    if (!(state.flags & kStarted)) {
        if (t + kWaitEpsilon < state.delay) return false;
        if (!Start(index, target)) return false;
    }
    double p = t - state.delay;
    if (p < 0) p = 0;
    if (state.duration <= 0) {
        Apply(state, Extras(index), target, state.loops - 1, 1);
        return true;
    }
    if (state.loops >= 0 && p + kWaitEpsilon >= static_cast<double>(state.duration) * state.loops) {
        Apply(state, Extras(index), target, state.loops - 1, 1);
        return true;
    }
    const double q = std::min(p * state.invDuration, 2e9);  // q >= 0: truncation is the floor
    const int32_t cycle = static_cast<int32_t>(q);
    Apply(state, Extras(index), target, cycle, static_cast<float>(q - cycle));
    return false;
}

bool TweenSystem::Start(uint32_t index, Object* target) {
    TweenState& state = State(index);
    TweenExtras& extras = Extras(index);
    state.flags |= kStarted;
    if (state.kind == TweenKind::Sequence) {
        if (state.loops < 0 && extras.length <= 0) {
            Log("an endless sequence needs steps that take time; it plays once");
            state.loops = 1;
        }
        state.cycle = 0;
        extras.position = 0;
        extras.fresh = true;
    } else {
        const float distance = ReadStart(state, extras, target);
        if (state.flags & kSpeedBased) {
            const float speed = state.duration;
            if (!(speed > 0) || !std::isfinite(speed)) {
                Log("speed-based tween with speed " + std::to_string(speed) +
                    ": a speed must be above 0; it ends at once");
                state.duration = 0;
            } else {
                state.duration = distance / speed;
            }
        }
        if (!(state.duration > 0) || !std::isfinite(state.duration)) state.duration = 0;
        if (state.duration == 0 && state.loops < 0) {
            if (state.kind != TweenKind::Call) Log("an endless tween needs a duration above 0; it plays once");
            state.loops = 1;
        }
        state.invDuration = state.duration > 0 ? 1 / state.duration : 0;
    }
    if (extras.onStart) {
        std::function<void()> call = std::move(extras.onStart);
        extras.onStart = nullptr;
        call();
    }
    return !(state.flags & kKilled);
}

namespace {
// The eases most tweens use, without a call; x is already in [0, 1], where these are exact at the ends.
float Eased(const TweenState& state, float x) {
    switch (state.ease) {
        case Ease::Linear: return x;
        case Ease::OutQuad: return 1 - (1 - x) * (1 - x);
        case Ease::InQuad: return x * x;
        default: return Evaluate(state.ease, x, state.shape);
    }
}
}  // namespace

void TweenSystem::Apply(TweenState& state, TweenExtras& extras, Object* target, int32_t cycle, float x) {
    const bool back = state.loopKind == LoopKind::Yoyo && (cycle & 1);
    const float eased = Eased(state, back ? 1 - x : x);
    if (state.loopKind != LoopKind::Incremental && state.kind == TweenKind::Field) {
        // The plain float field, the most common tween, is written here rather than through WriteValue.
        const FloatValues& v = state.values.number;
        *v.field = v.from * (1 - eased) + v.to * eased;
        return;
    }
    WriteValue(state, extras, target, state.loopKind == LoopKind::Incremental ? cycle : 0, eased);
}

// ---- Ending ----

void TweenSystem::MarkKilled(uint32_t index) {
    TweenState& state = State(index);
    state.flags |= kKilled;
    settled_ = false;
    if (state.kind != TweenKind::Sequence) return;
    for (const SequenceStep& step : Extras(index).steps)
        if (step.serial != 0 && Extras(step.index).serial == step.serial && !(State(step.index).flags & kKilled))
            MarkKilled(step.index);
}

void TweenSystem::RunCompletion(uint32_t index, bool once) {
    TweenExtras& extras = Extras(index);
    if (!once) {
        // A step of a looping sequence completes once per cycle, so its calls stay in place.
        if (extras.action) extras.action();
        if (extras.onComplete) extras.onComplete();
        return;
    }
    std::function<void()> action = std::move(extras.action);
    std::function<void()> done = std::move(extras.onComplete);
    extras.action = nullptr;
    extras.onComplete = nullptr;
    if (action) action();
    if (done) done();
}

void TweenSystem::Finish(uint32_t index) {
    TweenState& state = State(index);
    TweenExtras& extras = Extras(index);
    state.flags |= kFinishing;
    bool alive;
    Object* target = Target(state, alive);
    if (!alive) {
        MarkKilled(index);
        return;
    }
    if (!(state.flags & kStarted) && !Start(index, target)) return;
    // Finished from a call of its own: the steps after that call, at this moment, run first.
    if (state.kind == TweenKind::Sequence) SettlePasses(index);
    if (state.flags & kKilled) return;
    if (state.loops >= 0) {
        Goto(index, TotalLength(state, extras));
    } else if (state.kind == TweenKind::Sequence) {
        DriveTo(index, state.loopKind == LoopKind::Yoyo && (state.cycle & 1) ? 0 : extras.length);
    } else {
        const double cycle = std::floor((state.elapsed - state.delay) * state.invDuration);
        Apply(state, extras, target, cycle > 0 ? static_cast<int32_t>(cycle) : 0, 1);
    }
    if (state.flags & kKilled) return;  // a call on the way killed it
    MarkKilled(index);
    RunCompletion(index, true);
}

void TweenSystem::Kill(uint32_t index, bool complete) {
    TweenState& state = State(index);
    if (state.flags & kKilled) return;
    if (complete && !(state.flags & kFinishing))
        Finish(index);
    else
        MarkKilled(index);
}

int TweenSystem::KillByTarget(ObjectId target, bool complete) {
    if (target.generation == 0) return 0;
    // Tweens that completions make on the way are not this kill's business.
    const uint64_t newest = lastSerial;
    int killed = 0;
    for (uint32_t i = 0; i < SlotCount(); ++i) {
        // Free slots have no key; the serial is read only for a match.
        const TweenState& state = State(i);
        if (state.key != target || (state.flags & kKilled) || Extras(i).serial > newest) continue;
        Kill(i, complete);
        ++killed;
    }
    return killed;
}

int TweenSystem::KillAll(bool complete) {
    const uint64_t newest = lastSerial;
    int killed = 0;
    for (size_t i = 0; i < active_.size(); ++i) {
        const uint32_t index = active_[i];
        if ((State(index).flags & (kKilled | kInSequence)) || Extras(index).serial > newest) continue;
        Kill(index, complete);
        ++killed;
    }
    return killed;
}

bool TweenSystem::IsTweening(ObjectId target) const {
    if (target.generation == 0) return false;
    for (uint32_t i = 0; i < SlotCount(); ++i)
        if (State(i).key == target && !(State(i).flags & kKilled)) return true;
    return false;
}

size_t TweenSystem::ActiveCount() const {
    size_t count = 0;
    for (uint32_t i = 0; i < SlotCount(); ++i)
        if (Extras(i).serial != 0 && !(State(i).flags & kKilled)) ++count;
    return count;
}

void TweenSystem::Free(uint32_t index) {
    TweenExtras& extras = Extras(index);
    if (extras.serial == 0) return;
    extras.serial = 0;
    for (const SequenceStep& step : extras.steps)
        if (step.serial != 0 && Extras(step.index).serial == step.serial) Free(step.index);
    State(index).flags = kKilled;
    State(index).key = {};
    extras.parent = kNoSlot;
    extras.onStart = nullptr;
    extras.onComplete = nullptr;
    extras.action = nullptr;
    extras.get = nullptr;
    extras.set = nullptr;
    extras.steps.clear();  // keeps its room for the next sequence in this slot
    free_.push_back(index);
}

// ---- The frame ----

void TweenSystem::Update() {
    const Clock& clock = world_.Time();
    const double speed = TweenSpeed();
    const double gameDelta = clock.DeltaTime() * speed;
    const double realDelta = clock.UnscaledDeltaTime() * speed;
    const uint32_t frame = static_cast<uint32_t>(clock.FrameCount());

    // By index: tweens made by callbacks land at the end and wait for the next frame.
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        const uint32_t index = active_[i];
        TweenState& state = State(index);
        if ((state.flags & (kKilled | kInSequence | kPaused)) || state.frame == frame) continue;
        state.elapsed += (state.flags & kRealTime) ? realDelta : gameDelta;
        if (Goto(index, state, state.elapsed) && !(state.flags & kKilled)) {
            MarkKilled(index);
            RunCompletion(index, true);
        }
    }
    // Most frames kill nothing and move nothing into a sequence: then the list stays as it is.
    if (settled_) return;
    settled_ = true;

    size_t kept = 0;
    for (size_t i = 0; i < active_.size(); ++i) {
        const uint32_t index = active_[i];
        const uint16_t flags = State(index).flags;
        if (flags & kInSequence) continue;  // its sequence drives it and frees it
        if (flags & kKilled)
            freeing_.push_back(index);
        else
            active_[kept++] = index;
    }
    active_.resize(kept);
    // Freeing drops callbacks, whose captures may make or kill tweens: the lists are settled first.
    for (size_t i = 0; i < freeing_.size(); ++i) Free(freeing_[i]);
    freeing_.clear();
}

}  // namespace sb
