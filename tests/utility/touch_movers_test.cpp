// The touch movers: the relative drag with its axis mask, the pick-up reach of the absolute drag
// and the offset it keeps, the UI element pinned to the finger, and the screen point in canvas units.
#include "platform/camera/camera.h"
#include "platform/camera/screen.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"
#include "utility/canvas_positioning_extensions.h"
#include "utility/drag_move.h"
#include "utility/touch_move.h"
#include "utility/ui_touch_move.h"
#include "utility_fixture.h"

using Ozmir::Common::DragMove;
using Ozmir::Common::TouchMove;
using Ozmir::Common::UITouchMove;
using Ozmir::Extensions::CanvasPositioningExtensions;

namespace {

::testing::AssertionResult Near(sb::Vec3 actual, sb::Vec3 expected, float eps = 1e-3f) {
    // eps bounds the length of the difference vector, not each component, and a distance of
    // exactly eps still passes.
    if (sb::Length(actual - expected) <= eps) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// A main camera at the origin looking along +z, and a piece 10 units in front of it.
struct TouchMoversTest : UtilityTest {
    // These initialisers call Make, which works because the base struct has already built the
    // world and the scene. The references are used by every drag test below, so the piece must
    // outlive the whole test body.
    sb::Camera& camera = MakeCamera();
    sb::SceneObject& piece = MakePiece();

    sb::Camera& MakeCamera() {
        sb::SceneObject& o = Make("Main Camera");
        // No test hands this camera to a mover; the tag is all that marks it as the main one.
        o.SetTag(sb::Camera::kMainCameraTag);
        return o.AddComponent<sb::Camera>();
    }
    sb::SceneObject& MakePiece() {
        sb::SceneObject& o = Make("piece");
        o.GetTransform().SetPosition({0, 0, 10});
        return o;
    }
    // Projects a world point to pixels and drops the depth, so a test can state finger positions
    // in the same units as the piece's position.
    sb::Vec2 PixelOf(sb::Vec3 point) const {
        const sb::Vec3 p = camera.WorldToScreenPoint(point);
        return {p.x, p.y};
    }
    // The finger over a world point in the piece's plane, for one frame.
    void Down(sb::Vec3 point) {
        // The input is set before the frame runs, so the components see the finger already down in
        // that frame.
        world.Input().Press(PixelOf(point));
        Frames(1);
    }
    void MoveTo(sb::Vec3 point) {
        world.Input().Move(PixelOf(point));
        Frames(1);
    }
    void Up() {
        // Releasing at the last known position means the lift itself adds no movement.
        world.Input().Release(world.Input().Position());
        Frames(1);
    }
    sb::Vec3 At() const { return piece.GetTransform().Position(); }
};

}  // namespace

TEST_F(TouchMoversTest, ADragMovesByTheFingersMovementOnTheFreeAxesAndTheFirstFrameOfATouchMovesNothing) {
    struct Case {
        sb::Vec3 mask;
        sb::Vec3 moved;  // by a finger that goes 2 right and 3 up
    };
    // The third mask has 5 for y yet expects 3, not 15: a nonzero entry frees the axis and does
    // not scale the movement. The z entry is 1 throughout, but the finger stays in the plane z =
    // 10, so z never changes.
    const Case cases[] = {{{1, 1, 1}, {2, 3, 0}}, {{1, 0, 1}, {2, 0, 0}}, {{0, 5, 1}, {0, 3, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mask.x << ", " << c.mask.y << ", " << c.mask.z);
        // The piece is shared by the cases, so each one has to start by undoing the movement of
        // the one before.
        piece.GetTransform().SetPosition({0, 0, 10});
        piece.SetActive(false);
        auto& drag = piece.AddComponent<DragMove>();
        drag.moveBool = c.mask;
        piece.SetActive(true);
        Frames(1);

        Down({4, -4, 10});  // far from the piece
        EXPECT_TRUE(Near(At(), {0, 0, 10})) << "the first frame of a touch only takes the finger's place";
        Frames(5);
        EXPECT_TRUE(Near(At(), {0, 0, 10})) << "a finger held still does nothing";
        // Two steps of (1, 1.5) add up to the (2, 3) of the table, so the movement has to
        // accumulate over frames.
        MoveTo({5, -2.5f, 10});
        MoveTo({6, -1, 10});
        EXPECT_TRUE(Near(At(), sb::Vec3{0, 0, 10} + c.moved));
        Up();
        // The finger lands 9 left of and 4 above where it lifted. If the old place were still
        // remembered, the free axes would jump by (-9, 4).
        Down({-3, 3, 10});
        EXPECT_TRUE(Near(At(), sb::Vec3{0, 0, 10} + c.moved)) << "a new touch starts a new drag";
        Up();
        // Without this the next case would have two DragMove components on the piece, each with
        // its own mask.
        world.Destroy(drag);
        Frames(1);
    }
}

TEST_F(TouchMoversTest, ATouchPicksThePieceUpOnlyWithinReachAndKeepsTheOffsetItHadThere) {
    piece.AddComponent<TouchMove>();
    Frames(1);
    Down({0.6f, 0, 10});
    EXPECT_TRUE(Near(At(), {0, 0, 10})) << "0.6 away does not pick it up";
    // The finger is now about 0.447 from the piece in a straight line. It was already down when it
    // came near, so the pick-up is tested during a touch and not just on its first frame.
    MoveTo({0.4f, 0.2f, 10});  // slides to within reach
    EXPECT_TRUE(Near(At(), {0, 0, 10})) << "picked up where it is";
    // The piece was picked up 0.4 left of and 0.2 below the finger, so a finger at (3, 1.2) puts
    // it at (2.6, 1).
    MoveTo({3, 1.2f, 10});
    EXPECT_TRUE(Near(At(), {2.6f, 1, 10}));
    MoveTo({-20, 15.2f, 10});  // fast, far out of reach
    EXPECT_TRUE(Near(At(), {-20.4f, 15, 10})) << "held: the offset is kept";
    Up();
    // The piece rests at (-20.4, 15), so this touch begins about 1.08 away and then moves further
    // off.
    Down({-20, 16, 10});
    MoveTo({-25, 16, 10});
    EXPECT_TRUE(Near(At(), {-20.4f, 15, 10})) << "let go at the release; 1 away is out of reach again";
}

TEST_F(TouchMoversTest, ATouchWithTheDepthLockedMovesThePieceInXAndYAndKeepsItsDepth) {
    piece.SetActive(false);
    piece.AddComponent<TouchMove>().moveBool = {1, 1, 0};
    piece.SetActive(true);
    Frames(1);
    // The offset taken here is (-0.2, -0.1), which turns the finger's (-4, 2.1) into (-4.2, 2).
    Down({0.2f, 0.1f, 10});
    MoveTo({-4, 2.1f, 10});
    EXPECT_TRUE(Near(At(), {-4.2f, 2, 10}));
    // Near already allows an error of 1e-3 over the whole position; the locked depth is held to a
    // tighter 1e-4.
    EXPECT_NEAR(At().z, 10, 1e-4f);
}

TEST_F(TouchMoversTest, AUiElementIsPinnedToTheFingerInCanvasUnitsAndStaysWhereItWasLeft) {
    struct Case {
        // screen and touch are in pixels from a corner, while offset and expected are in canvas
        // units, with expected measured from the centre. In the last case 135 / 540 - 0.5 = -0.25,
        // times 1080 gives -270, and 720 / 960 - 0.5 = 0.25, times 1920 gives 480. In the third,
        // (-540, -960) plus the offset gives (-530, -980).
        sb::Vec2 screen, canvasSize, touch, offset, expected;
    };
    const Case cases[] = {
        {{1080, 1920}, {1080, 1920}, {1080, 1920}, {0, 0}, {540, 960}},
        {{1080, 1920}, {1080, 1920}, {540, 960}, {0, 0}, {0, 0}},
        {{1080, 1920}, {1080, 1920}, {0, 0}, {10, -20}, {-530, -980}},
        {{540, 960}, {1080, 1920}, {135, 720}, {0, 0}, {-270, 480}},  // a canvas scaled up twice
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "touch " << c.touch.x << ", " << c.touch.y);
        sb::Screen::SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        sb::SceneObject& root = Make("canvas");
        auto& canvas = root.AddComponent<sb::Canvas>();
        canvas.SetReferenceSize(c.canvasSize);
        sb::SceneObject& element = Make("finger mark", &root.GetTransform());
        element.SetActive(false);
        auto& rect = element.AddComponent<sb::UiRect>();
        element.AddComponent<UITouchMove>().offset = c.offset;
        element.SetActive(true);
        Frames(1);

        world.Input().Press(c.touch);
        Frames(1);
        EXPECT_NEAR(rect.AnchoredPosition().x, c.expected.x, 1e-3f);
        EXPECT_NEAR(rect.AnchoredPosition().y, c.expected.y, 1e-3f);
        // The move and the release both come before the next frame, so that frame finds the finger
        // elsewhere and already up. In the first case, following it would take x from 540 to -270.
        world.Input().Move(c.screen * 0.25f);
        world.Input().Release(c.screen * 0.25f);
        Frames(2);
        EXPECT_NEAR(rect.AnchoredPosition().x, c.expected.x, 1e-3f) << "released: it stays";
        world.Destroy(root);
        Frames(1);
    }
}

TEST_F(TouchMoversTest, AScreenPointInCanvasUnitsIsTheViewportPointLessAHalfTimesTheCanvasSize) {
    sb::Screen::SetSize(1080, 1920);
    auto& canvas = Make("canvas").AddComponent<sb::Canvas>();
    // The canvas differs from the screen in size, so an answer left in pixels would fail. For the
    // third case, (270 / 1080 - 0.5) * 720 = -180 and (1440 / 1920 - 0.5) * 1280 = 320.
    canvas.SetReferenceSize({720, 1280});
    const struct {
        // The inputs have depths 5, 0 and 2 but each expected z is 0: the depth does not carry
        // over.
        sb::Vec3 screen, expected;
    } cases[] = {
        {{0, 0, 5}, {-360, -640, 0}},
        {{1080, 1920, 0}, {360, 640, 0}},
        {{270, 1440, 2}, {-180, 320, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(Near(CanvasPositioningExtensions::ScreenToCanvasPosition(canvas, c.screen), c.expected));
        // The same point as a fraction of the screen, so both functions must agree. The divisors
        // have to match the size set at the top of the test.
        const sb::Vec3 viewport{c.screen.x / 1080, c.screen.y / 1920, 7};
        EXPECT_TRUE(Near(CanvasPositioningExtensions::ViewportToCanvasPosition(canvas, viewport), c.expected));
    }
}
