#pragma once

#include "platform/scene/scene.h"
#include "services/audio_controller.h"

/// The game's audio controller, in `scene`: an object "AudioController" with one child object per
/// source, named as the controller's field ("footstep", ..., "musicBG"), and the clip lists filled
/// with the game's sounds. The music loops and starts by itself. In a reloaded scene this is the
/// copy that removes itself; AudioController::Instance() stays the first one.
AudioController& BuildAudioController(sb::Scene& scene);
