#pragma once

// The one list of calls a platform provides. Each is defined once per platform, in
// backend/headless, backend/desktop and backend/web; CMake links exactly one of them into each
// program, so no engine module ever asks which platform it runs on, and the game never knows.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace sb {

class AnalyticsSink;
class PrefsStorage;
class World;
struct HapticRequest;

/// The drawing surface in pixels.
struct SurfaceSize {
    int width = 0;
    int height = 0;
};

/// What a program tells its platform when it starts.
struct PlatformStart {
    /// The surface until the platform knows better: the headless runner's screen, the desktop
    /// window's first size. The web build's canvas has a size of its own.
    SurfaceSize surface{1080, 1920};
    /// The CSS selector of the page's canvas, which the web build listens to for touches.
    const char* canvas = "#canvas";
};

/// Gets the platform ready: the surface size reaches Screen, the platform's haptics are plugged
/// into RequestHaptic, input is listened for, and sound starts on the first gesture where a page
/// needs one. False, with a log line, when the platform cannot be played (the web page has no such
/// canvas); what could be set up stays set up.
bool StartPlatform(const PlatformStart& start = {});
/// Lets go of what StartPlatform took: a held pointer is released, haptics go back to nothing.
void StopPlatform();

/// Before each frame: what the player did since the last one reaches world.Input(). Headless runs
/// press the scripted taps due on the frame; the browser has delivered its events already.
void PollPlatformInput(World& world);
/// Runs frames of `world` while `keepGoing` says so (asked before each frame): input, then
/// World::Tick with the frame's real time. Headless frames are a fixed 1/60 s; the desktop sleeps
/// out the rest of a frame for the clock's target frame rate; the browser calls each frame from
/// its animation frame and never waits. The first frame after a scene load does not count the
/// time the load took. On the web the call returns at once and the browser runs the frames from
/// then on, so `world` and `keepGoing` must outlive the call there.
void RunFrameLoop(World& world, std::function<bool()> keepGoing);
/// Seconds since StartPlatform on the platform's own clock (headless: the frames run, at 1/60 s).
double PlatformSeconds();
/// The drawing surface now: the start size (headless, and the desktop until it has a window), or
/// the canvas's drawing buffer on the web.
SurfaceSize PlatformSurfaceSize();

/// Where this platform keeps the preferences: memory headless, the file in PlatformDataFolder()
/// on the desktop, the browser's local storage on the web.
std::unique_ptr<PrefsStorage> MakePlatformStorage();
/// Where analytics events go besides memory: nowhere headless, analytics.jsonl in the data folder
/// on the desktop, the browser's console on the web.
std::unique_ptr<AnalyticsSink> MakePlatformAnalyticsSink();
/// Plays one haptic request on the device (StartPlatform plugs it into RequestHaptic): the page's
/// vibration and a controller's rumble on the web, nothing elsewhere.
void PlatformVibrate(const HapticRequest& request);
/// Lets the first gesture (and every later one) start sound that a page holds back until the
/// player touches it. Nothing where sound plays at once.
void ResumeAudioOnGestures();
/// The folder where the platform keeps what it writes for the player, if it has one: the desktop's
/// $XDG_DATA_HOME/stillblade (else ~/.local/share/stillblade); none headless or on the web.
std::optional<std::filesystem::path> PlatformDataFolder();

}  // namespace sb
