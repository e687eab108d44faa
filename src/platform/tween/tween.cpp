/*
 * Carries out the settings and queries of a tween handle by resolving it to its slot on each call
 * and then reading or writing that slot; a handle that resolves to nothing changes nothing. Delay,
 * loops and speed basis are open only until the tween starts or joins a sequence, and callbacks
 * close once the parent sequence has started. A bad delay or loop count is logged and the former
 * setting stays, while a bad ease, ease shape or loop kind is replaced by a usable one.
 */
#include "platform/tween/tween.h"

#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/tween/tween_system.h"

namespace sb {

namespace {

// The bit operators promote to int, so each result is cast back to 16 bits.
void SetFlag(uint16_t& flags, uint16_t flag, bool on) {
    flags = on ? static_cast<uint16_t>(flags | flag) : static_cast<uint16_t>(flags & ~flag);
}

// The slot a handle names while active, with its system; null when there is none.
struct Slot {
    TweenSystem* system = nullptr;
    uint32_t index = kNoSlot;
    TweenState* state = nullptr;
    TweenExtras* extras = nullptr;
    // Tests the state pointer, not the system: Find can return with the system set but no slot
    // behind the handle.
    explicit operator bool() const { return state != nullptr; }
};

Slot Find(const Tween& tween) {
    Slot slot;
    slot.system = TweenSystem::Find();
    if (!slot.system) return slot;
    slot.index = slot.system->Resolve(tween);
    if (slot.index == kNoSlot) return slot;
    slot.state = &slot.system->State(slot.index);
    slot.extras = &slot.system->Extras(slot.index);
    return slot;
}

// Timing is fixed once a tween plays or belongs to a sequence; says so and returns false then.
bool Retimable(const Slot& slot, const char* setting) {
    if (slot.state->flags & kStarted) {
        Log(std::string("tween ") + setting + " ignored: the tween has already started");
        return false;
    }
    // Adding a step stores the tween's total length and places later appended steps after it, so a
    // new delay or loop count would no longer match that layout.
    if (slot.state->flags & kInSequence) {
        Log(std::string("tween ") + setting + " ignored: the tween is part of a sequence, which has laid out its time");
        return false;
    }
    return true;
}

// Callbacks of a step may not change while its sequence plays: they may be running.
bool CallbacksOpen(const Slot& slot) {
    const uint32_t parent = slot.extras->parent;
    // The parent index must be tested first, since it is kNoSlot outside a sequence. Such a tween
    // may change its callbacks even after it has started. Inside one, replacing a std::function
    // while it runs would destroy the closure being executed.
    if (parent != kNoSlot && (slot.system->State(parent).flags & kStarted)) {
        Log("tween callback ignored: the tween's sequence is already playing");
        return false;
    }
    return true;
}

}  // namespace

Tween& Tween::SetDelay(float seconds) {
    Slot slot = Find(*this);
    if (!slot || !Retimable(slot, "delay")) return *this;
    // Written as a negated comparison so that NaN, which fails every ordered comparison, is
    // refused too; isfinite then catches infinity.
    if (!(seconds >= 0) || !std::isfinite(seconds)) {
        Log("tween delay " + std::to_string(seconds) + " refused: it must be 0 or more seconds");
        return *this;
    }
    slot.state->delay = seconds;
    return *this;
}

Tween& Tween::SetEase(Ease ease) { return SetEase(ease, DefaultShape(ease)); }

Tween& Tween::SetEase(Ease ease, EaseShape shape) {
    Slot slot = Find(*this);
    if (!slot) return *this;
    // The ease is made valid before the shape is checked, because the next block uses it for its
    // name and its default shape. A shape given with an invalid ease is dropped along with it. No
    // started check is made here, so the curve can be changed in mid-play.
    if (ease >= Ease::Count) {
        Log("ease " + std::to_string(static_cast<int>(ease)) + " is not an ease; using " + EaseName(kDefaultEase));
        ease = kDefaultEase;
        shape = DefaultShape(ease);
    }
    if (!std::isfinite(shape.overshoot) || !std::isfinite(shape.period)) {
        Log(std::string("ease shape of ") + EaseName(ease) + " is not finite; using its default shape");
        shape = DefaultShape(ease);
    }
    slot.state->ease = ease;
    slot.state->shape = shape;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopKind kind) {
    Slot slot = Find(*this);
    if (!slot || !Retimable(slot, "loops")) return *this;
    // With kEndless at -1, the values -1 and 1 pass while 0 and -2 are refused.
    if (loops == 0 || loops < kEndless) {
        Log("tween loops " + std::to_string(loops) + " refused: give 1 or more, or kEndless (-1)");
        return *this;
    }
    if (kind > LoopKind::Incremental) {
        Log("tween loop kind " + std::to_string(static_cast<int>(kind)) + " is not a loop kind; using restart");
        kind = LoopKind::Restart;
    }
    // Sequence playback tells only yoyo from the other kinds, so storing restart makes the setting
    // match what will be played.
    if (kind == LoopKind::Incremental && slot.state->kind == TweenKind::Sequence) {
        Log("a sequence cannot loop incrementally; it restarts each loop");
        kind = LoopKind::Restart;
    }
    slot.state->loops = loops;
    slot.state->loopKind = kind;
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    Slot slot = Find(*this);
    if (!slot || !Retimable(slot, "speed basis")) return *this;
    // Neither kind has a distance between a start and an end value from which a duration could be
    // worked out.
    if (slot.state->kind == TweenKind::Call || slot.state->kind == TweenKind::Sequence) {
        Log("only a tween of a value can be speed-based, not a delayed call or a sequence");
        return *this;
    }
    // A speed-based tween is refused as a sequence step, and the check above stops a step from
    // becoming one later, so step lengths are known when they are laid out.
    SetFlag(slot.state->flags, kSpeedBased, speedBased);
    return *this;
}

Tween& Tween::SetRealTime(bool realTime) {
    Slot slot = Find(*this);
    if (!slot) return *this;
    // Not a timing setting in the sense of Retimable: it can be switched while the tween plays or
    // sits in a sequence.
    SetFlag(slot.state->flags, kRealTime, realTime);
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    Slot slot = Find(*this);
    if (!slot) return *this;
    if (slot.state->flags & kStarted) {
        Log("tween relative setting ignored: the tween has already started");
        return *this;
    }
    SetFlag(slot.state->flags, kRelative, relative);
    return *this;
}

Tween& Tween::SetTarget(const Object& target) {
    Slot slot = Find(*this);
    if (!slot) return *this;
    slot.state->key = target.Id();
    // The flag records that the object the tween is found by differs from the one it lives by;
    // pointing the target back at the latter clears it.
    SetFlag(slot.state->flags, kSeparateKey, slot.state->key != slot.state->life);
    return *this;
}

Tween& Tween::SetOwner(const Object& owner) {
    Slot slot = Find(*this);
    if (!slot) return *this;
    const TweenKind kind = slot.state->kind;
    if (kind != TweenKind::Call && kind != TweenKind::Sequence) {
        Log("tween owner ignored: a tween already lives as long as the object it changes");
        return *this;
    }
    slot.state->life = owner.Id();
    if (slot.state->key != slot.state->life) slot.state->flags |= kSeparateKey;
    return *this;
}

Tween& Tween::OnStart(std::function<void()> call) {
    Slot slot = Find(*this);
    // One start callback is held, so a second call replaces the first.
    if (slot && CallbacksOpen(slot)) slot.extras->onStart = std::move(call);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> call) {
    Slot slot = Find(*this);
    if (slot && CallbacksOpen(slot)) slot.extras->onComplete = std::move(call);
    return *this;
}

Tween& Tween::Pause() {
    if (Slot slot = Find(*this)) slot.state->flags |= kPaused;
    return *this;
}

Tween& Tween::Play() {
    if (Slot slot = Find(*this)) SetFlag(slot.state->flags, kPaused, false);
    return *this;
}

void Tween::Kill(bool complete) {
    if (Slot slot = Find(*this)) slot.system->Kill(slot.index, complete);
}

bool Tween::IsActive() const { return static_cast<bool>(Find(*this)); }

bool Tween::IsPlaying() const {
    const Slot slot = Find(*this);
    // A tween still waiting out its delay counts as playing; only the pause flag matters here.
    return slot && !(slot.state->flags & kPaused);
}

bool Tween::HasStarted() const {
    const Slot slot = Find(*this);
    return slot && (slot.state->flags & kStarted);
}

float Tween::Duration() const {
    const Slot slot = Find(*this);
    if (!slot) return 0;
    // A sequence's length comes from its timeline and grows as steps are added: a 2 s tween and a
    // 1 s interval give 3. Its own delay and loops are not included.
    if (slot.state->kind == TweenKind::Sequence) return static_cast<float>(slot.extras->length);
    // Until the start this field still holds a speed, so returning it would pass off 5 units per
    // second as 5 seconds.
    if ((slot.state->flags & kSpeedBased) && !(slot.state->flags & kStarted)) return 0;
    return slot.state->duration;
}

}  // namespace sb
