/*
 * Checks that the ways to describe a UI rectangle agree: position, size, pivot, anchors and corner
 * offsets on one side, the transform and screen pixels on the other. The tests build elements
 * under the fixture's canvas, change one description and read the others back. Until a test
 * resizes the screen, the canvas centre is pixel (540, 960), which is where the literal screen
 * positions start from. Several reads follow a setter with no frame between, so those setters must
 * take effect immediately. The last two tests cover refused input and a canvas placed under
 * another rectangle.
 */
#include "platform/core/log.h"
#include "platform/tween/tweens.h"
#include "ui_fixture.h"

using namespace sb;

namespace {
// Drops z so that transform positions and scales can go through SameVec, which compares two
// components.
Vec2 Xy(Vec3 v) { return {v.x, v.y}; }
}  // namespace

using RectTest = UiTest;

TEST_F(RectTest, OffsetsFollowPositionSizeAndPivotAndMovingOneCornerKeepsTheOther) {
    const struct {
        Vec2 pivot, position, size;
    } cases[] = {
        {{0.5f, 0.5f}, {0, 0}, {100, 100}},
        {{0, 0}, {10, -20}, {50, 80}},
        {{1, 0.25f}, {-5, 7}, {40, 60}},
    };
    for (const auto& c : cases) {
        UiRect& rect = Element("box", c.position, c.size);
        rect.SetPivot(c.pivot);
        // The position places the pivot, so the pivot's share of the size lies left of and below
        // it and the rest right and above. With pivot (1, 0.25), position (-5, 7) and size (40,
        // 60) the corners are (-45, -8) and (-5, 52).
        const Vec2 min = c.position - Scale(c.size, c.pivot);
        const Vec2 max = c.position + Scale(c.size, Vec2::One() - c.pivot);
        EXPECT_TRUE(SameVec(rect.OffsetMin(), min));
        EXPECT_TRUE(SameVec(rect.OffsetMax(), max));
        EXPECT_TRUE(SameRect(rect.LocalRect(), {-c.pivot.x * c.size.x, -c.pivot.y * c.size.y, c.size.x, c.size.y}));

        rect.SetOffsetMin(min + Vec2{3, -4});
        EXPECT_TRUE(SameVec(rect.OffsetMin(), min + Vec2{3, -4}));
        EXPECT_TRUE(SameVec(rect.OffsetMax(), max)) << "the other corner stays";
        // Raising the lower corner takes from the size and lowering it adds: an offset change of
        // (3, -4) turns 100 x 100 into 97 x 104.
        EXPECT_TRUE(SameVec(rect.SizeDelta(), c.size - Vec2{3, -4}));
        rect.SetOffsetMax(max + Vec2{5, 6});
        EXPECT_TRUE(SameVec(rect.OffsetMin(), min + Vec2{3, -4}));
        EXPECT_TRUE(SameVec(rect.OffsetMax(), max + Vec2{5, 6}));
    }
    UiRect& box = Element("box", {0, 0}, {100, 100});
    // The corners start at (-50, -50) and (50, 50). With the upper one fixed, the size becomes (50
    // - 10, 50 - 20) and the centred pivot moves to the middle, (30, 35).
    box.SetOffsetMin({10, 20});
    EXPECT_TRUE(SameVec(box.AnchoredPosition(), {30, 35}));
    EXPECT_TRUE(SameVec(box.SizeDelta(), {40, 30}));
}

TEST_F(RectTest, StretchedChildFillsItsParentLessItsOffsetsAndFollowsItsSize) {
    UiRect& panel = Element("panel", {100, 50}, {400, 200});
    // The centre is (540 + 100, 960 + 50) = (640, 1010), and half the size back from it gives the
    // corner (440, 910).
    EXPECT_TRUE(SameRect(panel.ScreenRect(), {440, 910, 400, 200}));
    UiRect& fill = Element("fill", {0, 0}, {0, 0}, &panel.GetTransform());
    fill.SetAnchorMin({0, 0});
    fill.SetAnchorMax({1, 1});
    // With anchors at opposite corners of the parent, the offsets are margins: 400 - 10 - 30 = 360
    // wide and 200 - 20 - 40 = 140 high.
    fill.SetOffsetMin({10, 20});
    fill.SetOffsetMax({-30, -40});
    EXPECT_TRUE(SameVec(fill.Size(), {360, 140}));
    EXPECT_TRUE(SameRect(fill.ScreenRect(), {450, 930, 360, 140}));

    panel.SetSizeDelta({600, 200});
    // The panel grows about its centre, so its left edge moves from 440 to 340. The child starts
    // 10 further in and is 600 - 40 = 560 wide.
    EXPECT_TRUE(SameRect(fill.ScreenRect(), {350, 930, 560, 140}));
    EXPECT_TRUE(SameVec(Xy(fill.GetTransform().Position()), {630, 1000}))
        << "the child's transform follows its parent's new size at once";
    EXPECT_TRUE(SameVec(fill.OffsetMin(), {10, 20})) << "offsets are kept against the anchors";
}

TEST_F(RectTest, CanvasScalesItsReferenceSizeToTheScreen) {
    const struct {
        int width, height;
        float match, scale;
        Vec2 size;
    } cases[] = {
        {1080, 1920, 0.5f, 1, {1080, 1920}},        {540, 960, 0, 0.5f, {1080, 1920}},
        {1920, 1080, 0, 16.0f / 9, {1080, 607.5f}}, {1920, 1080, 1, 0.5625f, {3413.333f, 1920}},
        {1920, 1080, 0.5f, 1, {1920, 1080}},
    };
    UiRect& corner = Element("corner", {0, 0}, {100, 100});
    corner.SetAnchorMin({1, 1});
    corner.SetAnchorMax({1, 1});
    corner.SetPivot({1, 1});
    // Match 0 scales by width and match 1 by height. At 0.5 on 1920 x 1080 the ratios 16/9 and
    // 9/16 must cancel to 1, which a plain average (about 1.17) would not give. The canvas size is
    // the screen divided by the scale, as in 1080 / (16/9) = 607.5.
    for (const auto& c : cases) {
        Screen::SetSize(c.width, c.height);
        canvas->SetMatchWidthOrHeight(c.match);
        Frames(1);
        const float s = c.scale;
        EXPECT_NEAR(canvas->ScaleFactor(), s, 1e-4f) << c.width << "x" << c.height << " match " << c.match;
        EXPECT_TRUE(SameVec(canvas->Size(), c.size, 0.01f));
        EXPECT_TRUE(SameVec(canvas->Owner().GetComponent<UiRect>()->SizeDelta(), c.size, 0.01f));
        EXPECT_TRUE(SameVec(Xy(CanvasTransform().Position()), {c.width / 2.0f, c.height / 2.0f}));
        EXPECT_NEAR(CanvasTransform().LossyScale().x, s, 1e-4f);
        EXPECT_TRUE(SameRect(corner.ScreenRect(), {c.width - 100 * s, c.height - 100 * s, 100 * s, 100 * s}, 0.01f))
            << "an element anchored in the top right corner stays there";
    }
}

TEST_F(RectTest, ScreenPixelsConvertToCanvasUnitsFromTheCentre) {
    const struct {
        int width, height;
        Vec2 pixel, expected;
    } cases[] = {
        {1080, 1920, {1080, 1920}, {540, 960}}, {1080, 1920, {540, 960}, {0, 0}},    {1080, 1920, {0, 0}, {-540, -960}},
        {540, 960, {540, 960}, {540, 960}},     {540, 960, {135, 720}, {-270, 480}},
    };
    for (const auto& c : cases) {
        Screen::SetSize(c.width, c.height);
        // No frame runs after the resize, so the conversion must use the new screen size by
        // itself. On 540 x 960, pixel (135, 720) is (-135, 240) from the centre, and dividing by
        // the scale 0.5 gives (-270, 480).
        EXPECT_TRUE(SameVec(canvas->ScreenToCanvasPosition(c.pixel), c.expected))
            << c.pixel.x << ", " << c.pixel.y << " on " << c.width << "x" << c.height;
    }
}

TEST_F(RectTest, TransformSitsOnThePivotInPixelsAndItsMovesAreKept) {
    Screen::SetSize(540, 960);  // scale factor 0.5
    Frames(1);
    UiRect& panel = Element("panel", {-200, 300}, {500, 400});
    panel.GetTransform().SetLocalScale({2, 2, 1});
    UiRect& star = Element("star", {50, 25}, {40, 40}, &panel.GetTransform());
    Transform& t = star.GetTransform();
    // The panel's pivot is at (270, 480) + 0.5 * (-200, 300) = (170, 630). The star's own scale
    // comes to 1, so its (50, 25) is added unchanged.
    EXPECT_TRUE(SameVec(Xy(t.Position()), {220, 655})) << "the pivot in screen pixels";
    EXPECT_NEAR(t.LossyScale().x, 1, 1e-5f) << "canvas scale 0.5 times the panel's 2";
    const Vec2 size = Scale(star.Size(), Xy(t.LossyScale()));
    const Rect fromTransform{t.Position().x - size.x / 2, t.Position().y - size.y / 2, size.x, size.y};
    EXPECT_TRUE(SameRect(star.ScreenRect(), fromTransform));
    EXPECT_TRUE(SameRect(star.ScreenRect(), {200, 635, 40, 40}));
    // The same rectangle measured from the centre and divided by 0.5: (200 - 270) / 0.5 = -140 and
    // 40 / 0.5 = 80.
    EXPECT_TRUE(SameRect(star.CanvasRect(), {-140, 310, 80, 80})) << "canvas units, from the canvas centre";

    ScaleTo(t, 0, 0.1f);
    Frames(10);
    EXPECT_EQ(star.ScreenRect().width, 0) << "a scale tween shrinks the element on screen";

    t.SetPosition({300, 700, 0});
    Frames(1);
    EXPECT_TRUE(SameVec(Xy(t.Position()), {300, 700})) << "the frame's layout keeps a move of the transform";
    // Measured from the panel's pivot at (170, 630), the move becomes the new anchored position.
    EXPECT_TRUE(SameVec(star.AnchoredPosition(), {130, 70}));
    t.SetParent(&CanvasTransform());
    // Changing the parent keeps the place on screen, so the anchored position is recomputed: (300
    // - 270) / 0.5 = 60 and (700 - 480) / 0.5 = 440.
    EXPECT_TRUE(SameVec(star.AnchoredPosition(), {60, 440})) << "now against the canvas, in its units";
    star.SetAnchoredPosition({0, 0});
    EXPECT_TRUE(SameVec(Xy(t.Position()), {270, 480})) << "setting the rectangle moves the transform at once";
}

TEST_F(RectTest, BadValuesAreRefusedWithALogLine) {
    UiRect& box = Element("box", {10, 10}, {100, 100});
    LogCapture log;
    // One bad component refuses the whole vector; the finite 4 is not taken either.
    box.SetSizeDelta({NAN, 4});
    canvas->SetReferenceSize({0, 1920});
    canvas->Owner().GetComponent<UiRect>()->SetSizeDelta({5, 5});
    EXPECT_TRUE(SameVec(box.SizeDelta(), {100, 100}));
    EXPECT_NEAR(canvas->ScaleFactor(), 1, 1e-6f);
    EXPECT_TRUE(SameVec(canvas->Size(), {1080, 1920}));
    // Stops the test here on a wrong count, as the failure message below indexes the first line.
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_TRUE(log.Contains("size delta (nan, 4.000000) is not finite")) << log.Lines()[0];
    EXPECT_TRUE(log.Contains("reference size"));
    EXPECT_TRUE(log.Contains("covers the screen for its canvas"));
}

TEST_F(RectTest, RectangleAboveARootCanvasLeavesTheCanvasOnTheScreen) {
    SceneObject& holder = scene.CreateObject("holder");
    UiRect& rect = holder.AddComponent<UiRect>();
    CanvasTransform().SetParent(&holder.GetTransform());
    UiRect& star = Element("star", {100, 0}, {40, 40});
    Frames(1);
    // No frame follows, so a canvas that took its place from the parent rectangle, even briefly,
    // would show up in the positions below.
    rect.SetSizeDelta({10, 10});
    EXPECT_TRUE(SameVec(Xy(CanvasTransform().Position()), {540, 960})) << "the canvas drives its own rectangle";
    EXPECT_TRUE(SameVec(Xy(star.GetTransform().Position()), {640, 960}));
}
