// The run state put back around a fixture. As a fixture's first member it is made before the
// fixture's world and goes after it, so the test starts as a new process would and whatever the
// world's teardown leaves behind is put back too.
#pragma once

#include "platform/run/engine_run.h"

/// For the engine's fixtures.
struct FreshEngineRun {
    FreshEngineRun() { sb::ResetEngineRun(); }
    ~FreshEngineRun() { sb::ResetEngineRun(); }
    FreshEngineRun(const FreshEngineRun&) = delete;
};
