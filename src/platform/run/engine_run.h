#pragma once

namespace sb {

/// Puts every value the engine keeps for the whole process back to how a process starts, so that a
/// run made after it (the runner's, a test's) plays as the first run of a process would: the
/// random source seeded with 1, the tween speed 1, the layer table with only "Default" named and
/// every pair touching, the phone-sized screen, a fresh in-memory preference store, the analytics
/// SDKs and the haptic record as new, and no listener on the log, the tween speed, sounds, haptics
/// or analytics (the log echoes to standard error again). A log or sound capture in scope stays: it
/// ends with its scope. A game puts its own values back in a reset of its own that calls this one;
/// a process-wide value added to the engine joins it here, in the change that adds it.
void ResetEngineRun();

}  // namespace sb
