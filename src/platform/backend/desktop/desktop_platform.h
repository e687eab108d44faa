#pragma once

#include "platform/backend/shared/tap_script.h"

namespace sb {

/// Taps the desktop's input plays from the world's next frame on, beside the mouse (a scripted
/// run); StopPlatform forgets them.
void UseDesktopTaps(TapScript taps);

}  // namespace sb
