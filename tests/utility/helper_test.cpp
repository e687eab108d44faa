// The shared helpers: the shuffle, the delayed call, the nearest-point searches, the rectangle
// clamp, the angle, the remap, and the defined values where an input leaves the sum meaningless.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/camera/screen.h"
#include "platform/core/random.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"
#include "utility/component_extensions.h"
#include "utility/helper.h"
#include "utility/rect_transform_extensions.h"
#include "utility/vector_extensions.h"
#include "utility_fixture.h"

using Ozmir::Common::Helper;

namespace {

::testing::AssertionResult SamePoint(sb::Vec3 actual, sb::Vec3 expected) {
    // The failure text spells out both points, so a failing table row shows its coordinates.
    if (actual == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

}  // namespace

TEST(HelperTest, AReshuffleMovesOnlyFromItsStartAndReachesEveryOrderOfTheRest) {
    struct Case {
        std::vector<std::string> list;
        int startFrom;
        size_t orders;  // distinct results expected over many shuffles
    };
    // The count is the factorial of the elements from startFrom on: 2 leaves c and d, so 2! = 2,
    // and 0 leaves four, so 4! = 24. A negative start acts as 0. A start on the last element or
    // past the end changes nothing, and an empty list has its one empty order.
    const Case cases[] = {
        {{"a", "b", "c", "d"}, 2, 2},
        {{"a", "b", "c", "d"}, 0, 24},
        {{"a", "b", "c", "d"}, -3, 24},
        {{"a", "b", "c", "d"}, 3, 1},
        {{"a", "b", "c", "d"}, 4, 1},
        {{"a", "b", "c", "d"}, 9, 1},
        {{}, 0, 1},
        {{}, 5, 1},
    };
    FreshGameRun fresh;  // the process-wide random source is seeded here
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.list.size() << " from " << c.startFrom);
        // Seeded again for each case, so a case gives the same shuffles whatever rows stand before
        // it. With 400 rounds for at most 24 orders, a fair shuffle is very unlikely to miss one.
        sb::GlobalRandom().Seed(5);
        std::set<std::vector<std::string>> seen;
        for (int round = 0; round < 400; ++round) {
            std::vector<std::string> list = c.list;
            Helper::Reshuffle(list, c.startFrom);
            // The smaller of the two limits keeps the index inside the list when startFrom lies
            // past its end; a negative start makes the loop run zero times.
            for (int i = 0; i < std::min(c.startFrom, static_cast<int>(list.size())); ++i)
                EXPECT_EQ(list[static_cast<size_t>(i)], c.list[static_cast<size_t>(i)]);
            // Sorting the result gives back the input only because the lists in the table are in
            // ascending order; a new row has to keep to that.
            std::vector<std::string> sorted = list;
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(sorted, c.list) << "the same elements";
            seen.insert(list);
        }
        // Equality works both ways: too few orders mean some cannot be reached, too many mean that
        // fixed elements moved.
        EXPECT_EQ(seen.size(), c.orders);
    }
}

TEST(HelperTest, TheNearestPointSearchesDifferInTheirReachAndGiveTheOriginWhenNothingQualifies) {
    struct Case {
        std::vector<sb::Vec3> list;
        sb::Vec3 position;
        sb::Vec3 closesPoint;  // Helper: within 1000, the first of equals
        sb::Vec3 closest;      // the extension: any distance
    };
    // The reach of 1000 is exclusive: a point at exactly 1000 gives the origin, while one at
    // 1006.5 - 7 = 999.5 is found. The origin also stands for "nothing found", so a caller cannot
    // tell it from a real point there.
    const Case cases[] = {
        {{{2000, 0, 0}}, {0, 0, 0}, {0, 0, 0}, {2000, 0, 0}},
        {{{1, 0, 0}, {-1, 0, 0}}, {0, 0, 0}, {1, 0, 0}, {1, 0, 0}},
        {{{5, 0, 0}, {0, 2, 0}, {0, 0, -3}}, {0, 0, 0}, {0, 2, 0}, {0, 2, 0}},
        {{{0, 0, 1000}}, {0, 0, 0}, {0, 0, 0}, {0, 0, 1000}},
        {{{7, 7, 7}}, {7, 7, 1006.5f}, {7, 7, 7}, {7, 7, 7}},
        {{}, {3, 4, 5}, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.list.size() << " points");
        EXPECT_TRUE(SamePoint(Helper::GetClosesPoint(c.list, c.position), c.closesPoint));
        // The extension takes the position first and the list second, the reverse of the helper.
        EXPECT_TRUE(SamePoint(Extensions::Vector3Extensions::GetClosest(c.position, c.list), c.closest));
    }
}

TEST(HelperTest, ClampRectKeepsTheCornerInTheBoundsAndARectangleLargerThanThemGivesADefinedValue) {
    struct Case {
        const char* what;
        sb::Rect src, bounds, expected;
    };
    // The upper limit of the corner is the bounds' size, not their far edge. In the second row x
    // goes from -10 to 0 and the width is 50 - (-10) = 60. In the fourth the limits for x are 60
    // and 50, the lower one wins, and the width 50 - 70 is negative and becomes 0.
    const Case cases[] = {
        {"inside", {10, 10, 20, 20}, {0, 0, 50, 50}, {10, 10, 20, 20}},
        {"past the left edge: the width from the unclamped x", {-10, 20, 100, 100}, {0, 0, 50, 50}, {0, 20, 60, 30}},
        {"starting past the bounds", {70, 80, 10, 10}, {0, 0, 50, 50}, {50, 50, 0, 0}},
        {"bounds whose corner lies past their size", {70, 10, 10, 10}, {60, 0, 50, 50}, {60, 10, 0, 10}},
        {"negative size", {5, 5, -4, -4}, {0, 0, 50, 50}, {5, 5, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const sb::Rect got = Helper::ClampRect(c.src, c.bounds);
        EXPECT_EQ(got, c.expected) << got.x << ", " << got.y << ", " << got.width << ", " << got.height;
    }
}

TEST(HelperTest, RemapCarriesAValueBetweenRangesUnclampedAndAnEmptySourceRangeGivesTheTargetsStart) {
    struct Case {
        float value, from1, to1, from2, to2, expected;
    };
    // The value's share of the source range is carried over to the target: 15 is 1.5 of 0 to 10,
    // giving 100 + 1.5 * 100 = 250. A descending source works too: (2 - 10) / (0 - 10) = 0.8.
    const Case cases[] = {
        {5, 0, 10, 100, 200, 150}, {15, 0, 10, 100, 200, 250}, {-5, 0, 10, 100, 200, 50},
        {2, 10, 0, 0, 1, 0.8f},    {3, 2, 2, 7, 9, 7},         {2, 2, 2, -1, 1, -1},
    };
    for (const Case& c : cases) {
        const float got = Helper::Remap(c.value, c.from1, c.to1, c.from2, c.to2);
        EXPECT_NEAR(got, c.expected, 1e-4f) << c.value << " from [" << c.from1 << ", " << c.to1 << "]";
        // With an empty source range the plain formula would divide 1 by 0 or 0 by 0, giving
        // infinity or NaN, which would then spread through later sums.
        EXPECT_TRUE(std::isfinite(got));
    }
}

TEST(HelperTest, CalculateAngleIsTheCounterClockwiseAngleFromUp) {
    struct Case {
        sb::Vec3 from, to;
        float expected;
    };
    // Right is 270 and left is 90, as the angle grows counter-clockwise from up. Only the
    // difference counts: from (2, 3) to (1, 4) is (-1, 1), which is 45. Two equal points give 0.
    const Case cases[] = {
        {{0, 0, 0}, {1, 0, 0}, 270}, {{0, 0, 0}, {-1, 0, 0}, 90}, {{0, 0, 0}, {0, 1, 0}, 0},
        {{0, 0, 0}, {1, 1, 0}, 315}, {{2, 3, 0}, {1, 4, 0}, 45},  {{0, 0, 0}, {0, -1, 0}, 180},
        {{4, 4, 4}, {4, 4, 4}, 0},
    };
    for (const Case& c : cases) {
        const float got = Helper::CalculateAngle(c.from, c.to);
        // 360 and 0 are the same angle.
        EXPECT_NEAR(std::fmod(got + 360.0f, 360.0f), c.expected, 1e-2f)
            << c.to.x - c.from.x << ", " << c.to.y - c.from.y;
    }
}

TEST(HelperTest, VectorExtensionsTurnScreenPointsAndWorkComponentWise) {
    FreshGameRun fresh;
    // The flip to the GUI's downward y axis subtracts from the screen height, so the size has to
    // be set first: y 0 becomes 1920 and y 1920 becomes 0, with x and z carried over.
    sb::Screen::SetSize(1080, 1920);
    EXPECT_TRUE(SamePoint(VectorExtensions::ToGuiCoordinateSystem({10, 0, 3}), {10, 1920, 3}));
    EXPECT_TRUE(SamePoint(VectorExtensions::ToGuiCoordinateSystem({10, 1920, 3}), {10, 0, 3}));
    EXPECT_TRUE(SamePoint(VectorExtensions::Mask({2, 3, 4}, {1, 0, 1}), {2, 0, 4}));
    EXPECT_TRUE(SamePoint(VectorExtensions::ScalerMultiply({2, 3, 4}, {-1, 0.5f, 2}), {-2, 1.5f, 8}));
    EXPECT_TRUE(SamePoint(VectorExtensions::Abs({-2, 3, -0.5f}), {2, 3, 0.5f}));
    const sb::Vec3 inverse = VectorExtensions::Inverse({2, -4, 0});
    EXPECT_EQ(inverse.x, 0.5f);
    EXPECT_EQ(inverse.y, -0.25f);
    // A zero component is not caught; its reciprocal comes out as infinity, which callers have to
    // expect.
    EXPECT_TRUE(std::isinf(inverse.z));
    EXPECT_TRUE(SamePoint(Extensions::Vector3IntExtensions::ToVector3({-3, 0, 7}), {-3, 0, 7}));
}

namespace {

// A component without behaviour of its own, used as the owner of a wait and as a type to look up.
struct Tally : sb::ComponentOf<Tally> {
    int calls = 0;
};

}  // namespace

using HelperSceneTest = UtilityTest;

TEST_F(HelperSceneTest, AWaitCallsBackOnceAfterItsGameTimeUnlessItsOwnerGoesFirst) {
    // Half speed separates game time from real time: a wait of 0.5 s then needs 60 frames instead
    // of 30.
    world.Time().SetTimeScale(0.5f);
    struct Case {
        const char* what;
        void (*before)(sb::World&, Tally&);  // done a quarter of a second in
        int calls;
    };
    const Case cases[] = {
        {"left alone", [](sb::World&, Tally&) {}, 1},
        {"owner destroyed", [](sb::World& w, Tally& t) { w.Destroy(t); }, 0},
        {"owner's object deactivated", [](sb::World&, Tally& t) { t.Owner().SetActive(false); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int calls = 0;
        sb::SceneObject& o = Make("waiter");
        Tally& owner = o.AddComponent<Tally>();
        // The callback holds a reference to this round's counter, so the waiter is destroyed
        // before the round ends.
        Helper::Wait(owner, 0.5f, [&calls] { ++calls; });
        Frames(15);  // 0.125 s of game time
        c.before(world, owner);
        // 15 + 44 = 59 frames make about 0.492 s of game time, just short of the wait.
        Frames(44);
        EXPECT_EQ(calls, 0) << "0.5 s of game time is 1 s at half speed";
        if (o.ActiveSelf()) Frames(2);
        // Another full second of game time, twice the wait, so a callback that repeated would be
        // counted again.
        Frames(120);
        EXPECT_EQ(calls, c.calls);
        world.Destroy(o);
        Frames(1);
    }
}

TEST_F(HelperSceneTest, CornerInsetsSetOneCoordinateEachAndTheScreenRectangleIsCentredOnThePivot) {
    sb::SceneObject& canvas = Make("canvas");
    canvas.AddComponent<sb::Canvas>().SetReferenceSize({1080, 1920});
    sb::UiRect& rt = Make("panel", &canvas.GetTransform()).AddComponent<sb::UiRect>();
    rt.SetSizeDelta({200, 100});
    Frames(1);
    // The canvas centre less half the size: 540 - 100 = 440 and 960 - 50 = 910.
    EXPECT_EQ(Helper::RectTransformToScreenSpace(rt), (sb::Rect{440, 910, 200, 100}));

    // Values that none of the insets below would produce, so a coordinate left alone can be told
    // from one that was set.
    rt.SetOffsetMax({30, 40});
    // Insets count inwards from their edge, so right and top are stored negated in offsetMax,
    // while left and bottom go into offsetMin as they are.
    RectTransformExtensions::Right(rt, 20);
    EXPECT_EQ(rt.OffsetMax().x, -20);
    EXPECT_EQ(rt.OffsetMax().y, 40) << "Right leaves offsetMax.y";
    // Each call returns the rectangle it was given, which allows the nesting; Left runs first and
    // Top last.
    RectTransformExtensions::Top(RectTransformExtensions::Bottom(RectTransformExtensions::Left(rt, 5), 6), 7);
    EXPECT_EQ(rt.OffsetMin().x, 5);
    EXPECT_EQ(rt.OffsetMin().y, 6);
    EXPECT_EQ(rt.OffsetMax().x, -20);
    EXPECT_EQ(rt.OffsetMax().y, -7);
}

TEST_F(HelperSceneTest, GetOrAddComponentAddsOnlyOnceFromTheObjectOrFromAnyOfItsComponents) {
    sb::SceneObject& o = Make("holder");
    Tally& first = o.AddComponent<Tally>();
    // Makes sure the next call has to add the component, so that the one after it can only be
    // finding it.
    EXPECT_FALSE(Extensions::ComponentExtensions::HasComponent<sb::UiRect>(first));
    sb::UiRect& a = Extensions::ComponentExtensions::GetOrAddComponent<sb::UiRect>(first);
    sb::UiRect& b = Extensions::SceneObjectExtensions::GetOrAddComponent<sb::UiRect>(o);
    EXPECT_EQ(&a, &b);
    EXPECT_TRUE(Extensions::SceneObjectExtensions::HasComponent<sb::UiRect>(o));
    // The lookup goes through the owning object, so starting from the UiRect still finds the Tally
    // beside it.
    EXPECT_EQ(&Extensions::ComponentExtensions::GetOrAddComponent<Tally>(a), &first);
    Tally& second = Extensions::ComponentExtensions::AddComponent<Tally>(a);
    EXPECT_NE(&second, &first) << "AddComponent always adds";
    // Two Tally components and one UiRect; a lookup that had added a duplicate would raise the
    // count.
    EXPECT_EQ(o.ComponentCount(), 3);
}
