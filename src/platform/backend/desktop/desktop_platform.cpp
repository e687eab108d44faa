// The desktop's side of the platform calls: a GLFW window with an OpenGL ES 3 context, its mouse
// and keys, the paced loop, and the files in the user's data folder.
#include "platform/backend/platform.h"

#include <GLES3/gl3.h>

#include "platform/backend/desktop/data_folder.h"
#include "platform/backend/desktop/desktop_analytics.h"
#include "platform/backend/desktop/desktop_platform.h"
#include "platform/backend/desktop/desktop_storage.h"
#include "platform/backend/desktop/desktop_window.h"
#include "platform/backend/desktop/frame_pacer.h"
#include "platform/backend/desktop/frame_probe.h"
#include "platform/backend/desktop/paced_frames.h"
#include "platform/backend/desktop/quiet_sound_libraries.h"
#include "platform/backend/desktop/window_mouse.h"
#include "platform/backend/shared/frame_drawing.h"
#include "platform/backend/shared/tap_feed.h"
#include "platform/camera/screen.h"
#include "platform/scene/world.h"
#include "platform/services/haptics_device.h"

namespace sb {

namespace {

// What the platform calls share between StartPlatform and StopPlatform. The surface is the size
// asked for at the start and answers for the window while none is open; startedAt is the zero of
// PlatformSeconds.
struct Desktop {
    SurfaceSize surface{1080, 1920};
    double startedAt = 0;
    TapFeed taps;
    std::optional<FrameProbe> probe;
};

Desktop& State() {
    static Desktop desktop;
    return desktop;
}

Vec2 SurfaceVec(SurfaceSize size) { return {static_cast<float>(size.width), static_cast<float>(size.height)}; }

void DrawWindowFrame(World& world) {
    if (!BeginPlatformFrame()) return;
    const SurfaceSize size = PlatformSurfaceSize();
    DrawWorldFrame(world, size);
    // The pixels are read after the world is drawn and before EndPlatformFrame swaps, because the
    // back buffer's contents are undefined after a swap. The frame number must match exactly, so a
    // probe for a frame that falls while the window is minimised writes no file.
    if (State().probe && State().probe->frame == world.FrameCount()) State().probe->Write(size);
    EndPlatformFrame();
}

}  // namespace

// The feed is given the surface size as it is at this call: the framebuffer's with a window open,
// otherwise the size asked for. A later resize is not passed on to it.
void UseDesktopTaps(TapScript taps) { State().taps = TapFeed(std::move(taps), SurfaceVec(PlatformSurfaceSize())); }

bool StartPlatform(const PlatformStart& start) {
    State().surface = start.surface;
    State().startedAt = FramePacer::SteadyTime().Now();
    State().probe = FrameProbe::FromEnvironment();
    QuietSoundLibraries();
    // This holds the size asked for until the window opens; DesktopWindow::Open then replaces it
    // with the real framebuffer size, which is larger on a high-density display.
    Screen::SetSize(start.surface.width, start.surface.height);
    SetHapticDevice(&PlatformVibrate);
    ResumeAudioOnGestures();
    return DesktopWindow::Open(start.surface, start.title ? start.title : "Stillblade");
}

// The held pointer is let go and the world told of the lost focus first, then the scripted taps
// are dropped, so no press outlives the window.
void StopPlatform() {
    WindowMouse::FocusLost();
    State().taps = TapFeed({}, SurfaceVec(State().surface));
    SetHapticDevice(nullptr);
    DesktopWindow::Close();
}

// Window events come first and scripted taps second, both ahead of the tick that RunPacedFrames
// makes next, so that frame already sees them.
void PollPlatformInput(World& world) {
    DesktopWindow::PollEvents();
    State().taps.Feed(world);
}

bool PlatformWantsToQuit() { return DesktopWindow::WantsToClose(); }

void RunFrameLoop(World& world, std::function<bool()> keepGoing) {
    FramePacer pacer;
    RunPacedFrames(world, keepGoing, pacer, DrawWindowFrame);
}

// SteadyTime counts from its own first use, so the start time is subtracted to count from
// StartPlatform.
double PlatformSeconds() { return FramePacer::SteadyTime().Now() - State().startedAt; }

SurfaceSize PlatformSurfaceSize() {
    if (!DesktopWindow::IsOpen()) return State().surface;
    return DesktopWindow::FramebufferSize();
}

bool PlatformHasDrawingContext() { return DesktopWindow::IsOpen(); }

bool BeginPlatformFrame() {
    if (!DesktopWindow::IsOpen()) return false;
    const SurfaceSize size = DesktopWindow::FramebufferSize();
    if (size.width <= 0 || size.height <= 0) return false;  // minimised: nothing to draw into
    DesktopWindow::MakeCurrent();
    // Offscreen drawing can leave another framebuffer bound; 0 is the window's own.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

void EndPlatformFrame() { DesktopWindow::SwapBuffers(); }

std::unique_ptr<PrefsStorage> MakePlatformStorage() { return MakeDesktopStorage(); }

std::unique_ptr<AnalyticsSink> MakePlatformAnalyticsSink() { return MakeDesktopAnalyticsSink(); }

// A desktop window has no haptic hardware to speak of; the request is only recorded.
void PlatformVibrate(const HapticRequest&) {}

// OpenAL Soft plays as soon as its device is open.
void ResumeAudioOnGestures() {}

std::optional<std::filesystem::path> PlatformDataFolder() { return UserDataFolder(); }

}  // namespace sb
