/*
 * Keeps an image's stored fill amount a number from 0 to 1.
 */
#include "platform/ui/image.h"

#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/scene/scene_object.h"

namespace sb {

void Image::SetFillAmount(float amount) {
    // Tested before the clamp, which need not catch NaN.
    if (std::isnan(amount)) {
        Log("image on " + Owner().Name() + ": fill amount is not a number; kept at " + std::to_string(fillAmount_));
        return;
    }
    fillAmount_ = Clamp01(amount);
}

}  // namespace sb
