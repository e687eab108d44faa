#pragma once

#include "platform/backend/shared/tap_script.h"

namespace sb {

/// The taps the headless platform's input plays from its next frame on, counted by the world's
/// frames (frame 1 is the first); StopPlatform forgets them.
void UseHeadlessTaps(TapScript taps);

}  // namespace sb
