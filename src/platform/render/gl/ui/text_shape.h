#pragma once

// The triangles of a label's text, laid out in its rectangle. GL-free.

#include <string_view>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/geometry.h"
#include "platform/core/vec.h"
#include "platform/render/gl/ui/font_atlas.h"
#include "platform/render/gl/ui/ui_vertex.h"
#include "platform/ui/label.h"

namespace sb {

/// Appends a quad per visible glyph of `text` (UTF-8; "\n" starts a line), `height` pixels from the
/// font's ascent to its descent (x and y apart, for a label stretched one way), placed in `rect` as
/// `alignment` says: the lines' block against the rectangle's top, middle or bottom, each line
/// against its left, centre or right. Text that overflows the rectangle is drawn anyway.
void AppendTextShape(std::vector<UiVertex>& out, const FontAtlas& font, std::string_view text, Vec2 height,
                     TextAlignment alignment, const Rect& rect, Color color);

}  // namespace sb
