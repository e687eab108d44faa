/*
 * Reads FRAME:FILE from the environment, and for that frame copies the framebuffer back from
 * OpenGL and writes a short JSON summary of its colours. Write needs a current context with the
 * finished picture still in the bound framebuffer.
 */
#include "platform/backend/desktop/frame_probe.h"

#include <GLES3/gl3.h>

#include <cstdlib>
#include <fstream>
#include <vector>

#include "platform/core/log.h"

namespace sb {

std::optional<FrameProbe> FrameProbe::FromEnvironment() {
    const char* asked = std::getenv("STILLBLADE_FRAME_PROBE");
    if (!asked || !*asked) return std::nullopt;
    const std::string text = asked;
    const size_t colon = text.find(':');
    char* end = nullptr;
    // strtoull stops at the first character that is no digit, so end must land on the colon:
    // 150:out.json gives frame 150, while 15x:out.json stops at the x and is refused. Frame 0 is
    // refused too, as it is also what a failed read gives.
    const unsigned long long frame = colon == std::string::npos ? 0 : std::strtoull(text.c_str(), &end, 10);
    if (colon == std::string::npos || end != text.c_str() + colon || frame == 0 || colon + 1 == text.size()) {
        Log("desktop: STILLBLADE_FRAME_PROBE wants FRAME:FILE, not '" + text + "'");
        return std::nullopt;
    }
    return FrameProbe{frame, text.substr(colon + 1)};
}

bool FrameProbe::Write(SurfaceSize size) const {
    if (size.width <= 0 || size.height <= 0) return false;
    std::vector<unsigned char> rgba(static_cast<size_t>(size.width) * static_cast<size_t>(size.height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // OpenGL's row 0 is the bottom one, so pixel(0, 0) is the bottom left corner.
    const auto pixel = [&](int x, int y) {
        const unsigned char* p =
            &rgba[(static_cast<size_t>(y) * static_cast<size_t>(size.width) + static_cast<size_t>(x)) * 4];
        return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
    };
    // Only red, green and blue are compared; a difference in alpha alone does not count.
    size_t differing = 0;
    for (size_t i = 0; i < rgba.size(); i += 4)
        if (rgba[i] != rgba[0] || rgba[i + 1] != rgba[1] || rgba[i + 2] != rgba[2]) ++differing;
    std::ofstream out(file, std::ios::trunc);
    out << "{\"frame\":" << frame << ",\"width\":" << size.width << ",\"height\":" << size.height << ",\"middle\":["
        << pixel(size.width / 2, size.height / 2) << "],\"corner\":[" << pixel(0, 0)
        << "],\"unlikeCorner\":" << differing << "}\n";
    if (!out) Log("desktop: could not write the frame probe to " + file);
    return static_cast<bool>(out);
}

}  // namespace sb
