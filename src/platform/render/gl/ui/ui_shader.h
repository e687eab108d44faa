#pragma once

// The canvas painter's one shader pair (GLSL ES 3.00, so WebGL2 runs it too).

#include <GLES3/gl3.h>

namespace sb {

/// Where the painter's vertices feed the shader.
enum UiAttribute : GLuint { kUiPosition = 0, kUiTexcoord = 1, kUiColor = 2, kUiPaint = 3 };

struct UiProgram {
    GLuint program = 0;
    /// 2 / the framebuffer's size: pixels to clip space.
    GLint toClip = -1;
    GLint sprite = -1;
    GLint font = -1;
};

/// Compiles and links the pair; a program of 0, logged with the compiler's words, when it fails.
UiProgram BuildUiProgram();

}  // namespace sb
