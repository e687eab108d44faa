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
    /// The desktop window's title.
    const char* title = "Stillblade";
};

/// Gets the platform ready: the surface size reaches Screen, the platform's haptics are plugged
/// into RequestHaptic, input is listened for, and sound starts on the first gesture where a page
/// needs one. The desktop opens its window here. False, with a log line, when the platform cannot
/// be played (the web page has no such canvas, the desktop has no display); what could be set up
/// stays set up.
bool StartPlatform(const PlatformStart& start = {});
/// Lets go of what StartPlatform took: a held pointer is released, haptics go back to nothing.
void StopPlatform();

/// Before each frame: what the player did since the last one reaches world.Input(). Headless runs
/// press the scripted taps due on the frame; the desktop pumps its window's events (and plays
/// scripted taps where it was given some); the browser has delivered its events already.
void PollPlatformInput(World& world);
/// True once the player asked to leave: the desktop window was closed or Escape pressed. Never
/// headless or on the web, where the run or the page decides.
bool PlatformWantsToQuit();
/// Runs frames of `world` while `keepGoing` says so (asked before each frame): input, then
/// World::Tick with the frame's real time, then the frame is drawn where there is a drawing
/// context (BeginPlatformFrame). Headless frames are a fixed 1/60 s; the desktop sleeps
/// out the rest of a frame for the clock's target frame rate; the browser calls each frame from
/// its animation frame and never waits. The first frame after a scene load does not count the
/// time the load took. On the web the call returns at once and the browser runs the frames from
/// then on, so `world` and `keepGoing` must outlive the call there.
void RunFrameLoop(World& world, std::function<bool()> keepGoing);
/// Seconds since StartPlatform on the platform's own clock (headless: the frames run, at 1/60 s).
double PlatformSeconds();
/// The drawing surface now, in pixels: the start size headless, the window's framebuffer on the
/// desktop (its size times the display's pixel ratio), the canvas's drawing buffer on the web.
SurfaceSize PlatformSurfaceSize();

/// Whether frames can be drawn: the desktop window's OpenGL ES 3 context, the page's WebGL2 one.
/// Headless runs have none; they draw only offscreen, into the runner's screenshots.
bool PlatformHasDrawingContext();
/// Starts drawing a frame: the context is made current with the surface's framebuffer bound, and
/// the surface's size (PlatformSurfaceSize) is that of this frame. False where nothing can be drawn.
bool BeginPlatformFrame();
/// Shows what was drawn since BeginPlatformFrame: the window's buffers are swapped; the browser
/// shows the canvas by itself once the frame returns.
void EndPlatformFrame();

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
