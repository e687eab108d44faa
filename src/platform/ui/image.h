#pragma once

#include <cstdint>

#include "platform/ui/graphic.h"
#include "platform/ui/sprite.h"

namespace sb {

/// How an image shows its sprite: whole, or filled in part by its fill amount.
enum class ImageType : uint8_t { Simple, Filled };
/// Which way a filled image grows as its fill amount rises.
enum class FillMethod : uint8_t { Horizontal, Vertical, Radial360 };

/// A sprite (or a plain colour without one) drawn over the image's rectangle.
class Image : public ComponentOf<Image, Graphic> {
public:
    Sprite sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// The edge the fill starts from: 0 left (horizontal), bottom (vertical) or bottom (radial);
    /// 1 right, top or right; radial also takes 2 top and 3 left.
    int fillOrigin = 0;
    /// Radial fills turn clockwise unless told otherwise.
    bool fillClockwise = true;

    float FillAmount() const { return fillAmount_; }
    /// Clamped to 0..1 (a bar lowered past empty stays empty); a value that is no number is refused
    /// with a log line.
    void SetFillAmount(float amount);

private:
    float fillAmount_ = 1;
};

}  // namespace sb
