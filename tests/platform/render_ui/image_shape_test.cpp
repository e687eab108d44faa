#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/render/gl/ui/font_atlas.h"
#include "platform/render/gl/ui/image_shape.h"

using namespace sb;

namespace {

// The area the triangles cover (each counted with its sign: a triangle wound the wrong way subtracts).
float CoveredArea(const std::vector<UiVertex>& v) {
    float area = 0;
    for (size_t i = 0; i + 2 < v.size(); i += 3)
        area += ((v[i + 1].x - v[i].x) * (v[i + 2].y - v[i].y) - (v[i + 2].x - v[i].x) * (v[i + 1].y - v[i].y)) / 2;
    return std::fabs(area);
}

}  // namespace

// A pie's corners sit at the eighths of a turn, so at each eighth the pie covers that share of its
// rectangle exactly, whatever the rectangle's shape, origin and direction.
TEST(ImageShape, ARadialFillCoversItsShareOfTheRectangleAtEveryEighth) {
    const Rect rect{10, 20, 300, 100};
    for (int origin = 0; origin < 4; ++origin)
        for (bool clockwise : {true, false})
            for (int eighths = 0; eighths <= 8; ++eighths) {
                std::vector<UiVertex> v;
                const ImageFill fill{true, FillMethod::Radial360, origin, clockwise, eighths / 8.0f};
                AppendImageShape(v, rect, {0, 0, 1, 1}, Color::White(), fill);
                EXPECT_NEAR(CoveredArea(v), 300 * 100 * eighths / 8.0f, 1)
                    << "origin " << origin << (clockwise ? " clockwise " : " counter-clockwise ") << eighths << "/8";
                for (const UiVertex& corner : v) {
                    // Texture coordinates follow the position: the picture is cut, never squeezed.
                    EXPECT_NEAR(corner.u, (corner.x - 10) / 300, 1e-5f);
                    EXPECT_NEAR(corner.v, (corner.y - 20) / 100, 1e-5f);
                }
            }
}

TEST(ImageShape, TheFirstEighthOfARadialFillLeavesItsOriginSideTowardItsDirection) {
    const struct {
        int origin;
        bool clockwise;
        float x0, y0, x1, y1;  // the box the first eighth lies in, in the unit square -1..1
    } cases[] = {
        {0, true, -1, -1, 0, 0}, {0, false, 0, -1, 1, 0},   // from the bottom: left when clockwise
        {1, true, 0, -1, 1, 0},  {1, false, 0, 0, 1, 1},    // from the right
        {2, true, 0, 0, 1, 1},   {2, false, -1, 0, 0, 1},   // from the top
        {3, true, -1, 0, 0, 1},  {3, false, -1, -1, 0, 0},  // from the left
    };
    for (const auto& c : cases) {
        std::vector<UiVertex> v;
        AppendImageShape(v, {-1, -1, 2, 2}, {0, 0, 1, 1}, Color::White(),
                         {true, FillMethod::Radial360, c.origin, c.clockwise, 0.125f});
        ASSERT_FALSE(v.empty());
        for (const UiVertex& corner : v) {
            EXPECT_TRUE(corner.x >= c.x0 - 1e-5f && corner.x <= c.x1 + 1e-5f && corner.y >= c.y0 - 1e-5f &&
                        corner.y <= c.y1 + 1e-5f)
                << "origin " << c.origin << (c.clockwise ? " clockwise" : " counter-clockwise") << ": (" << corner.x
                << ", " << corner.y << ")";
        }
    }
}

TEST(FontText, Utf8ReadsOneCodePointAtATimeAndBrokenBytesAsReplacements) {
    const struct {
        const char* text;
        std::vector<uint32_t> codepoints;
    } cases[] = {
        {"x3", {'x', '3'}},
        {"caf\xc3\xa9", {'c', 'a', 'f', 0xE9}},
        {"\xe2\x82\xac!", {0x20AC, '!'}},
        {"\xf0\x9f\x97\xa1", {0x1F5E1}},
        {"\xc3", {0xFFFD}},              // cut short at the end
        {"\xe2\x82x", {0xFFFD, 'x'}},    // cut short by a plain byte
        {"\x80\xff", {0xFFFD, 0xFFFD}},  // bytes that start nothing
    };
    for (const auto& c : cases) {
        std::vector<uint32_t> read;
        const char* at = c.text;
        const char* end = c.text + std::char_traits<char>::length(c.text);
        while (at != end) read.push_back(NextCodepoint(at, end));
        EXPECT_EQ(read, c.codepoints) << c.text;
    }
}
