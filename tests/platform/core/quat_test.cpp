#include "platform/core/quat.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>

#include "platform/core/math_expect.h"

namespace sb {
namespace {

// How the game reads a 2D direction on screen as a roll angle.
float CalculateAngle(Vec3 from, Vec3 to) { return EulerAngles(FromToRotation(Vec3::Up(), to - from)).z; }

Vec3 DirectionAtYaw(float deg) { return {std::sin(deg * kDeg2Rad), 0, std::cos(deg * kDeg2Rad)}; }

TEST(Quat, PositiveRotationsFollowTheAxisConventions) {
    struct Case {
        Vec3 axis, in, out;
    };
    const Case cases[] = {
        {Vec3::Forward(), Vec3::Right(), Vec3::Up()},  // about z: +x toward +y
        {Vec3::Up(), Vec3::Forward(), Vec3::Right()},  // about y: +z toward +x
        {Vec3::Right(), Vec3::Up(), Vec3::Forward()},  // about x: +y toward +z
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(VecNear(AngleAxis(90, c.axis) * c.in, c.out)) << c.axis;
        EXPECT_TRUE(VecNear(AngleAxis(-90, c.axis) * c.out, c.in)) << c.axis;
    }
    EXPECT_TRUE(VecNear(Quat::Euler(0, 0, 90) * Vec3::Right(), Vec3::Up()));
    EXPECT_TRUE(VecNear(Quat::Euler(0, 90, 0) * Vec3::Forward(), Vec3::Right()));
    EXPECT_TRUE(VecNear(Quat::Euler(90, 0, 0) * Vec3::Up(), Vec3::Forward()));
    // A non-unit axis means the same axis.
    EXPECT_TRUE(SameRotation(AngleAxis(30, Vec3{0, 5, 0}), AngleAxis(30, Vec3::Up())));
    EXPECT_EQ(AngleAxis(30, Vec3::Zero()), Quat::Identity());
}

TEST(Quat, ProductAppliesRightOperandFirst) {
    const Quat a = AngleAxis(90, Vec3::Up()), b = AngleAxis(90, Vec3::Forward());
    // b turns +x to +y, which a leaves alone. The other way round, a turns +x to -z, which b leaves alone.
    EXPECT_TRUE(VecNear((a * b) * Vec3::Right(), Vec3::Up()));
    EXPECT_TRUE(VecNear((b * a) * Vec3::Right(), Vec3{0, 0, -1}));
    const Vec3 v{0.3f, -1.2f, 2.0f};
    EXPECT_TRUE(VecNear((a * b) * v, a * (b * v)));
    Quat c = a;
    c *= b;
    EXPECT_EQ(c, a * b);
}

TEST(Quat, EulerComposesZThenXThenY) {
    const float angles[][3] = {{10, 20, 30}, {-45, 170, 5}, {80, -30, 200}, {0, 0, 90}, {90, 45, 0}};
    for (const auto& e : angles) {
        const Quat expected =
            AngleAxis(e[1], Vec3::Up()) * AngleAxis(e[0], Vec3::Right()) * AngleAxis(e[2], Vec3::Forward());
        EXPECT_TRUE(SameRotation(Quat::Euler(e[0], e[1], e[2]), expected, 1e-5f)) << e[0] << " " << e[1] << " " << e[2];
        EXPECT_EQ(Quat::Euler(Vec3{e[0], e[1], e[2]}), Quat::Euler(e[0], e[1], e[2]));
    }
}

TEST(Quat, EulerAnglesRoundTripsATableOfAngles) {
    // x within (-90, 90) reads back as given (modulo 360); anything else reads back as the same rotation.
    const float angles[][3] = {
        {0, 0, 0},       {10, 20, 30}, {-10, -20, -30}, {45, 330, 200},   {89, 10, 20},
        {-89, 350, 170}, {0, 359, 0},  {30, 0, 0},      {0, 0, 270},      {-60, 180, 180},
        {5, 720, -45},   {0, 330, 0},  {89.9f, 40, 10}, {-89.9f, 40, 10}, {1e-4f, 1e-4f, 1e-4f},
    };
    for (const auto& e : angles) {
        const Quat q = Quat::Euler(e[0], e[1], e[2]);
        const Vec3 back = EulerAngles(q);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
            EXPECT_TRUE(SameAngle(back[i], e[i], 0.02f))
                << "component " << i << " of " << e[0] << " " << e[1] << " " << e[2];
        }
        EXPECT_TRUE(SameRotation(Quat::Euler(back), q)) << e[0] << " " << e[1] << " " << e[2];
    }

    // Outside the principal range the angles change but the rotation must not.
    for (const Vec3 e : {Vec3{120, 10, 20}, Vec3{180, 0, 0}, Vec3{-150, 70, -30}, Vec3{270, 30, 60}}) {
        const Quat q = Quat::Euler(e);
        EXPECT_TRUE(SameRotation(Quat::Euler(EulerAngles(q)), q)) << e;
    }
}

TEST(Quat, EulerAnglesRoundTripsADenseGrid) {
    for (float x = -85; x <= 85; x += 17)
        for (float y = -180; y < 540; y += 37)
            for (float z = -360; z < 360; z += 41) {
                const Quat q = Quat::Euler(x, y, z);
                const Vec3 back = EulerAngles(q);
                ASSERT_TRUE(SameAngle(back.x, x, 0.01f) && SameAngle(back.y, y, 0.01f) && SameAngle(back.z, z, 0.01f))
                    << "(" << x << ", " << y << ", " << z << ") read back as " << back;
            }
}

TEST(Quat, EulerAnglesLookingStraightUpOrDown) {
    // Only y ± z is defined there: the read-back puts it all in y, keeps z at 0 and stays finite.
    EXPECT_TRUE(VecNear(EulerAngles(Quat::Euler(90, 30, 0)), Vec3{90, 30, 0}, 1e-3f));
    EXPECT_TRUE(VecNear(EulerAngles(Quat::Euler(-90, 30, 0)), Vec3{270, 30, 0}, 1e-3f));
    for (const Vec3 e : {Vec3{90, 30, 20}, Vec3{-90, 30, 20}, Vec3{90, 200, 300}, Vec3{89.999f, 10, 50},
                         Vec3{-89.9999f, 250, 15}, Vec3{90.001f, 0, 45}}) {
        const Quat q = Quat::Euler(e);
        const Vec3 back = EulerAngles(q);
        EXPECT_TRUE(std::isfinite(back.x) && std::isfinite(back.y) && std::isfinite(back.z)) << e;
        EXPECT_TRUE(SameAngle(back.x, e.x, 0.01f)) << e << " read back as " << back;
        EXPECT_TRUE(SameRotation(Quat::Euler(back), q, 2e-4f)) << e << " read back as " << back;
    }
    // A quaternion that is not quite unit length reads the same.
    const Quat q = Quat::Euler(20, 40, 60);
    EXPECT_TRUE(VecNear(EulerAngles(Quat{q.x * 3, q.y * 3, q.z * 3, q.w * 3}), Vec3{20, 40, 60}, 1e-3f));
    EXPECT_EQ(EulerAngles(Quat{0, 0, 0, 0}), Vec3::Zero());
}

TEST(Quat, ScreenDirectionReadsAsRoll) {
    struct Case {
        Vec3 to;
        float expected;
    };
    const Case cases[] = {{{1, 0, 0}, 270}, {{-1, 0, 0}, 90},  {{0, 1, 0}, 0},
                          {{1, 1, 0}, 315}, {{0, -1, 0}, 180}, {{-1, 1, 0}, 45}};
    for (const Case& c : cases) EXPECT_TRUE(SameAngle(CalculateAngle(Vec3::Zero(), c.to), c.expected)) << c.to;
    // Relative to any start point.
    EXPECT_TRUE(SameAngle(CalculateAngle(Vec3{5, 5, 0}, Vec3{6, 5, 0}), 270));
    // Straight up reads 0, not 360.
    EXPECT_EQ(CalculateAngle(Vec3::Zero(), Vec3::Up()), 0.0f);
}

TEST(Quat, LookRotationYawReadsBackInZeroTo360) {
    struct Case {
        float yaw, readBack;
    };
    // Left of forward is negative yaw; it reads back as 360 minus the angle.
    for (const Case& c : {Case{-30, 330}, Case{50, 50}, Case{-160, 200}, Case{0, 0}, Case{-20, 340}, Case{179, 179}}) {
        const float yaw = EulerAngles(LookRotation(DirectionAtYaw(c.yaw))).y;
        EXPECT_GE(yaw, 0.0f);
        EXPECT_LT(yaw, 360.0f);
        EXPECT_TRUE(SameAngle(yaw, c.readBack)) << c.yaw << " read back as " << yaw;
        EXPECT_NEAR(yaw, c.readBack, 1e-3f) << c.yaw;  // the value itself, not just modulo 360
    }

    // The player's neck clamp, written against this read-back: [0, 180] to [0, 50], (180, 360] to [330, 360].
    auto clampNeck = [](float yaw) {
        if (yaw >= 0 && yaw <= 180) return std::min(yaw, 50.0f);
        if (yaw > 180 && yaw <= 360) return std::max(yaw, 330.0f);
        return yaw;
    };
    struct Neck {
        float yaw, clamped;
    };
    for (const Neck& n : {Neck{-160, 330}, Neck{60, 50}, Neck{-20, 340}, Neck{-175, 330}, Neck{170, 50}}) {
        const float read = EulerAngles(LookRotation(DirectionAtYaw(n.yaw))).y;
        EXPECT_NEAR(clampNeck(read), n.clamped, 1e-3f) << n.yaw;
    }
}

TEST(Quat, LookRotationPointsForwardAndKeepsUpClose) {
    const Vec3 ups[] = {Vec3::Up(), Vec3{0.3f, 1, -0.2f}, Vec3::Right(), Vec3{0, 0, -4}};
    const Vec3 forwards[] = {Vec3::Forward(), Vec3{1, 0, 0}, Vec3{-2, 1, 3}, Vec3{0.1f, -5, 0.2f}, Vec3{0, 0, -1}};
    for (const Vec3 up : ups)
        for (const Vec3 f : forwards) {
            const Vec3 fn = Normalized(f);
            if (Length(Cross(fn, Normalized(up))) < 1e-3f) continue;  // parallel: covered below
            const Quat q = LookRotation(f, up);
            EXPECT_NEAR(Quat::Dot(q, q), 1.0f, 1e-5f);
            EXPECT_TRUE(VecNear(q * Vec3::Forward(), fn, 1e-5f)) << f << " up " << up;
            // Up is the requested up with its forward part removed.
            EXPECT_TRUE(VecNear(q * Vec3::Up(), Normalized(ProjectOnPlane(up, fn)), 1e-5f)) << f << " up " << up;
            EXPECT_TRUE(VecNear(q * Vec3::Right(), Cross(q * Vec3::Up(), fn), 1e-5f));
        }
    EXPECT_EQ(LookRotation(Vec3::Zero()), Quat::Identity());
    EXPECT_TRUE(SameRotation(LookRotation(Vec3::Forward()), Quat::Identity(), 1e-6f));
}

TEST(Quat, LookRotationAlongUpStaysFinite) {
    for (const Vec3 f : {Vec3::Up(), Vec3::Down(), Vec3{0, 1e-3f, 0}, Vec3{1e-8f, 1, 0}}) {
        const Quat q = LookRotation(f);
        ASSERT_TRUE(IsFinite(q)) << f;
        EXPECT_TRUE(VecNear(q * Vec3::Forward(), Normalized(f), 1e-5f)) << f;
    }
    const Quat zeroUp = LookRotation(Vec3{1, 0, 0}, Vec3::Zero());
    ASSERT_TRUE(IsFinite(zeroUp));
    EXPECT_TRUE(VecNear(zeroUp * Vec3::Forward(), Vec3::Right()));
}

TEST(Quat, FromToRotationIsShortestAndNeverNaN) {
    const Vec3 dirs[] = {Vec3::Right(), Vec3::Up(),    Vec3::Forward(),  Vec3::Left(),        Vec3::Down(),
                         Vec3::Back(),  Vec3{1, 2, 3}, Vec3{-1, -2, -3}, Vec3{0.001f, -1, 0}, Vec3{3, 0, -0.5f}};
    for (const Vec3 from : dirs)
        for (const Vec3 to : dirs) {
            const Quat q = FromToRotation(from, to);
            ASSERT_TRUE(IsFinite(q)) << from << " -> " << to;
            EXPECT_TRUE(VecNear(q * Normalized(from), Normalized(to), 1e-5f)) << from << " -> " << to;
            // Shortest: the turn is exactly the angle between them.
            EXPECT_NEAR(Angle(Quat::Identity(), q), Angle(from, to), 0.01f) << from << " -> " << to;
        }
    // Nearly opposite still lands on the target.
    const Vec3 almost{1e-4f, -1, 0};
    EXPECT_TRUE(VecNear(FromToRotation(Vec3::Up(), almost) * Vec3::Up(), Normalized(almost), 1e-5f));
    EXPECT_EQ(FromToRotation(Vec3::Zero(), Vec3::Up()), Quat::Identity());
    EXPECT_EQ(FromToRotation(Vec3::Up(), Vec3::Zero()), Quat::Identity());
}

TEST(Quat, SlerpTakesTheShortArc) {
    const Quat a = AngleAxis(10, Vec3::Up()), b = AngleAxis(100, Vec3::Up());
    EXPECT_TRUE(SameRotation(Slerp(a, b, 0.5f), AngleAxis(55, Vec3::Up()), 1e-5f));
    EXPECT_TRUE(SameRotation(Slerp(a, b, 0), a, 1e-6f));
    EXPECT_TRUE(SameRotation(Slerp(a, b, 1), b, 1e-6f));
    EXPECT_TRUE(SameRotation(Slerp(a, b, 2), b, 1e-6f));  // clamped
    EXPECT_TRUE(SameRotation(SlerpUnclamped(a, b, 2), AngleAxis(190, Vec3::Up()), 1e-5f));
    // -b is the same rotation as b: the path must not go the long way round.
    const Quat negB{-b.x, -b.y, -b.z, -b.w};
    EXPECT_TRUE(SameRotation(Slerp(a, negB, 0.5f), AngleAxis(55, Vec3::Up()), 1e-5f));
    // 350 degrees one way is 10 the other.
    EXPECT_TRUE(
        SameRotation(Slerp(Quat::Identity(), AngleAxis(350, Vec3::Up()), 0.5f), AngleAxis(-5, Vec3::Up()), 1e-5f));
    // Nearly equal inputs use the lerp path and stay unit length.
    const Quat c = Slerp(a, AngleAxis(10.001f, Vec3::Up()), 0.5f);
    EXPECT_NEAR(Quat::Dot(c, c), 1.0f, 1e-6f);
}

TEST(Quat, AngleInverseAndRotateTowards) {
    const Quat a = Quat::Euler(10, 20, 30);
    EXPECT_TRUE(SameRotation(a * Inverse(a), Quat::Identity(), 1e-5f));
    EXPECT_TRUE(SameRotation(Inverse(Quat{0, 0, 2, 0}) * Quat{0, 0, 2, 0}, Quat::Identity(), 1e-6f));
    EXPECT_EQ(Inverse(Quat{0, 0, 0, 0}), Quat::Identity());
    EXPECT_EQ(Normalized(Quat{0, 0, 0, 0}), Quat::Identity());

    EXPECT_NEAR(Angle(AngleAxis(30, Vec3::Up()), AngleAxis(100, Vec3::Up())), 70.0f, 1e-3f);
    EXPECT_NEAR(Angle(Quat::Identity(), AngleAxis(270, Vec3::Right())), 90.0f, 1e-3f);
    EXPECT_NEAR(Angle(a, a), 0.0f, 1e-3f);

    const Quat from = Quat::Identity(), to = AngleAxis(90, Vec3::Up());
    EXPECT_TRUE(SameRotation(RotateTowards(from, to, 30), AngleAxis(30, Vec3::Up()), 1e-5f));
    EXPECT_TRUE(SameRotation(RotateTowards(from, to, 500), to, 1e-6f));  // never past the target
    EXPECT_TRUE(SameRotation(RotateTowards(from, to, -5), from, 1e-6f));
    EXPECT_TRUE(SameRotation(RotateTowards(to, to, 10), to, 1e-6f));

    float deg;
    Vec3 axis;
    ToAngleAxis(AngleAxis(-40, Vec3::Forward()), deg, axis);
    EXPECT_NEAR(deg, 40.0f, 1e-3f);
    EXPECT_TRUE(VecNear(axis, Vec3::Back()));
}

}  // namespace
}  // namespace sb
