#pragma once

// OpenGL ES 3.0: Mesa's natively, emscripten's WebGL2 in the browser. The renderer includes GL
// through this header alone.
#include <GLES3/gl3.h>
