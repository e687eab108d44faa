#pragma once

#include "platform/ui/ui_rect.h"

/// Insets of a UI element's corners from its anchors' edges, positive inwards; each sets one
/// coordinate of one corner offset, keeps the other, and returns the element for chaining.
struct RectTransformExtensions {
    /// offsetMin.x = x
    static sb::UiRect& Left(sb::UiRect& rt, float x);
    /// offsetMax.x = −x
    static sb::UiRect& Right(sb::UiRect& rt, float x);
    /// offsetMin.y = y
    static sb::UiRect& Bottom(sb::UiRect& rt, float y);
    /// offsetMax.y = −y
    static sb::UiRect& Top(sb::UiRect& rt, float y);
};
