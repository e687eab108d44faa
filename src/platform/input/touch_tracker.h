#pragma once

#include <climits>
#include <optional>
#include <span>

#include "platform/core/vec.h"

namespace sb {

class Pointer;

/// Picks the finger that is the primary pointer and passes only that one on. The first finger
/// down becomes primary; fingers that land while it is down are ignored for good, so when the
/// primary lifts the pointer is up until a new finger lands, even if others are still down.
/// Positions are pointer pixels (origin bottom left).
class TouchTracker {
public:
    /// The browser's mouse shares the tracker as a finger of its own: whichever comes first leads.
    static constexpr long kMouseFinger = LONG_MIN;

    void Down(long finger, Vec2 at, Pointer& pointer);
    void Move(long finger, Vec2 at, Pointer& pointer);
    void Up(long finger, Vec2 at, Pointer& pointer);
    /// The system took the finger away (a call, a gesture): the pointer is released where it was.
    void Cancel(long finger, Pointer& pointer);
    /// Releases the primary, whichever finger it is (the window lost focus).
    void CancelAll(Pointer& pointer);
    /// Releases the primary finger when it is not among `fingersDown`: its end was lost on the way.
    /// A primary mouse stays.
    void ForgetUnlessDown(std::span<const long> fingersDown, Pointer& pointer);

    std::optional<long> Primary() const { return primary_; }

private:
    std::optional<long> primary_;
    Vec2 last_{};
};

}  // namespace sb
