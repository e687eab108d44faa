#pragma once

#include <string>

#include "platform/render/gl/gl.h"

namespace sb {

/// Compiles and links a vertex and a fragment shader. 0, with `error` holding the driver's log,
/// when either does not build.
GLuint BuildShaderProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

}  // namespace sb
