// The desktop's side of the platform calls. The window (GLFW) and its drawing join this list later;
// until then the surface keeps the size the program started with.
#include "platform/backend/platform.h"

#include "platform/backend/desktop/data_folder.h"
#include "platform/backend/desktop/desktop_analytics.h"
#include "platform/backend/desktop/desktop_storage.h"
#include "platform/backend/desktop/frame_pacer.h"
#include "platform/backend/desktop/paced_frames.h"
#include "platform/backend/desktop/window_mouse.h"
#include "platform/camera/screen.h"
#include "platform/services/haptics_device.h"

namespace sb {

namespace {

struct Desktop {
    SurfaceSize surface{1080, 1920};
    double startedAt = 0;
};

Desktop& State() {
    static Desktop desktop;
    return desktop;
}

}  // namespace

bool StartPlatform(const PlatformStart& start) {
    State().surface = start.surface;
    State().startedAt = FramePacer::SteadyTime().Now();
    Screen::SetSize(start.surface.width, start.surface.height);
    SetHapticDevice(&PlatformVibrate);
    ResumeAudioOnGestures();
    return true;
}

void StopPlatform() {
    WindowMouse::FocusLost();
    SetHapticDevice(nullptr);
}

// The window's events will be pumped here; its mouse callbacks go through WindowMouse.
void PollPlatformInput(World&) {}

void RunFrameLoop(World& world, std::function<bool()> keepGoing) {
    FramePacer pacer;
    RunPacedFrames(world, keepGoing, pacer);
}

double PlatformSeconds() { return FramePacer::SteadyTime().Now() - State().startedAt; }

SurfaceSize PlatformSurfaceSize() { return State().surface; }

std::unique_ptr<PrefsStorage> MakePlatformStorage() { return MakeDesktopStorage(); }

std::unique_ptr<AnalyticsSink> MakePlatformAnalyticsSink() { return MakeDesktopAnalyticsSink(); }

// A desktop window has no haptic hardware to speak of; the request is only recorded.
void PlatformVibrate(const HapticRequest&) {}

// OpenAL Soft plays as soon as its device is open.
void ResumeAudioOnGestures() {}

std::optional<std::filesystem::path> PlatformDataFolder() { return UserDataFolder(); }

}  // namespace sb
