#pragma once

// The triangles of an image: its whole rectangle, or the part its fill amount shows. GL-free.

#include <vector>

#include "platform/core/color.h"
#include "platform/core/geometry.h"
#include "platform/render/gl/ui/ui_vertex.h"
#include "platform/ui/image.h"

namespace sb {

/// How much of an image shows and which way it grows (see Image).
struct ImageFill {
    bool filled = false;
    FillMethod method = FillMethod::Horizontal;
    int origin = 0;
    bool clockwise = true;
    float amount = 1;

    static ImageFill Of(const Image& image);
};

/// Appends the triangles that show `uv` of a texture over `rect` (pixels, y up), cut down to what
/// `fill` shows: a bar shortened from its origin edge, or a pie swept from its origin side about the
/// centre. The cut keeps texture coordinates where they were, so a filled bar shows part of its
/// picture rather than a squeezed whole. A radial sweep measures its angle in the rectangle's own
/// unit square, so the corners sit at the eighths whatever the rectangle's shape.
void AppendImageShape(std::vector<UiVertex>& out, const Rect& rect, const Rect& uv, Color color, const ImageFill& fill);

}  // namespace sb
