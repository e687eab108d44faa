/*
 * Checks that the buffer matches the stated size, then hands it to stb for encoding.
 */
#include "platform/backend/offscreen/png_file.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace sb {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, std::string& error) {
    // stb gets only a bare pointer, so a short buffer would be read past its end. A 2x2 image
    // needs exactly 16 bytes.
    if (rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        error = "the image for '" + path + "' does not hold " + std::to_string(width) + "x" + std::to_string(height) +
                " RGBA pixels";
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = "cannot write the PNG file '" + path + "'";
        return false;
    }
    return true;
}

}  // namespace sb
