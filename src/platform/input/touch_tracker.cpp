/*
 * Lets one finger at a time drive the pointer. Down claims the lead, Move and Up act only for the
 * leader, and the cancelling methods all end in Up, so the lead and the pointer are let go
 * together.
 */
#include "platform/input/touch_tracker.h"

#include "platform/input/pointer.h"

namespace sb {

void TouchTracker::Down(long finger, Vec2 at, Pointer& pointer) {
    if (primary_) return;
    primary_ = finger;
    last_ = at;
    pointer.Press(at);
}

void TouchTracker::Move(long finger, Vec2 at, Pointer& pointer) {
    // An empty optional equals no finger, so moves with nothing down are dropped too.
    if (primary_ != finger) return;
    last_ = at;
    pointer.Move(at);
}

void TouchTracker::Up(long finger, Vec2 at, Pointer& pointer) {
    if (primary_ != finger) return;
    primary_.reset();
    last_ = at;
    pointer.Release(at);
}

void TouchTracker::Cancel(long finger, Pointer& pointer) {
    // A cancel brings no position, so the last known one is used.
    if (primary_ == finger) Up(finger, last_, pointer);
}

void TouchTracker::CancelAll(Pointer& pointer) {
    if (primary_) Up(*primary_, last_, pointer);
}

void TouchTracker::ForgetUnlessDown(std::span<const long> fingersDown, Pointer& pointer) {
    // The mouse is never in a list of touches: a held mouse button keeps the lead.
    if (!primary_ || *primary_ == kMouseFinger) return;
    // Still on the screen: the lead stays.
    for (long finger : fingersDown)
        if (finger == *primary_) return;
    CancelAll(pointer);
}

}  // namespace sb
