/*
 * Keeps a single GLFW window and turns its events into pointer touches, focus changes and a
 * request to quit. Open creates the window and registers the callbacks, and PollEvents makes GLFW
 * deliver what has happened since. The callbacks are plain functions, so the window pointer and
 * the quit flag live in function statics they can reach. While no window is open, the other calls
 * do nothing or return a default.
 */
#include "platform/backend/desktop/desktop_window.h"

#include <climits>
#include <string>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "platform/backend/desktop/window_mouse.h"
#include "platform/backend/shared/pointer_feed.h"
#include "platform/camera/screen.h"
#include "platform/core/log.h"
#include "platform/scene/world.h"

namespace sb {

namespace {

// The space bar is a finger of its own, so a held mouse and the key never fight over the pointer.
constexpr long kSpaceBarFinger = LONG_MIN + 1;

// Null means closed, and the public calls test for it. The reference lets Open and Close assign
// the pointer.
GLFWwindow*& Window() {
    static GLFWwindow* window = nullptr;
    return window;
}

// Escape's own flag, kept beside GLFW's close flag; WantsToClose accepts either. Open clears it,
// so a window opened again does not ask to quit at once.
bool& CloseAsked() {
    static bool asked = false;
    return asked;
}

Vec2 Cursor(GLFWwindow* window) {
    double x = 0, y = 0;
    glfwGetCursorPos(window, &x, &y);
    return {static_cast<float>(x), static_cast<float>(y)};
}

// The mouse maps window units to framebuffer pixels; the two differ on a high-density display.
void UpdateScale(GLFWwindow* window) {
    int width = 0, height = 0, fbWidth = 0, fbHeight = 0;
    glfwGetWindowSize(window, &width, &height);
    glfwGetFramebufferSize(window, &fbWidth, &fbHeight);
    if (width <= 0 || height <= 0 || fbWidth <= 0 || fbHeight <= 0) return;  // minimised
    // Both follow the same resize, because WindowMouse converts with the scale and
    // Screen::Height() together. A 540x960 window with a 1080x1920 framebuffer gives a scale of 2
    // by 2.
    Screen::SetSize(fbWidth, fbHeight);
    WindowMouse::SetFramebufferScale({static_cast<float>(fbWidth) / static_cast<float>(width),
                                      static_cast<float>(fbHeight) / static_cast<float>(height)});
}

void OnMouseButton(GLFWwindow* window, int button, int action, int) {
    if (button == GLFW_MOUSE_BUTTON_LEFT) WindowMouse::LeftButton(action == GLFW_PRESS, Cursor(window));
}

void OnCursor(GLFWwindow*, double x, double y) {
    WindowMouse::CursorMoved({static_cast<float>(x), static_cast<float>(y)});
}

void OnKey(GLFWwindow*, int key, int, int action, int) {
    // A repeat is not a press, so without this return a held space bar would reach the Up branch
    // below and lift its finger early.
    if (action == GLFW_REPEAT) return;
    if (key == GLFW_KEY_ESCAPE && action == GLFW_PRESS) CloseAsked() = true;
    if (key != GLFW_KEY_SPACE) return;
    // Screen already holds framebuffer pixels, so this point skips the mouse's scaling: 1080x1920
    // gives (540, 960).
    const Vec2 centre{Screen::Width() / 2.0f, Screen::Height() / 2.0f};
    if (action == GLFW_PRESS)
        PointerTouches().Down(kSpaceBarFinger, centre, FedPointer());
    else
        PointerTouches().Up(kSpaceBarFinger, centre, FedPointer());
}

void OnFocus(GLFWwindow*, int focused) {
    if (!focused) {
        WindowMouse::FocusLost();
    } else if (World::HasCurrent()) {
        World::Current().SetFocus(true);
    }
}

void OnFramebufferSize(GLFWwindow* window, int, int) { UpdateScale(window); }

void OnGlfwError(int, const char* description) { Log(std::string("desktop: ") + description); }

}  // namespace

bool DesktopWindow::Open(SurfaceSize size, const char* title) {
    // A second Open keeps the window there is and ignores the new size and title.
    if (Window()) return true;
    CloseAsked() = false;
    // Without this the library's own complaint would come first; ours says what happens next.
    glfwSetErrorCallback(nullptr);
    if (!glfwInit()) {
        Log("desktop: no display to open a window on");
        return false;
    }
    // GLFW reads the hints when it creates the window, so they have to be set before that call.
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    GLFWwindow* window = glfwCreateWindow(size.width, size.height, title, nullptr, nullptr);
    if (!window) {
        Log("desktop: the display has no OpenGL ES 3 window to give");
        // Window() is still null here, so Close would return early; GLFW has to be shut down on
        // this path itself.
        glfwTerminate();
        return false;
    }
    glfwSetErrorCallback(OnGlfwError);
    Window() = window;
    glfwMakeContextCurrent(window);
    glfwSwapInterval(0);  // the pacer keeps the rate; a blocking swap would add its own wait
    glfwSetMouseButtonCallback(window, OnMouseButton);
    glfwSetCursorPosCallback(window, OnCursor);
    glfwSetKeyCallback(window, OnKey);
    glfwSetWindowFocusCallback(window, OnFocus);
    glfwSetFramebufferSizeCallback(window, OnFramebufferSize);
    // The size callback reports changes only, so the first scale is set by hand.
    UpdateScale(window);
    return true;
}

void DesktopWindow::Close() {
    if (!Window()) return;
    glfwDestroyWindow(Window());
    Window() = nullptr;
    glfwTerminate();
}

bool DesktopWindow::IsOpen() { return Window() != nullptr; }

void DesktopWindow::PollEvents() {
    if (Window()) glfwPollEvents();
}

bool DesktopWindow::WantsToClose() { return Window() && (CloseAsked() || glfwWindowShouldClose(Window())); }

SurfaceSize DesktopWindow::FramebufferSize() {
    SurfaceSize size;
    if (Window()) glfwGetFramebufferSize(Window(), &size.width, &size.height);
    return size;
}

void DesktopWindow::MakeCurrent() {
    if (Window()) glfwMakeContextCurrent(Window());
}

void DesktopWindow::SwapBuffers() {
    if (Window()) glfwSwapBuffers(Window());
}

}  // namespace sb
