/*
 * Turns a string into textured triangles. The text is walked twice per line: LineWidth measures
 * the line so that its start can be found, then the main loop places its glyphs. Font metrics are
 * in bake pixels with y up and are scaled to framebuffer pixels as they are used. The font must be
 * baked beforehand, and glyphs not yet drawn into the atlas still get quads, so their pixels have
 * to be prepared separately.
 */
#include "platform/render/gl/ui/text_shape.h"

namespace sb {

namespace {

// Where along its line or block a label sits: 0 at the start (left, top), 1/2 centred, 1 at the end.
float Across(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::UpperLeft:
        case TextAlignment::MiddleLeft:
        case TextAlignment::LowerLeft: return 0;
        case TextAlignment::UpperCenter:
        case TextAlignment::MiddleCenter:
        case TextAlignment::LowerCenter: return 0.5f;
        default: return 1;
    }
}

// Vertical counterpart of Across: the share of the spare height left above the block. With 100
// pixels of rectangle and a 40 pixel block, centring leaves 60 * 0.5 = 30 above it.
float Down(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::UpperLeft:
        case TextAlignment::UpperCenter:
        case TextAlignment::UpperRight: return 0;
        case TextAlignment::MiddleLeft:
        case TextAlignment::MiddleCenter:
        case TextAlignment::MiddleRight: return 0.5f;
        default: return 1;
    }
}

// The width of one line, in bake pixels.
float LineWidth(const FontAtlas& font, const char* at, const char* end) {
    float width = 0;
    // Zero has no slot in the atlas, so the first letter of a line gets no kerning.
    uint32_t previous = 0;
    while (at != end) {
        const uint32_t c = NextCodepoint(at, end);
        if (c == '\n') break;
        width += font.Kerning(previous, c) + font.Find(c).advance;
        previous = c;
    }
    return width;
}

}  // namespace

void AppendTextShape(std::vector<UiVertex>& out, const FontAtlas& font, std::string_view text, Vec2 height,
                     TextAlignment alignment, const Rect& rect, Color color) {
    // Written as !(x > 0) so that a NaN height is turned away too.
    if (text.empty() || !(height.x > 0) || !(height.y > 0)) return;
    const Vec2 scale = height / FontAtlas::kBakeHeight;  // pixels per bake pixel
    const char* const end = text.data() + text.size();

    int lines = 1;
    // A final "\n" counts as a line here, so "a\n" is aligned as a block of two lines although the
    // second draws nothing.
    for (char c : text) lines += c == '\n';
    const float textHeight = font.Ascent() - font.Descent();
    const float lineStep = textHeight + font.LineGap();
    const float blockHeight = (lines - 1) * lineStep + textHeight;
    // The first baseline: the block's top lies `Down` of the spare height below the rectangle's top.
    float baseline = rect.yMax() - (rect.height - blockHeight * scale.y) * Down(alignment) - font.Ascent() * scale.y;

    const char* at = text.data();
    while (true) {
        const float width = LineWidth(font, at, end) * scale.x;
        float pen = rect.xMin() + (rect.width - width) * Across(alignment);
        uint32_t previous = 0;
        while (at != end) {
            const uint32_t c = NextCodepoint(at, end);
            if (c == '\n') break;
            const Glyph& g = font.Find(c);
            // Kerning moves the pen before the glyph is placed, in the same order LineWidth adds
            // it up, so the measured and drawn widths agree.
            pen += font.Kerning(previous, c) * scale.x;
            previous = c;
            if (g.visible) {
                const Vec2 low{pen + g.box.x * scale.x, baseline + g.box.y * scale.y};
                const Vec2 high{low.x + g.box.width * scale.x, low.y + g.box.height * scale.y};
                out.push_back(MakeUiVertex(low, g.uvLow, color, UiPaint::Glyph));
                out.push_back(MakeUiVertex({high.x, low.y}, {g.uvHigh.x, g.uvLow.y}, color, UiPaint::Glyph));
                out.push_back(MakeUiVertex(high, g.uvHigh, color, UiPaint::Glyph));
                out.push_back(MakeUiVertex(low, g.uvLow, color, UiPaint::Glyph));
                out.push_back(MakeUiVertex(high, g.uvHigh, color, UiPaint::Glyph));
                out.push_back(MakeUiVertex({low.x, high.y}, {g.uvLow.x, g.uvHigh.y}, color, UiPaint::Glyph));
            }
            // Blank glyphs add no quad but still move the pen.
            pen += g.advance * scale.x;
        }
        if (at == end) break;
        baseline -= lineStep * scale.y;
    }
}

}  // namespace sb
