#pragma once

#include <functional>

#include "platform/tween/tween.h"

namespace sb {

/// A timeline of tweens, waits and calls that plays as one tween: it can be delayed, looped (restart
/// or yoyo) and killed as a whole. A tween put into a sequence is driven by it, starts (and reads its
/// start values) when the sequence reaches it, and can no longer be retimed. Steps are added before
/// the sequence starts. Killed with completing from inside one of its own calls (or its steps'),
/// it runs each call after that one once, on its way to the end, and then its completion.
class Sequence : public Tween {
public:
    Sequence() = default;

    /// Adds the tween after everything added so far.
    Sequence& Append(Tween tween);
    /// Adds the tween at the same time as the one added last.
    Sequence& Join(Tween tween);
    /// Adds the tween at `seconds` from the start of the sequence.
    Sequence& Insert(float seconds, Tween tween);
    /// Adds a wait after everything added so far.
    Sequence& AppendInterval(float seconds);
    /// Adds a call after everything added so far. A call runs whenever playback passes its time
    /// (reaching it within 1e-5 s, as every wait does), backward through a yoyo loop too.
    Sequence& AppendCallback(std::function<void()> call);
    Sequence& InsertCallback(float seconds, std::function<void()> call);

    // The settings of a tween, returning the sequence so that building can go on.
    Sequence& SetDelay(float seconds) {
        Tween::SetDelay(seconds);
        return *this;
    }
    Sequence& SetLoops(int loops, LoopKind kind = LoopKind::Restart) {
        Tween::SetLoops(loops, kind);
        return *this;
    }
    Sequence& SetRealTime(bool realTime = true) {
        Tween::SetRealTime(realTime);
        return *this;
    }
    Sequence& SetTarget(const Object& target) {
        Tween::SetTarget(target);
        return *this;
    }
    Sequence& SetOwner(const Object& owner) {
        Tween::SetOwner(owner);
        return *this;
    }
    Sequence& OnStart(std::function<void()> call) {
        Tween::OnStart(std::move(call));
        return *this;
    }
    Sequence& OnComplete(std::function<void()> call) {
        Tween::OnComplete(std::move(call));
        return *this;
    }

private:
    friend class TweenSystem;
    Sequence(uint32_t index, uint64_t serial) : Tween(index, serial) {}
};

}  // namespace sb
