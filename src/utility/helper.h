#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/core/geometry.h"
#include "platform/core/random.h"
#include "platform/core/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/routine.h"
#include "platform/ui/ui_rect.h"

namespace Ozmir::Common {

/// Small shared routines. None keeps state between calls; none logs. Where an input leaves the
/// sum without a meaning (an empty range, an empty list) the result is a defined value, given
/// below, never a division by zero, a read out of range or a NaN made here.
struct Helper {
    /// Shuffles `lists` in place from index `startFrom` on, each order equally likely (from the
    /// process-wide random source); the elements before it stay. A start at or past the end, or an
    /// empty list, leaves it as it is; a negative start is taken as 0.
    template <class T>
    static void Reshuffle(std::vector<T>& lists, int startFrom = 0);

    /// Calls `callback` once after `delay` seconds of game time, as a routine of `go`: it is
    /// dropped without a call if `go`'s object is deactivated or `go` is destroyed first.
    static void Wait(sb::Component& go, float delay, std::function<void()> callback);
    /// The routine Wait starts, not started: whoever starts it owns it.
    static sb::Routine WaitCall(float delay, std::function<void()> callback);

    /// The first point of `list` nearest `position`, among those less than 1000 units away;
    /// (0, 0, 0) when none is (an empty list included).
    static sb::Vec3 GetClosesPoint(const std::vector<sb::Vec3>& list, sb::Vec3 position);

    /// `src` kept inside a clamp rectangle whose corner is at the origin (the screen's): x and y
    /// clamped to [clampRect.x, clampRect.width] and [clampRect.y, clampRect.height], the width
    /// the smaller of src.width and clampRect.width − src.x (the unclamped x), the height likewise.
    /// A rectangle larger than its bounds gives a defined value: a range whose low end is above its
    /// high end clamps to the low end, and a width or height that would be negative (src starts
    /// past the bounds) is 0.
    static sb::Rect ClampRect(sb::Rect src, sb::Rect clampRect);

    /// The element's rectangle in screen pixels, taking its world position as its centre.
    static sb::Rect RectTransformToScreenSpace(const sb::UiRect& rectTransform);

    /// The counter-clockwise angle in degrees (0 to 360) from straight up to the direction from
    /// `from` to `to`, as the z of the shortest turn of up onto it: right 270, left 90. From a
    /// point to itself, 0.
    static float CalculateAngle(sb::Vec3 from, sb::Vec3 to);

    /// `value` carried from the range [from1, to1] onto [from2, to2], not clamped. An empty source
    /// range (from1 == to1) gives from2.
    static float Remap(float value, float from1, float to1, float from2, float to2);
};

template <class T>
void Helper::Reshuffle(std::vector<T>& lists, int startFrom) {
    const int count = static_cast<int>(lists.size());
    for (int i = startFrom < 0 ? 0 : startFrom; i < count; ++i) {
        const int j = sb::GlobalRandom().Range(i, count);  // i to count − 1, both included
        using std::swap;
        swap(lists[static_cast<size_t>(i)], lists[static_cast<size_t>(j)]);
    }
}

}  // namespace Ozmir::Common
