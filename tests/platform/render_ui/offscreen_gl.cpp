/*
 * Opens one GL context on first use and gives tests framebuffers of their own size in it, backed
 * by a colour renderbuffer and read back as pixels. OffscreenUnavailable has to run before a
 * TestFramebuffer is built, because the constructor issues GL calls at once and relies on the
 * context being current.
 */
#include "offscreen_gl.h"

#include <GLES3/gl3.h>

#include <memory>

#include "platform/backend/offscreen/offscreen_target.h"

const std::string& OffscreenUnavailable() {
    // The backend's context, opened once and kept: what the painter uploads lives in it. The
    // tests draw into framebuffers of their own sizes in it.
    static std::string reason;
    // Initialised on the first call only, so a failed open is not retried. The lambda fills
    // reason, which therefore has to be declared before it.
    static const std::unique_ptr<sb::OffscreenTarget> context = [] {
        auto target = sb::OffscreenTarget::Open({16, 16}, reason);
        if (target) target->Bind();
        return target;
    }();
    return reason;
}

TestFramebuffer::TestFramebuffer(int width, int height) : width_(width), height_(height) {
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    // The viewport belongs to the context, not the framebuffer; without this a target would draw
    // with the previous one's size.
    glViewport(0, 0, width, height);
}

TestFramebuffer::~TestFramebuffer() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &colour_);
}

void TestFramebuffer::Clear(sb::Color color) {
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

Picture TestFramebuffer::Read() const {
    Picture picture{width_, height_, std::vector<Rgba8>(static_cast<size_t>(width_) * height_)};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
    return picture;
}
