/*
 * Gives a process without a window something to draw into and reads the result back. Open checks
 * the size and runs Start, which brings up EGL, then the context, then the framebuffer, each step
 * needing the one before. The handles live in Egl, whose destructor is also the clean-up for a
 * start that stopped halfway. Afterwards a caller binds, draws and reads the pixels.
 */
#include "platform/backend/offscreen/offscreen_target.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/render/gl/gl.h"

namespace sb {

// Handles start at their null values and Start fills them in one by one, so the destructor can
// tell how far it came.
struct OffscreenTarget::Egl {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    GLuint framebuffer = 0;
    GLuint color = 0;
    GLuint depth = 0;

    ~Egl() {
        if (context != EGL_NO_CONTEXT) {
            // GL names belong to a context, so this one must be current for the deletes to reach
            // its own objects. Names still 0 are ignored by the delete calls.
            eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context);
            glDeleteFramebuffers(1, &framebuffer);
            glDeleteRenderbuffers(1, &color);
            glDeleteRenderbuffers(1, &depth);
            // Released first, because EGL puts off destroying a context for as long as it is
            // current.
            eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            eglDestroyContext(display, context);
        }
        // The display stays initialised: Mesa hands the same one to the next target of the process.
    }
};

namespace {

// Every step that can fail names itself, so a machine without Mesa's drivers says which.
bool Fail(std::string& error, const std::string& what) {
    error = "offscreen drawing cannot start: " + what;
    // eglGetError reports the latest EGL call on this thread and resets it, so it must be read
    // before any other EGL call. A step that failed without an EGL error, such as a missing
    // extension, gets no suffix.
    if (const EGLint code = eglGetError(); code != EGL_SUCCESS) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(code));
        error += std::string(" (EGL error 0x") + hex + ")";
    }
    return false;
}

bool Start(OffscreenTarget::Egl& egl, SurfaceSize size, std::string& error) {
    // Asked without a display, EGL lists its client extensions, or returns null if it cannot,
    // hence the null check before the search.
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!extensions || !std::strstr(extensions, "EGL_MESA_platform_surfaceless"))
        return Fail(error, "this EGL has no surfaceless platform (Mesa's libegl and libgl1-mesa-dri)");
    // EGL 1.5's core call: libglvnd exports it, where the extension's name is only a proc address.
    egl.display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (egl.display == EGL_NO_DISPLAY) return Fail(error, "no surfaceless display");
    if (!eglInitialize(egl.display, nullptr, nullptr)) return Fail(error, "the display does not initialise");
    // The bound API is state of the thread that eglCreateContext reads, so this comes before it.
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return Fail(error, "no OpenGL ES");

    const EGLint configWanted[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    // Stays 0 when the call below finds nothing or fails, which selects the context without a
    // config.
    EGLint configs = 0;
    // Surfaceless Mesa may offer no config at all; a context without one is fine there.
    eglChooseConfig(egl.display, configWanted, &config, 1, &configs);
    const EGLint contextWanted[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    egl.context =
        eglCreateContext(egl.display, configs > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextWanted);
    if (egl.context == EGL_NO_CONTEXT) return Fail(error, "no OpenGL ES 3 context");
    if (!eglMakeCurrent(egl.display, EGL_NO_SURFACE, EGL_NO_SURFACE, egl.context))
        return Fail(error, "the context cannot be made current without a surface");

    glGenRenderbuffers(1, &egl.color);
    glBindRenderbuffer(GL_RENDERBUFFER, egl.color);
    // Colour and depth storage take the same size, fixed here for the target's lifetime.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.width, size.height);
    glGenRenderbuffers(1, &egl.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, egl.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.width, size.height);
    glGenFramebuffers(1, &egl.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, egl.framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, egl.color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, egl.depth);
    // Storage the driver could not provide shows up here, as an incomplete framebuffer. This is a
    // GL failure, so the message is built without Fail and its EGL code.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "offscreen drawing cannot start: the " + std::to_string(size.width) + "x" +
                std::to_string(size.height) + " framebuffer is incomplete";
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<OffscreenTarget> OffscreenTarget::Open(SurfaceSize size, std::string& error) {
    // The upper bound matches the largest side that ReadSizeOption accepts.
    if (size.width < 1 || size.height < 1 || size.width > 8192 || size.height > 8192) {
        error = "offscreen drawing needs a size from 1x1 to 8192x8192";
        return nullptr;
    }
    auto egl = std::make_unique<Egl>();
    // On failure the unique_ptr destroys the half-filled Egl, which frees what was made.
    if (!Start(*egl, size, error)) return nullptr;
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<OffscreenTarget>(new OffscreenTarget(size, std::move(egl)));
}

OffscreenTarget::OffscreenTarget(SurfaceSize size, std::unique_ptr<Egl> egl) : size_(size), egl_(std::move(egl)) {}

// Defined here because unique_ptr needs the complete Egl to delete it, and the header only
// declares it.
OffscreenTarget::~OffscreenTarget() = default;

void OffscreenTarget::Bind() {
    eglMakeCurrent(egl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, egl_->context);
    glBindFramebuffer(GL_FRAMEBUFFER, egl_->framebuffer);
}

std::vector<uint8_t> OffscreenTarget::ReadPixels() {
    Bind();
    const size_t row = static_cast<size_t>(size_.width) * 4;
    // Four bytes a pixel: 540x960 gives rows of 2160 bytes and 2073600 in all.
    std::vector<uint8_t> bottomUp(row * static_cast<size_t>(size_.height));
    // Rows are packed without padding, whatever alignment earlier drawing left set, so the row
    // arithmetic below holds.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size_.width, size_.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> topDown(bottomUp.size());
    // GL's first row is the bottom one. At height 960, output row 0 comes from row 959 and output
    // row 959 from row 0.
    for (int y = 0; y < size_.height; ++y)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(size_.height - 1 - y)),
                    row, topDown.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y)));
    return topDown;
}

}  // namespace sb
