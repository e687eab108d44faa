#pragma once

// Tweens of UI values, made on the tween layer with the UI component as their target: KillTweens on
// the group or graphic finds them, and killing the object's transform tweens leaves them running.
// They take SetDelay, SetRealTime, SetEase, OnComplete and the rest like any tween.

#include "platform/tween/tween.h"

namespace sb {

class CanvasGroup;
class Graphic;
class Image;

/// A group's opacity to `alpha` (clamped to 0..1).
Tween FadeTo(CanvasGroup& group, float alpha, float duration);
/// A graphic's colour alpha (an image's or a label's) to `alpha` (clamped to 0..1); the colour
/// itself stays.
Tween FadeTo(Graphic& graphic, float alpha, float duration);
/// An image's fill amount to `amount` (clamped to 0..1).
Tween FillTo(Image& image, float amount, float duration);

}  // namespace sb
