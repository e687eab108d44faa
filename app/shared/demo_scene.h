#pragma once

#include "platform/scene/scene.h"

/// A small scene that shows the engine at work: a beacon that pulses on a timed call, and a tap
/// that slows time for a moment. It is what the runner plays until the game scene exists.
void BuildDemoScene(sb::Scene& scene);
