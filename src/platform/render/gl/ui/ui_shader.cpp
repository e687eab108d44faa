#include "platform/render/gl/ui/ui_shader.h"

#include <string>

#include "platform/core/log.h"
#include "platform/render/gl/shader_program.h"

namespace sb {

namespace {

constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aTexcoord;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aPaint;
uniform vec2 uToClip;
out vec2 vTexcoord;
out vec4 vColor;
flat out int vPaint;
void main() {
    vTexcoord = aTexcoord;
    vColor = aColor;
    vPaint = int(aPaint + 0.5);
    gl_Position = vec4(aPosition * uToClip - 1.0, 0.0, 1.0);
}
)";

// A glyph's edge is where its distance reads one half; the edge is smoothed over about one screen
// pixel whatever the text's size, which is what the distance field's slope tells.
constexpr const char* kFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uSprite;
uniform sampler2D uFont;
in vec2 vTexcoord;
in vec4 vColor;
flat in int vPaint;
out vec4 fragColor;
void main() {
    if (vPaint == 0) {
        fragColor = vColor * texture(uSprite, vTexcoord);
    } else {
        float distance = texture(uFont, vTexcoord).r;
        float width = max(fwidth(distance), 1.0 / 255.0);
        float cover = clamp((distance - 0.5) / width + 0.5, 0.0, 1.0);
        fragColor = vec4(vColor.rgb, vColor.a * cover);
    }
}
)";

}  // namespace

UiProgram BuildUiProgram() {
    UiProgram out;
    std::string error;
    const GLuint program = BuildShaderProgram(kVertex, kFragment, error);
    if (!program) {
        Log("canvas painter: the shaders do not build: " + error);
        return out;
    }
    out.program = program;
    out.toClip = glGetUniformLocation(program, "uToClip");
    out.sprite = glGetUniformLocation(program, "uSprite");
    out.font = glGetUniformLocation(program, "uFont");
    return out;
}

}  // namespace sb
