#include "platform/render/gl/world_renderer.h"

#include "platform/render/gl/gl.h"

namespace sb {

bool WorldRenderer::Start() { return true; }

void WorldRenderer::Draw(World&, int width, int height) {
    glViewport(0, 0, width, height);
    glClearColor(0.55f, 0.75f, 0.95f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace sb
