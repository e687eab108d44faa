/*
 * Helpers for delayed calls, nearest points, rectangles, angles and range mapping. Wait builds its
 * routine through WaitCall and starts it on the given component; the others compute their result
 * directly from their arguments.
 */
#include "utility/helper.h"

#include <algorithm>
#include <cmath>

#include "platform/core/quat.h"
#include "platform/scene/transform.h"

namespace Ozmir::Common {

namespace {
// Takes its arguments by value: they live in the routine's frame for as long as it waits.
sb::Routine WaitThenCall(float delay, std::function<void()> callback) {
    co_await sb::WaitSeconds(delay);
    // Calling an empty std::function would throw, so an empty one just ends the wait.
    if (callback) callback();
}

// Clamped to [low, high]; a range turned the wrong way round clamps to its low end.
float ClampInto(float value, float low, float high) {
    // The negated test sends a NaN value to low as well.
    if (!(value > low)) return low;
    return std::min(value, std::max(low, high));
}
}  // namespace

void Helper::Wait(sb::Component& go, float delay, std::function<void()> callback) {
    go.StartRoutine(WaitCall(delay, std::move(callback)));
}

sb::Routine Helper::WaitCall(float delay, std::function<void()> callback) {
    return WaitThenCall(delay, std::move(callback));
}

sb::Vec3 Helper::GetClosesPoint(const std::vector<sb::Vec3>& list, sb::Vec3 position) {
    sb::Vec3 best{0, 0, 0};
    // The starting distance is also the search limit. The strict comparison below refuses a point
    // exactly 1000 away and keeps the earlier of two equally near ones.
    float bestDistance = 1000;
    for (const sb::Vec3& p : list) {
        const float d = sb::Length(p - position);
        if (d < bestDistance) {
            best = p;
            bestDistance = d;
        }
    }
    return best;
}

sb::Rect Helper::ClampRect(sb::Rect src, sb::Rect clampRect) {
    sb::Rect out;
    out.x = ClampInto(src.x, clampRect.x, clampRect.width);
    out.y = ClampInto(src.y, clampRect.y, clampRect.height);
    // With bounds 100 wide, src.x 80 and width 50 leave 20; src.x 120 would leave -20, which
    // becomes 0.
    out.width = std::max(0.0f, std::min(src.width, clampRect.width - src.x));
    out.height = std::max(0.0f, std::min(src.height, clampRect.height - src.y));
    return out;
}

sb::Rect Helper::RectTransformToScreenSpace(const sb::UiRect& rectTransform) {
    const sb::Transform& t = rectTransform.GetTransform();
    const sb::Vec3 scale = t.LossyScale();
    const sb::Vec2 rectSize = rectTransform.Size();
    const sb::Vec2 size{rectSize.x * scale.x, rectSize.y * scale.y};
    const sb::Vec3 at = t.Position();
    // Steps back half the size from the centre: centre (100, 50) and size 40 by 20 put the corner
    // at (80, 40).
    return {at.x - size.x * 0.5f, at.y - size.y * 0.5f, size.x, size.y};
}

float Helper::CalculateAngle(sb::Vec3 from, sb::Vec3 to) {
    return sb::Quat::FromToRotation(sb::Vec3::Up(), to - from).EulerAngles().z;
}

float Helper::Remap(float value, float from1, float to1, float from2, float to2) {
    const float span = to1 - from1;
    if (span == 0.0f) return from2;
    // Remap(5, 0, 10, 100, 200) gives 100 + 0.5 * 100 = 150.
    return from2 + (value - from1) / span * (to2 - from2);
}

}  // namespace Ozmir::Common
