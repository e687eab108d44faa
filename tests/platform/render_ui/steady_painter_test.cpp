// A steady frame of a busy UI draws without allocating.
#include "painter_fixture.h"
#include "platform/render/texture.h"
#include "support/count_allocations.h"

using namespace sb;

using SteadyPainterTest = PainterTest;

TEST_F(SteadyPainterTest, DrawingABusyCanvasAllocatesNothingOnceWarm) {
    if (!SB_COUNT_ALLOCATIONS) GTEST_SKIP() << "allocations are not counted under the address sanitizer";
    auto icon = std::make_shared<Texture>(Texture{"icon", 1, 1, {255, 200, 0, 255}});
    for (int row = 0; row < 6; ++row) {
        UiRect& panel = Element("panel", {0, -750.0f + 300 * row}, {1000, 250});
        panel.Owner().AddComponent<CanvasGroup>().SetAlpha(0.8f);
        Paint(panel, Color::Gray());
        for (int i = 0; i < 6; ++i) {
            // Plain bars and textured icons alternate as siblings, so the bound texture keeps
            // changing and the frame takes many draw calls instead of one.
            Image& bar = Paint(Element("bar", {-400.0f + 160 * i, 50}, {140, 40}, &panel.GetTransform()), Color::Red());
            bar.type = ImageType::Filled;
            bar.fillMethod = i % 2 ? FillMethod::Radial360 : FillMethod::Horizontal;
            // Amounts run from 0.3 at i = 0 to 0.8 at i = 5, so every bar is cut part way, the odd
            // ones radially.
            bar.SetFillAmount(0.1f * i + 0.3f);
            Paint(Element("icon", {-400.0f + 160 * i, -50}, {60, 60}, &panel.GetTransform()), Color::White())
                .sprite.image = icon;
        }
        Label& score = Element("score", {0, 0}, {900, 100}, &panel.GetTransform()).Owner().AddComponent<Label>();
        score.text = "LEVEL 12  x3  +150";
    }
    // Made once, outside the counted frames: the fixture's Draw would build a framebuffer and a
    // pixel vector on each call, and the vector alone would count as an allocation.
    TestFramebuffer target(kWidth, kHeight);
    const auto frames = [&](int count) {
        for (int f = 0; f < count; ++f) {
            world.Tick(1.0f / 60.0f);
            DrawCanvases(world, kWidth, kHeight);
        }
    };
    frames(3);  // warm: the lists and the vertex buffer reach their size
    const long before = allocations.load();
    // The tick is counted along with the drawing, so a single allocation by either in any of the
    // 30 frames fails the test.
    frames(30);
    EXPECT_EQ(allocations.load() - before, 0);
}
