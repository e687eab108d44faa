#include "platform/render/gl/texture_cache.h"

#include <string>

#include "platform/core/log.h"

namespace sb {

namespace {

// A freed Texture's address may come back as another texture's: an entry left unused this long
// is dropped, so at worst a texture made in its place within the time shows one frame late.
constexpr uint64_t kUnusedFrames = 300;

bool Fits(const Texture& texture) {
    return texture.width > 0 && texture.height > 0 &&
           texture.pixels.size() == static_cast<size_t>(texture.width) * static_cast<size_t>(texture.height) * 4;
}

}  // namespace

TextureCache::~TextureCache() {
    // Only while the context lives: the renderer is let go with it.
    for (const Entry& entry : entries_)
        if (entry.name) glDeleteTextures(1, &entry.name);
    if (white_) glDeleteTextures(1, &white_);
}

void TextureCache::Start() {
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GLuint TextureCache::Get(const Texture* texture, uint64_t frame) {
    if (!texture) return white_;
    Entry* entry = nullptr;
    for (Entry& e : entries_)
        if (e.texture == texture) entry = &e;
    if (!entry) {
        entries_.push_back({texture});
        entry = &entries_.back();
        entry->version = texture->version + 1;  // differs, so the first use uploads
    }
    entry->lastDrawn = frame;
    if (entry->version != texture->version || entry->pixels != texture->pixels.data() ||
        entry->width != texture->width || entry->height != texture->height)
        Upload(*entry);
    return entry->refused ? white_ : entry->name;
}

void TextureCache::Upload(Entry& entry) {
    const Texture& texture = *entry.texture;
    entry.version = texture.version;
    entry.pixels = texture.pixels.data();
    entry.width = texture.width;
    entry.height = texture.height;
    if (!Fits(texture)) {
        if (!entry.refused)
            Log("texture '" + texture.name + "': " + std::to_string(texture.pixels.size()) + " bytes do not fill " +
                std::to_string(texture.width) + " x " + std::to_string(texture.height) + " RGBA pixels; drawn white");
        entry.refused = true;
        return;
    }
    entry.refused = false;
    if (!entry.name) glGenTextures(1, &entry.name);
    glBindTexture(GL_TEXTURE_2D, entry.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows run from the bottom in Texture as in GL, so the pixels go up as they are.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width, texture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.pixels.data());
    // The game's skins are a few pixels across: nearest keeps their stripes sharp.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    ++uploads_;
}

void TextureCache::DropUnused(uint64_t frame) {
    for (size_t i = 0; i < entries_.size();) {
        if (frame - entries_[i].lastDrawn > kUnusedFrames) {
            if (entries_[i].name) glDeleteTextures(1, &entries_[i].name);
            entries_[i] = entries_.back();
            entries_.pop_back();
        } else {
            ++i;
        }
    }
}

}  // namespace sb
