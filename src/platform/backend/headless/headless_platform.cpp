// The headless side of the platform calls: fixed frames of 1/60 s, scripted taps for input, a
// screen of the size asked for, and nothing kept or played outside the process.
#include "platform/backend/platform.h"

#include "platform/backend/headless/headless_platform.h"
#include "platform/backend/headless/runner.h"
#include "platform/camera/screen.h"
#include "platform/prefs/storage.h"
#include "platform/scene/world.h"
#include "platform/services/analytics_sink.h"
#include "platform/services/haptics_device.h"

namespace sb {

namespace {

struct Headless {
    SurfaceSize surface{1080, 1920};
    TapFeed taps;
    uint64_t frames = 0;
};

Headless& State() {
    static Headless headless;
    return headless;
}

Vec2 SurfaceVec(SurfaceSize size) { return {static_cast<float>(size.width), static_cast<float>(size.height)}; }

}  // namespace

void UseHeadlessTaps(TapScript taps) { State().taps = TapFeed(std::move(taps), SurfaceVec(State().surface)); }

bool StartPlatform(const PlatformStart& start) {
    State().surface = start.surface;
    State().frames = 0;
    Screen::SetSize(start.surface.width, start.surface.height);
    SetHapticDevice(&PlatformVibrate);
    ResumeAudioOnGestures();
    return true;
}

void StopPlatform() {
    State().taps = TapFeed({}, SurfaceVec(State().surface));
    SetHapticDevice(nullptr);
}

void PollPlatformInput(World& world) { State().taps.Feed(world); }

void RunFrameLoop(World& world, std::function<bool()> keepGoing) {
    while (keepGoing()) {
        PollPlatformInput(world);
        world.Tick(static_cast<float>(HeadlessRunner::kFrameSeconds));
        ++State().frames;
    }
}

// A headless run ends when its seconds are up.
bool PlatformWantsToQuit() { return false; }

double PlatformSeconds() { return static_cast<double>(State().frames) * HeadlessRunner::kFrameSeconds; }

SurfaceSize PlatformSurfaceSize() { return State().surface; }

// Headless frames are drawn only offscreen, into the runner's screenshots; the loop draws nothing.
bool PlatformHasDrawingContext() { return false; }
bool BeginPlatformFrame() { return false; }
void EndPlatformFrame() {}

// A headless run keeps its preferences in memory unless the runner is given a file.
std::unique_ptr<PrefsStorage> MakePlatformStorage() { return MakeMemoryStorage(); }

std::unique_ptr<AnalyticsSink> MakePlatformAnalyticsSink() { return MakeMemoryAnalyticsSink(); }

// Requests are recorded and printed as lines; there is nothing to play them on.
void PlatformVibrate(const HapticRequest&) {}

// Headless runs mix into a null device, which plays at once.
void ResumeAudioOnGestures() {}

// A headless run never writes into the player's folders.
std::optional<std::filesystem::path> PlatformDataFolder() { return std::nullopt; }

}  // namespace sb
