/*
 * Draws a world's UI over the framebuffer as blended triangles. DrawCanvases fetches the draw
 * list, Collect turns it into vertices in framebuffer pixels grouped into batches by sprite
 * texture, and Draw uploads them and issues one GL call per batch. All state sits in one static
 * Painter, started by the first call that finds a UiSystem; if starting fails, it is not tried
 * again. Sprite textures are kept between frames and freed once their content has gone.
 */
#include "platform/render/gl/ui/canvas_painter.h"

#include <GLES3/gl3.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/camera/screen.h"
#include "platform/core/log.h"
#include "platform/render/gl/ui/canvas_paint_stats.h"
#include "platform/render/gl/ui/embedded_font.h"
#include "platform/render/gl/ui/font_atlas.h"
#include "platform/render/gl/ui/image_shape.h"
#include "platform/render/gl/ui/text_shape.h"
#include "platform/render/gl/ui/ui_shader.h"
#include "platform/render/gl/ui/ui_vertex.h"
#include "platform/render/texture.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_system.h"

namespace sb {

namespace {

// A run of vertices drawn with one sprite texture (glyphs read the font atlas, which is always bound).
struct Batch {
    GLuint texture = 0;
    // Batches are contiguous: each begins where the one before it ends, which CloseBatch relies on
    // to find the vertices not yet batched.
    GLsizei first = 0;
    GLsizei count = 0;
};

// A sprite's pixels as uploaded; the weak handle tells when the content let the texture go.
struct Upload {
    std::weak_ptr<const Texture> source;
    // Compared by address only, so a match also needs `source` to be unexpired: a new texture can
    // take a freed one's address.
    const Texture* key = nullptr;
    uint32_t version = 0;
    // Can be the painter's shared white texture, when the pixels were refused; it must not be
    // deleted through this entry.
    GLuint name = 0;
};

// What lives in the GL context the painter started in, and the lists reused every frame so that a
// steady frame allocates nothing.
struct Painter {
    enum class State { Unstarted, Running, Failed } state = State::Unstarted;
    UiProgram program;
    GLuint vertexArray = 0, vertexBuffer = 0;
    // Bytes reserved in the GL buffer, which grows but is not shrunk.
    GLsizeiptr bufferBytes = 0;
    GLuint white = 0, fontTexture = 0;
    FontAtlas font;
    bool fontChanged = false;  // glyphs drawn into the atlas since it was uploaded
    std::vector<UiDrawItem> items;
    std::vector<UiVertex> vertices;
    std::vector<Batch> batches;
    std::vector<Upload> uploads;
    CanvasPaintStats last;
};

Painter& ThePainter() {
    static Painter painter;
    return painter;
}

// Into `name`, or a new texture when it is 0.
GLuint FillTexture(GLuint name, GLint format, int width, int height, GLenum channels, const void* pixels) {
    if (!name) glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // The default alignment of 4 would misread tightly packed one-byte rows whose width is not a
    // multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, channels, GL_UNSIGNED_BYTE, pixels);
    // The default minifying filter expects mipmaps; with level 0 alone the texture would be
    // incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return name;
}

bool Start(Painter& p) {
    // Without a current context glGetString gives null, so this is checked before any GL object is
    // made.
    if (!glGetString(GL_VERSION)) {
        Log("canvas painter: no GL context is current; the UI is not drawn");
        return false;
    }
    if (!p.font.Bake(kUiFontData, kUiFontSize)) {
        Log("canvas painter: the built-in font does not read as a font; the UI is not drawn");
        return false;
    }
    p.program = BuildUiProgram();
    if (!p.program.program) return false;

    const unsigned char white[4] = {255, 255, 255, 255};
    p.white = FillTexture(0, GL_RGBA8, 1, 1, GL_RGBA, white);
    p.fontTexture = FillTexture(0, GL_R8, p.font.Width(), p.font.Height(), GL_RED, p.font.Pixels().data());

    glGenVertexArrays(1, &p.vertexArray);
    glGenBuffers(1, &p.vertexBuffer);
    glBindVertexArray(p.vertexArray);
    // glVertexAttribPointer records the buffer bound at that moment, so the buffer must be bound
    // before the attributes are set.
    glBindBuffer(GL_ARRAY_BUFFER, p.vertexBuffer);
    const auto attribute = [](GLuint index, GLint size, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<const void*>(offset));
    };
    attribute(kUiPosition, 2, offsetof(UiVertex, x));
    attribute(kUiTexcoord, 2, offsetof(UiVertex, u));
    attribute(kUiColor, 4, offsetof(UiVertex, r));
    attribute(kUiPaint, 1, offsetof(UiVertex, paint));
    glBindVertexArray(0);
    return true;
}

// The GL texture of a sprite: its pixels uploaded once per version, its GL name, or white for a
// plain colour.
GLuint SpriteTexture(Painter& p, const Sprite& sprite) {
    const Texture* texture = sprite.image.get();
    if (!texture) return sprite.texture ? sprite.texture : p.white;
    Upload* upload = nullptr;
    for (Upload& u : p.uploads)
        if (u.key == texture && !u.source.expired()) upload = &u;
    // A refused sprite returns here too, with white, so its message is logged once per version
    // rather than every frame.
    if (upload && upload->version == texture->version) return upload->name;
    if (!upload) {
        p.uploads.push_back({sprite.image, texture, texture->version, 0});
        // Taken after push_back, which may move the list's storage.
        upload = &p.uploads.back();
    }
    upload->version = texture->version;

    // Widened before multiplying so large sizes do not overflow int; a 4 x 2 sprite needs 32
    // bytes. Negative sizes are caught by the next test.
    const size_t bytes = static_cast<size_t>(texture->width) * static_cast<size_t>(texture->height) * 4;
    if (texture->width <= 0 || texture->height <= 0 || texture->pixels.size() != bytes) {
        Log("canvas painter: sprite " + sprite.name + " has " + std::to_string(texture->pixels.size()) + " bytes for " +
            std::to_string(texture->width) + " x " + std::to_string(texture->height) + " pixels; drawn as its colour");
        if (upload->name && upload->name != p.white) glDeleteTextures(1, &upload->name);
        upload->name = p.white;
        return p.white;
    }
    // Rows go up from the bottom, as texture rows do: no flip.
    if (upload->name == p.white) upload->name = 0;
    // A name of 0 gets a texture of its own, so the shared white one is not overwritten; an
    // existing name is refilled in place.
    upload->name =
        FillTexture(upload->name, GL_RGBA8, texture->width, texture->height, GL_RGBA, texture->pixels.data());
    return upload->name;
}

// Textures whose content is gone are freed (a new texture may come to the same address).
void ForgetLostSprites(Painter& p) {
    for (size_t i = 0; i < p.uploads.size();) {
        if (!p.uploads[i].source.expired()) {
            ++i;
            continue;
        }
        if (p.uploads[i].name != p.white) glDeleteTextures(1, &p.uploads[i].name);
        // The last entry fills the gap and `i` stays put, so the moved entry is checked next.
        p.uploads[i] = p.uploads.back();
        p.uploads.pop_back();
    }
}

// Puts the vertices added since the last batch into a batch of `texture` (0: any texture will do).
void CloseBatch(Painter& p, GLuint texture) {
    const auto end = static_cast<GLsizei>(p.vertices.size());
    GLsizei first = 0;
    if (!p.batches.empty()) first = p.batches.back().first + p.batches.back().count;
    // Nothing was appended, as an empty shape would leave it, so no zero-length batch is made.
    if (end == first) return;
    // Text passes 0 and joins whatever came before it. Sprite A with 6 vertices, text with 12 and
    // A again with 6 make one batch of 24; a sprite B then opens a new batch at vertex 24.
    if (!p.batches.empty() && (texture == 0 || p.batches.back().texture == texture)) {
        p.batches.back().count = end - p.batches.back().first;
        return;
    }
    p.batches.push_back({texture ? texture : p.white, first, end - first});
}

void Collect(Painter& p, int width, int height) {
    // The UI lays out in screen pixels; the framebuffer may have more or fewer of them.
    const float toX = static_cast<float>(width) / Screen::Width();
    // A framebuffer 1200 high for a screen 600 high gives 2, so y 100 becomes 200.
    const float toY = static_cast<float>(height) / Screen::Height();
    // Items are appended in list order and not sorted by texture: without a depth test, later
    // triangles cover earlier ones.
    for (const UiDrawItem& item : p.items) {
        // Written as a negation so that a NaN alpha is skipped along with zero and negative ones.
        if (!(item.color.a > 0)) continue;
        const Rect& r = item.screenRect;
        const Rect rect{r.x * toX, r.y * toY, r.width * toX, r.height * toY};
        if (const auto* image = dynamic_cast<const Image*>(item.graphic)) {
            const GLuint texture = SpriteTexture(p, image->sprite);
            AppendImageShape(p.vertices, rect, image->sprite.uv, item.color, ImageFill::Of(*image));
            CloseBatch(p, texture);
        } else if (const auto* label = dynamic_cast<const Label*>(item.graphic)) {
            // The label's font size is in canvas units; its transform's scale turns those into pixels.
            const Vec3 scale = label->GetTransform().LossyScale();
            // A mirrored transform has a negative scale, yet the glyph size must stay positive.
            // Font size 20 at scale 1.5 and factor 2 gives 60 pixels.
            const Vec2 size{label->fontSize * std::fabs(scale.x) * toX, label->fontSize * std::fabs(scale.y) * toY};
            // The flag is set here but cleared only in Draw, so glyphs added in a frame that ends
            // up with no vertices are still uploaded later.
            if (p.font.Prepare(label->text)) p.fontChanged = true;
            AppendTextShape(p.vertices, p.font, label->text, size, label->alignment, rect, item.color);
            CloseBatch(p, 0);
        }
    }
}

void Draw(Painter& p, int width, int height) {
    const auto bytes = static_cast<GLsizeiptr>(p.vertices.size() * sizeof(UiVertex));
    glBindBuffer(GL_ARRAY_BUFFER, p.vertexBuffer);
    // Reserves twice the need, so the vertex data can double before the buffer is allocated again.
    if (bytes > p.bufferBytes) {
        p.bufferBytes = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, p.bufferBytes, nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, p.vertices.data());

    glViewport(0, 0, width, height);
    // These settings are not restored on return: later drawing must set its own depth, culling,
    // scissor and blend state.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // Alpha is added at full weight so an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5 =
    // 1, where weighting by source alpha would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(p.program.program);
    // Clip space is 2 units across, so at width 800 one pixel is 0.0025.
    glUniform2f(p.program.toClip, 2.0f / width, 2.0f / height);
    glUniform1i(p.program.sprite, 0);
    glUniform1i(p.program.font, 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, p.fontTexture);
    // Runs while the atlas is bound on unit 1. glTexSubImage2D cannot resize, so the atlas must
    // keep the size it was created with in Start.
    if (p.fontChanged) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, p.font.Width(), p.font.Height(), GL_RED, GL_UNSIGNED_BYTE,
                        p.font.Pixels().data());
        p.fontChanged = false;
    }
    // Back to unit 0, so the sprite binds in the loop leave the font on unit 1.
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(p.vertexArray);
    for (const Batch& batch : p.batches) {
        glBindTexture(GL_TEXTURE_2D, batch.texture);
        glDrawArrays(GL_TRIANGLES, batch.first, batch.count);
        ++p.last.drawCalls;
        p.last.triangles += batch.count / 3;
    }
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace

void DrawCanvases(World& world, int width, int height) {
    Painter& p = ThePainter();
    // Cleared before the early returns, so a call that draws nothing does not report an earlier
    // frame's counts.
    p.last = {};
    if (p.state == Painter::State::Failed || width <= 0 || height <= 0) return;
    UiSystem* ui = world.FindSystem<UiSystem>();
    if (!ui) return;
    // Start waits for a UiSystem, so a program that shows no UI does not bake the font or build
    // the shader.
    if (p.state == Painter::State::Unstarted) p.state = Start(p) ? Painter::State::Running : Painter::State::Failed;
    if (p.state != Painter::State::Running) return;

    ForgetLostSprites(p);
    ui->CollectDrawList(p.items);
    p.vertices.clear();
    p.batches.clear();
    Collect(p, width, height);
    if (!p.vertices.empty()) Draw(p, width, height);
}

CanvasPaintStats LastCanvasPaintStats() { return ThePainter().last; }

}  // namespace sb
