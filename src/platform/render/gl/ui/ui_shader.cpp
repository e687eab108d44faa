#include "platform/render/gl/ui/ui_shader.h"

#include <string>

#include "platform/core/log.h"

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

GLuint Compile(GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    char words[1024] = {};
    glGetShaderInfoLog(shader, sizeof words, nullptr, words);
    Log(std::string("canvas painter: the ") + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
        " shader does not compile: " + words);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

UiProgram BuildUiProgram() {
    UiProgram out;
    const GLuint vertex = Compile(GL_VERTEX_SHADER, kVertex);
    const GLuint fragment = vertex ? Compile(GL_FRAGMENT_SHADER, kFragment) : 0;
    if (!fragment) {
        if (vertex) glDeleteShader(vertex);
        return out;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char words[1024] = {};
        glGetProgramInfoLog(program, sizeof words, nullptr, words);
        Log(std::string("canvas painter: the shaders do not link: ") + words);
        glDeleteProgram(program);
        return out;
    }
    out.program = program;
    out.toClip = glGetUniformLocation(program, "uToClip");
    out.sprite = glGetUniformLocation(program, "uSprite");
    out.font = glGetUniformLocation(program, "uFont");
    return out;
}

}  // namespace sb
