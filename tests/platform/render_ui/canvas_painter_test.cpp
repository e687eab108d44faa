#include <string>

#include "painter_fixture.h"
#include "platform/render/gl/ui/canvas_paint_stats.h"
#include "platform/render/texture.h"

using namespace sb;

namespace {
const Color kGrey = Color::FromRGBA8(200, 200, 200);
}  // namespace

TEST_F(PainterTest, FadeAtFullAlphaIsBlackOverTheWholeScreen) {
    Image& fade = Paint(Cover("fade"), Color::Black());
    const struct {
        float alpha;
        int level;  // every channel of every pixel, over a grey of 200
    } cases[] = {{1, 0}, {0.5f, 100}, {0, 200}};
    for (const auto& c : cases) {
        fade.color.a = c.alpha;
        const Picture picture = Draw(kGrey);
        const int off =
            CountPixels(picture, 0, 0, kWidth, kHeight, [&](Rgba8 p) { return !Near(p, c.level, c.level, c.level); });
        EXPECT_EQ(off, 0) << "fade at " << c.alpha << ": pixels not at " << c.level;
    }
}

TEST_F(PainterTest, KeepsThePortraitCanvasOnAResizeAndOnADenserFramebuffer) {
    Paint(Cover("fade"), Color::Black());
    // A 100-unit square in the top right corner.
    UiRect& corner = Element("corner", {0, 0}, {100, 100});
    corner.SetAnchorMin({1, 1});
    corner.SetAnchorMax({1, 1});
    corner.SetPivot({1, 1});
    Paint(corner, Color::White());
    const struct {
        int screenWidth, screenHeight, width, height;
        int side;  // of the square, in framebuffer pixels
    } cases[] = {
        {540, 960, 540, 960, 50},
        {720, 1280, 720, 1280, 67},   // the window grew
        {540, 960, 1080, 1920, 100},  // twice as many pixels as the screen's points
    };
    for (const auto& c : cases) {
        Screen::SetSize(c.screenWidth, c.screenHeight);
        const Picture picture = Draw(kGrey, c.width, c.height);
        const std::string where = std::to_string(c.width) + " x " + std::to_string(c.height);
        EXPECT_EQ(CountPixels(picture, 0, 0, c.width, c.height, [](Rgba8 p) { return Near(p, 200, 200, 200); }), 0)
            << where << ": the fade leaves some of the screen uncovered";
        const int inside = c.side - 2;
        EXPECT_EQ(CountPixels(picture, c.width - inside, c.height - inside, c.width, c.height, Lit), inside * inside)
            << where;
        const int lit = CountPixels(picture, 0, 0, c.width, c.height, Lit);
        EXPECT_LE(lit, (c.side + 1) * (c.side + 1)) << where << ": the square is larger than " << c.side;
        EXPECT_GE(lit, (c.side - 1) * (c.side - 1)) << where << ": the square is smaller than " << c.side;
    }
}

TEST_F(PainterTest, LabelGlyphsAreDarkOnLightOnlyWhereItsRectSays) {
    Paint(Cover("panel"), Color::White());
    // 600 x 120 units at (200, -300) from the centre: pixels 220..520 wide, 300..360 high.
    Label& label = Element("title", {200, -300}, {600, 120}).Owner().AddComponent<Label>();
    label.text = "LEVEL 4";
    label.fontSize = 100;
    label.color = Color::Black();
    const Picture picture = Draw(kGrey);

    const int inside = CountPixels(picture, 220, 300, 520, 360, Dark);
    EXPECT_GT(inside, 1500) << "the text is missing";
    EXPECT_EQ(CountPixels(picture, 0, 0, kWidth, kHeight, Dark), inside) << "dark pixels outside the label's rect";
    // Letters, not boxes: a glyph quad drawn solid would fill the text's band.
    EXPECT_LT(inside, 300 * 50 * 3 / 4) << "the glyphs are drawn as solid quads";
    // The light panel shows between the letters.
    EXPECT_GT(CountPixels(picture, 220, 300, 520, 360, Lit), 300 * 60 / 4);
}

TEST_F(PainterTest, LabelTextSitsWhereItsAlignmentSays) {
    Paint(Cover("panel"), Color::White());
    // 1000 x 600 units at the centre: pixels 20..520 wide, 330..630 high.
    Label& label = Element("score", {0, 0}, {1000, 600}).Owner().AddComponent<Label>();
    label.text = "x3";
    label.fontSize = 120;
    label.color = Color::Black();
    const struct {
        TextAlignment alignment;
        int column, row;  // the third of the rect the text's middle falls in: 0 left/bottom .. 2 right/top
    } cases[] = {
        {TextAlignment::UpperLeft, 0, 2},  {TextAlignment::UpperCenter, 1, 2},  {TextAlignment::UpperRight, 2, 2},
        {TextAlignment::MiddleLeft, 0, 1}, {TextAlignment::MiddleCenter, 1, 1}, {TextAlignment::MiddleRight, 2, 1},
        {TextAlignment::LowerLeft, 0, 0},  {TextAlignment::LowerCenter, 1, 0},  {TextAlignment::LowerRight, 2, 0},
    };
    for (const auto& c : cases) {
        label.alignment = c.alignment;
        const Picture picture = Draw(kGrey);
        int x0 = kWidth, y0 = kHeight, x1 = -1, y1 = -1;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (Dark(picture.At(x, y))) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x);
                    y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        const int alignment = static_cast<int>(c.alignment);
        ASSERT_GE(x1, 0) << "no text at alignment " << alignment;
        EXPECT_TRUE(x0 >= 20 && x1 < 520 && y0 >= 330 && y1 < 630)
            << "text outside its rect at alignment " << alignment;
        EXPECT_EQ(((x0 + x1) / 2 - 20) * 3 / 500, c.column) << "alignment " << alignment;
        EXPECT_EQ(((y0 + y1) / 2 - 330) * 3 / 300, c.row) << "alignment " << alignment;
        // Against the edge it is aligned to: no more than the glyphs' own side bearing away.
        if (c.column == 0) {
            EXPECT_LT(x0 - 20, 8) << "alignment " << alignment;
        }
        if (c.column == 2) {
            EXPECT_LT(519 - x1, 8) << "alignment " << alignment;
        }
    }
}

// Latin-1 letters are the font's own; a letter the atlas lacks shows as '?'.
TEST_F(PainterTest, LabelsShowLatinLettersAndAQuestionMarkForWhatTheFontLacks) {
    Paint(Cover("panel"), Color::White());
    Label& label = Element("name", {0, 0}, {600, 300}).Owner().AddComponent<Label>();
    label.fontSize = 200;
    label.color = Color::Black();
    struct Ink {
        int count = 0, top = -1;
    };
    const auto ink = [&](const char* text) {
        label.text = text;
        const Picture picture = Draw(kGrey);
        Ink out;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (Dark(picture.At(x, y))) ++out.count, out.top = y;
        return out;
    };
    const Ink o = ink("O"), umlaut = ink("\xc3\x96"), question = ink("?"), euro = ink("\xe2\x82\xac");
    EXPECT_GT(o.count, 500);
    EXPECT_GT(umlaut.count, o.count) << "an O with two dots has more ink than an O";
    EXPECT_GT(umlaut.top, o.top + 5) << "and stands taller";
    EXPECT_EQ(euro.count, question.count) << "a letter the atlas lacks is not drawn as '?'";
    EXPECT_EQ(euro.top, question.top);
}

// The font size is in canvas units: the canvas's scale, the label's own scale and the framebuffer's
// density all carry it into pixels.
TEST_F(PainterTest, LabelTextGrowsWithTheCanvasItsOwnScaleAndTheFramebuffer) {
    Label& label = Element("pop", {0, 0}, {400, 400}).Owner().AddComponent<Label>();
    label.text = "H";
    label.fontSize = 100;
    const struct {
        int screenWidth, screenHeight, width, height;
        float scale;
        float times;  // the letter's height against the first case's
    } cases[] = {
        {540, 960, 540, 960, 1, 1},     {540, 960, 540, 960, 2, 2},  // a pop tween's scale
        {1080, 1920, 1080, 1920, 1, 2},                              // a screen at the canvas's reference size
        {540, 960, 1080, 1920, 1, 2},                                // a framebuffer twice as dense as the screen
        {540, 960, 1080, 960, 1, 1},                                 // stretched sideways only: as high as before
    };
    int first = 0;
    for (const auto& c : cases) {
        Screen::SetSize(c.screenWidth, c.screenHeight);
        label.GetTransform().SetLocalScale({c.scale, c.scale, 1});
        const Picture picture = Draw(Color::Black(), c.width, c.height);
        int low = c.height, high = -1;
        for (int y = 0; y < c.height; ++y)
            if (CountPixels(picture, 0, y, c.width, y + 1, Lit) > 0) low = std::min(low, y), high = std::max(high, y);
        const int letter = high - low + 1;
        if (first == 0) first = letter;
        EXPECT_NEAR(letter, first * c.times, 2) << c.width << " x " << c.height << " at scale " << c.scale;
    }
    EXPECT_GT(first, 30) << "a letter 100 units high at half a pixel a unit stands about 36 pixels";
}

TEST_F(PainterTest, FilledImagesShowThePartTheirFillSays) {
    // 400 x 400 units at the centre: pixels 170..370 wide, 380..580 high, on black.
    Image& dial = Paint(Element("dial", {0, 0}, {400, 400}), Color::White());
    const struct {
        ImageType type;
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        bool lowerLeft, lowerRight, upperLeft, upperRight;  // lit at each quarter's middle
    } cases[] = {
        {ImageType::Filled, FillMethod::Horizontal, 0, true, 0.5f, true, false, true, false},
        {ImageType::Filled, FillMethod::Horizontal, 1, true, 0.5f, false, true, false, true},
        {ImageType::Filled, FillMethod::Vertical, 0, true, 0.5f, true, true, false, false},
        {ImageType::Filled, FillMethod::Vertical, 1, true, 0.5f, false, false, true, true},
        {ImageType::Filled, FillMethod::Radial360, 0, true, 0.25f, true, false, false, false},
        {ImageType::Filled, FillMethod::Radial360, 0, false, 0.25f, false, true, false, false},
        {ImageType::Filled, FillMethod::Radial360, 2, true, 0.5f, false, true, false, true},
        {ImageType::Filled, FillMethod::Radial360, 3, false, 0.75f, true, true, false, true},
        {ImageType::Filled, FillMethod::Radial360, 1, true, 1, true, true, true, true},
        {ImageType::Filled, FillMethod::Horizontal, 0, true, 0, false, false, false, false},
        {ImageType::Simple, FillMethod::Horizontal, 0, true, 0.5f, true, true, true, true},  // only filled ones cut
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        dial.type = c.type;
        dial.fillMethod = c.method;
        dial.fillOrigin = c.origin;
        dial.fillClockwise = c.clockwise;
        dial.SetFillAmount(c.amount);
        const Picture picture = Draw(Color::Black());
        EXPECT_EQ(Lit(picture.At(220, 430)), c.lowerLeft) << "case " << i << ", lower left";
        EXPECT_EQ(Lit(picture.At(320, 430)), c.lowerRight) << "case " << i << ", lower right";
        EXPECT_EQ(Lit(picture.At(220, 530)), c.upperLeft) << "case " << i << ", upper left";
        EXPECT_EQ(Lit(picture.At(320, 530)), c.upperRight) << "case " << i << ", upper right";
        EXPECT_EQ(CountPixels(picture, 0, 0, kWidth, kHeight, Lit), CountPixels(picture, 170, 380, 370, 580, Lit))
            << "case " << i << " draws outside its rect";
    }

    // Half a horizontal bar from the left: the left half exactly, to the pixel column.
    dial.type = ImageType::Filled;
    dial.fillMethod = FillMethod::Horizontal;
    dial.fillOrigin = 0;
    dial.SetFillAmount(0.5f);
    const Picture half = Draw(Color::Black());
    EXPECT_EQ(CountPixels(half, 170, 380, 270, 580, Lit), 100 * 200);
    EXPECT_EQ(CountPixels(half, 270, 0, kWidth, kHeight, [](Rgba8 p) { return p.r > 0; }), 0);
}

TEST_F(PainterTest, AGroupAtOpacityZeroDrawsNothingAndGroupsMultiplyDownTheTree) {
    UiRect& outer = Cover("screen");
    CanvasGroup& outerGroup = outer.Owner().AddComponent<CanvasGroup>();
    UiRect& inner = Cover("panel", &outer.GetTransform());
    CanvasGroup& innerGroup = inner.Owner().AddComponent<CanvasGroup>();
    Paint(inner, Color::White());
    Label& label = Element("text", {0, 0}, {800, 200}, &inner.GetTransform()).Owner().AddComponent<Label>();
    label.text = "PAUSED";
    label.fontSize = 120;
    const struct {
        float outer, inner;
        bool ignoreParents;
        int level;  // of the white panel over black
    } cases[] = {
        {0, 1, false, 0},
        {1, 0, false, 0},
        {0.5f, 0.5f, false, 64},
        {0, 1, true, 255},  // the inner group starts afresh
    };
    for (const auto& c : cases) {
        outerGroup.SetAlpha(c.outer);
        innerGroup.SetAlpha(c.inner);
        innerGroup.ignoreParentGroups = c.ignoreParents;
        const Picture picture = Draw(Color::Black());
        const auto off = [&](Rgba8 p) { return !Near(p, c.level, c.level, c.level); };
        // Around the label's band (pixels 430..530 high), where only the panel shows.
        EXPECT_EQ(CountPixels(picture, 0, 0, kWidth, 430, off) + CountPixels(picture, 0, 530, kWidth, kHeight, off), 0)
            << "groups at " << c.outer << " and " << c.inner;
        if (c.level == 0) {
            EXPECT_EQ(CountPixels(picture, 0, 430, kWidth, 530, off), 0) << "the label shows through a group at 0";
        }
    }
}

TEST_F(PainterTest, DrawsInHierarchyOrderAndSkipsWhatIsHidden) {
    // Two overlapping squares, the later sibling over the earlier; a child over its parent.
    Image& red = Paint(Element("red", {-100, 0}, {300, 300}), Color::Red());
    Paint(Element("blue", {100, 0}, {300, 300}), Color::Blue());
    Paint(Element("green", {0, 0}, {40, 40}, &red.GetTransform()), Color::Green());
    Image& hidden = Paint(Element("hidden", {0, 300}, {100, 100}), Color::White());
    Image& off = Paint(Element("off", {0, -300}, {100, 100}), Color::White());
    hidden.Owner().SetActive(false);
    off.SetEnabled(false);

    // Red covers pixels 145..295 across, blue 245..395, green 210..230.
    const Picture picture = Draw(Color::Black());
    EXPECT_TRUE(Near(picture.At(160, 480), 255, 0, 0)) << "red alone";
    EXPECT_TRUE(Near(picture.At(280, 480), 0, 0, 255)) << "blue, the later sibling, over red";
    EXPECT_TRUE(Near(picture.At(220, 480), 0, 255, 0)) << "red's child over red";
    EXPECT_TRUE(Near(picture.At(270, 480 + 150), 0, 0, 0)) << "an inactive object is drawn";
    EXPECT_TRUE(Near(picture.At(270, 480 - 150), 0, 0, 0)) << "a disabled image is drawn";
}

TEST_F(PainterTest, ImagesShowTheirSpritesPixelsTintedByTheirColour) {
    // Four by four in blocks of two, from the bottom: red, green; blue, white. Blocks, so that the
    // middle of each quarter reads one colour through linear filtering, with the whole or a part.
    const uint8_t quarters[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    auto texture = std::make_shared<Texture>();
    texture->name = "quarters";
    texture->width = 4;
    texture->height = 4;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            texture->pixels.insert(texture->pixels.end(), quarters[y / 2 * 2 + x / 2], quarters[y / 2 * 2 + x / 2] + 4);
    // 400 x 400 units at the centre: pixels 170..370 wide, 380..580 high.
    Image& image = Paint(Element("icon", {0, 0}, {400, 400}), Color::White());
    image.sprite.name = "quarters";
    image.sprite.image = texture;
    const struct {
        Color tint;
        Rect uv;
        Rgba8 lowerLeft, lowerRight, upperLeft, upperRight;
    } cases[] = {
        {Color::White(), {0, 0, 1, 1}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}},
        {Color::Yellow(), {0, 0, 1, 1}, {255, 0, 0}, {0, 255, 0}, {0, 0, 0}, {255, 255, 0}},
        {Color::White(), {0.5f, 0.5f, 0.5f, 0.5f}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        image.color = c.tint;
        image.sprite.uv = c.uv;
        const Picture picture = Draw(Color::Black());
        const auto near = [&](int x, int y, Rgba8 want) { return Near(picture.At(x, y), want.r, want.g, want.b, 3); };
        EXPECT_TRUE(near(220, 430, c.lowerLeft)) << "case " << i;
        EXPECT_TRUE(near(320, 430, c.lowerRight)) << "case " << i;
        EXPECT_TRUE(near(220, 530, c.upperLeft)) << "case " << i;
        EXPECT_TRUE(near(320, 530, c.upperRight)) << "case " << i;
    }

    // A sprite given new pixels shows them, once the old ones are let go.
    image.sprite.image.reset();
    texture.reset();
    auto green = std::make_shared<Texture>(Texture{"green", 1, 1, {0, 255, 0, 255}});
    image.sprite.image = green;
    image.sprite.uv = {0, 0, 1, 1};
    image.color = Color::White();
    EXPECT_TRUE(Near(Draw(Color::Black()).At(220, 530), 0, 255, 0));

    // Pixels changed in place show once the texture's version is raised.
    green->pixels = {255, 0, 255, 255};
    ++green->version;
    EXPECT_TRUE(Near(Draw(Color::Black()).At(220, 530), 255, 0, 255)) << "the changed pixels are not uploaded";
}

TEST_F(PainterTest, DrawsARunOfOneSpriteTextureInOneCall) {
    const auto solid = [](uint8_t r, uint8_t g, uint8_t b) {
        return std::make_shared<Texture>(Texture{"solid", 1, 1, {r, g, b, 255}});
    };
    const std::shared_ptr<Texture> a = solid(255, 0, 0), b = solid(0, 0, 255);
    const struct {
        const char* paints;  // c a plain colour, t a label, a and b images of two sprite textures
        int drawCalls;
    } cases[] = {
        {"ctctcc", 1},                          // plain colours and text share one call
        {"aaa", 1},    {"aba", 3}, {"atb", 2},  // text joins whatever texture is bound
        {"cac", 3},
    };
    for (const auto& c : cases) {
        UiRect& holder = Cover("holder");
        int quads = 0, glyphs = 0;
        for (const char* k = c.paints; *k; ++k) {
            UiRect& rect = Element("part", {0, -800.0f + 100 * (k - c.paints)}, {300, 80}, &holder.GetTransform());
            if (*k == 't') {
                Label& label = rect.Owner().AddComponent<Label>();
                label.text = "ab c";
                glyphs += 3;
                continue;
            }
            Image& image = Paint(rect, Color::White());
            if (*k != 'c') image.sprite.image = *k == 'a' ? a : b;
            ++quads;
        }
        Draw(Color::Black());
        EXPECT_EQ(LastCanvasPaintStats().drawCalls, c.drawCalls) << c.paints;
        EXPECT_EQ(LastCanvasPaintStats().triangles, 2 * (quads + glyphs)) << c.paints;
        world.Destroy(holder.Owner());
    }
    Draw(Color::Black());
    EXPECT_EQ(LastCanvasPaintStats().drawCalls, 0) << "an empty canvas draws nothing";
}
