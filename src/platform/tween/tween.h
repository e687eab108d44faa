#pragma once

#include <cstdint>
#include <functional>

#include "platform/tween/ease.h"

namespace sb {

class Object;

/// What a looping tween does at the end of each cycle: start over, play back, or carry on from
/// where the cycle ended by the same change again.
enum class LoopKind : uint8_t { Restart, Yoyo, Incremental };

/// Loop count of a tween that repeats without end.
inline constexpr int kEndless = -1;

/// A handle to a tween, a sequence or a delayed call of the tween layer. It is a plain value: it
/// reads as inactive once what it names has finished or been killed, and every call on an inactive
/// or empty handle does nothing. The settings take effect at the tween's first update, so they can
/// be chained right after it is made; the timing ones are refused once it has started.
class Tween {
public:
    Tween() = default;

    /// Waits this long (in the tween's own time) before it starts and reads its start values.
    Tween& SetDelay(float seconds);
    /// The curve of each cycle, with the ease's own default shape or the one given.
    Tween& SetEase(Ease ease);
    Tween& SetEase(Ease ease, EaseShape shape);
    /// Plays `loops` cycles (kEndless: without end).
    Tween& SetLoops(int loops, LoopKind kind = LoopKind::Restart);
    /// The duration the tween was made with is a speed in units (or degrees) per second; the duration
    /// follows from the distance between the start and end values when the tween starts.
    Tween& SetSpeedBased(bool speedBased = true);
    /// Runs on real time: the engine's time scale does not stretch it (the tween speed still does).
    Tween& SetRealTime(bool realTime = true);
    /// The end value is an amount added to the start value, not a value to reach.
    Tween& SetRelative(bool relative = true);
    /// The object that kill-by-target finds it by (a tween of a transform is found by the
    /// transform unless told otherwise). If that object is destroyed the tween is killed.
    Tween& SetTarget(const Object& target);
    /// Ties a delayed call or a sequence to an object: once the object is destroyed it is killed
    /// without running. Kill-by-target does not find it by its owner.
    Tween& SetOwner(const Object& owner);
    /// Runs when the tween starts, after its delay, once its start values have been read.
    Tween& OnStart(std::function<void()> call);
    /// Runs when the tween ends on its end value; never when it is killed without completing.
    Tween& OnComplete(std::function<void()> call);

    Tween& Pause();
    Tween& Play();
    /// Ends the tween now. With `complete` it first jumps to its end value (the end of the current
    /// cycle when endless) and runs its completion. Safe from inside any callback.
    void Kill(bool complete = false);

    /// Made and neither finished nor killed.
    bool IsActive() const;
    /// Active and not paused.
    bool IsPlaying() const;
    /// Past its delay: its start values have been read.
    bool HasStarted() const;
    /// Seconds of one cycle (for a speed-based tween, known once it has started); 0 when inactive.
    float Duration() const;

    bool operator==(const Tween&) const = default;

protected:
    friend class TweenSystem;
    Tween(uint32_t index, uint64_t serial) : index_(index), serial_(serial) {}
    uint32_t index_ = 0;
    uint64_t serial_ = 0;  // 0 names nothing
};

}  // namespace sb
