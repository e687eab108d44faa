/*
 * Restores process-wide engine state by calling the setter or reset of each module in turn, and
 * keeps none of its own.
 */
#include "platform/run/engine_run.h"

#include "platform/audio/sound_played.h"
#include "platform/camera/screen.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/physics/layers.h"
#include "platform/prefs/prefs.h"
#include "platform/services/analytics.h"
#include "platform/services/haptics.h"
#include "platform/tween/tween_speed.h"

namespace sb {

void ResetEngineRun() {
    // The listeners go first, so that nobody hears the values being put back.
    SetLogListener({});
    SetTweenSpeedListener({});
    SetSoundPlayedListener({});
    SetHapticListener({});
    SetAnalyticsListener({});

    // Without a new seed, the next run's draws would carry on from where the last run left the
    // shared generator.
    GlobalRandom().Seed(1);
    SetTweenSpeed(1);
    Screen::SetSize(Screen::kStartWidth, Screen::kStartHeight);
    // Starts at 1 because layer 0 gets its name from the statement after the loop.
    for (int layer = 1; layer < Layers::kCount; ++layer) Layers::SetName(layer, "");
    Layers::SetName(0, "Default");
    Layers::ResetTouches();
    UsePrefs(nullptr);
    ResetAnalytics();
    ClearHapticRecord();
}

}  // namespace sb
