#pragma once

#include "platform/scene/scene.h"
#include "screens/fade.h"

/// The screen fade: an object "Fade" with a root canvas drawn above every other screen and a
/// full-screen black image that covers the screen until the fade uncovers it.
Ozmir::Scripts::Fade& BuildFade(sb::Scene& scene);
