/*
 * Draws worlds into one offscreen target shared by the whole test program, and compares, measures,
 * loads and saves the resulting pixels. OffscreenAvailable has to succeed before DrawOffscreen or
 * SharedOffscreenTarget is called, because both use the target without looking whether it exists.
 * Pixels travel as an Image of four bytes each, so a frame read back and a PNG loaded from disk
 * can go straight into the same comparisons.
 */
#include "support/offscreen/offscreen_frames.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "platform/backend/offscreen/offscreen_target.h"
#include "platform/backend/offscreen/png_file.h"
#include "platform/backend/shared/frame_drawing.h"

namespace {

// A null target with `tried` set means that opening failed, and `error` then keeps the reason for
// every later caller.
struct Shared {
    std::unique_ptr<sb::OffscreenTarget> target;
    std::string error;
    bool tried = false;
};

Shared& Program() {
    static Shared shared;
    return shared;
}

}  // namespace

double Image::MeanLuma() const {
    double sum = 0;
    // Alpha takes no part. The three weights add up to 1, so a white image gives 255, and an empty
    // one gives 0 instead of a division by zero.
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) sum += 0.299 * rgba[i] + 0.587 * rgba[i + 1] + 0.114 * rgba[i + 2];
    return rgba.empty() ? 0 : sum / static_cast<double>(rgba.size() / 4);
}

int Image::ColourCount() const {
    std::set<int> colours;
    // The top four bits of each channel are packed into one number: red 255, green 16 and blue 15
    // give 15, 1 and 0, so 3856. The count can't pass 4096.
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
        colours.insert((rgba[i] >> 4) << 8 | (rgba[i + 1] >> 4) << 4 | (rgba[i + 2] >> 4));
    return static_cast<int>(colours.size());
}

bool OffscreenAvailable(sb::SurfaceSize size, std::string& error) {
    Shared& shared = Program();
    // Opening is tried once, whatever comes of it. Later calls get the same target or the same
    // error, and their `size` is ignored.
    if (!shared.tried) {
        shared.tried = true;
        shared.target = sb::OffscreenTarget::Open(size, shared.error);
    }
    error = shared.error;
    return shared.target != nullptr;
}

sb::OffscreenTarget& SharedOffscreenTarget() { return *Program().target; }

Image DrawOffscreen(sb::World& world) {
    sb::OffscreenTarget& target = *Program().target;
    target.Bind();
    Image image;
    // When no frame was drawn the image stays empty, 0 by 0, and the target's old pixels are not
    // read.
    if (!sb::DrawWorldFrame(world, target.Size())) return image;
    image.width = target.Size().width;
    image.height = target.Size().height;
    image.rgba = target.ReadPixels();
    return image;
}

std::vector<bool> DifferingPixels(const Image& a, const Image& b, int tolerance) {
    std::vector<bool> differ(a.rgba.size() / 4, false);
    // Images of unlike size differ everywhere, with one flag for each pixel of `a`. Below, only
    // red, green and blue are compared, while Compare looks at alpha too.
    if (a.rgba.size() != b.rgba.size()) return std::vector<bool>(differ.size(), true);
    for (size_t p = 0; p < differ.size(); ++p)
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(a.rgba[p * 4 + c] - b.rgba[p * 4 + c]) > tolerance) differ[p] = true;
    return differ;
}

ImageDifference Compare(const Image& a, const Image& b, int tolerance) {
    ImageDifference difference;
    // Unlike sizes give the largest possible difference over the larger pixel count: 4 by 4
    // against 4 by 5 reports 255 and 20.
    if (a.width != b.width || a.height != b.height) return {255, std::max(a.width * a.height, b.width * b.height)};
    for (size_t p = 0; p < a.rgba.size() / 4; ++p) {
        int largest = 0;
        for (size_t c = 0; c < 4; ++c) largest = std::max(largest, std::abs(a.rgba[p * 4 + c] - b.rgba[p * 4 + c]));
        difference.largest = std::max(difference.largest, largest);
        // Counted by the pixel's largest channel difference, so a pixel counts once however many
        // channels are off.
        if (largest > tolerance) ++difference.pixelsOver;
    }
    return difference;
}

bool ReadPngImage(const std::string& path, Image& image, std::string& error) {
    int channels = 0;
    // The last argument asks for four channels whatever the file holds, which the copy below
    // relies on.
    stbi_uc* pixels = stbi_load(path.c_str(), &image.width, &image.height, &channels, 4);
    if (!pixels) {
        error = "cannot read '" + path + "': " + stbi_failure_reason();
        return false;
    }
    image.rgba.assign(pixels, pixels + static_cast<size_t>(image.width) * image.height * 4);
    stbi_image_free(pixels);
    return true;
}

bool WritePngImage(const std::string& path, const Image& image, std::string& error) {
    return sb::WritePng(path, image.width, image.height, image.rgba, error);
}
