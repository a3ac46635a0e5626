// Curve points, limited turns towards a heading and the box clamp.

#include "engine/math/QorCurve.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float kPi = 3.14159265358979323846f;

void expectNear(const QorVector3& v, float x, float y, float z) {
    EXPECT_NEAR(v.x, x, 1e-5f);
    EXPECT_NEAR(v.y, y, 1e-5f);
    EXPECT_NEAR(v.z, z, 1e-5f);
}

TEST(QorCurve, QuadraticBezierEndsAndPassThroughMiddle) {
    const QorVector3 p0(1, 2, 3), c(4, 8, -2), p2(10, -4, 5);
    for (bool through : {false, true}) {
        SCOPED_TRACE(through);
        expectNear(calcQuadBezier(p0, c, p2, 0.0f, through), 1, 2, 3);
        expectNear(calcQuadBezier(p0, c, p2, 1.0f, through), 10, -4, 5);
    }
    expectNear(calcQuadBezier(p0, c, p2, 0.5f, true), 4, 8, -2);
    // Without the flag the control point only pulls: 0.25 p0 + 0.5 c + 0.25 p2.
    expectNear(calcQuadBezier(p0, c, p2, 0.5f, false), 4.75f, 3.5f, 1.0f);
}

TEST(QorCurve, CubicBezierWeights) {
    const QorVector3 p0(0, 0, 0), p1(1, 2, 0), p2(3, 2, 1), p3(4, 0, 2);
    expectNear(calcCubicBezier(p0, p1, p2, p3, 0.0f), 0, 0, 0);
    expectNear(calcCubicBezier(p0, p1, p2, p3, 1.0f), 4, 0, 2);
    // (1/8) p0 + (3/8) p1 + (3/8) p2 + (1/8) p3.
    expectNear(calcCubicBezier(p0, p1, p2, p3, 0.5f), 2.0f, 1.5f, 0.625f);
}

TEST(QorCurve, RotateDirTowardsTurnsTheShorterWayByTheStep) {
    const float d10 = 10.0f * kPi / 180.0f;
    struct Case {
        QorVector3 current, target;
        float degrees;
        float x, y;
    } cases[] = {
        // Half turn: counter-clockwise.
        {{1, 0, 0}, {-1, 0, 0}, 10.0f, std::cos(d10), std::sin(d10)},
        // Three quarters counter-clockwise is a quarter clockwise.
        {{1, 0, 0}, {0, -1, 0}, 30.0f, 0.8660254f, -0.5f},
        // A negative step acts as its size.
        {{1, 0, 0}, {0, -1, 0}, -30.0f, 0.8660254f, -0.5f},
        // Half a turn or more lands on the target, made a unit vector; lengths do not matter.
        {{5, 0, 7}, {0, -3, 9}, 180.0f, 0.0f, -1.0f},
        {{1, 0, 0}, {-2, 2, 0}, 400.0f, -0.70710677f, 0.70710677f},
        // Past the remaining angle it stops on the target.
        {{0, 2, 0}, {3, 3, 0}, 60.0f, 0.70710677f, 0.70710677f},
        // Across the zero angle.
        {{std::cos(-d10), std::sin(-d10), 0}, {0, 1, 0}, 20.0f, std::cos(d10), std::sin(d10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        expectNear(rotateDirTowards(c.current, c.target, c.degrees), c.x, c.y, 0.0f);
    }
}

TEST(QorCurve, RotateAngleTowardsLandsOnTargetAtExactlyTheRemainingAngle) {
    EXPECT_EQ(rotateAngleTowards(0.0f, 1.0f, 1.0f), 1.0f);
    EXPECT_EQ(rotateAngleTowards(0.0f, 1.0f, 0.75f), 0.75f);
    EXPECT_EQ(rotateAngleTowards(1.0f, 0.0f, -0.25f), 0.75f);
    // The result is brought into [0, 2pi), inputs far outside it included.
    EXPECT_NEAR(rotateAngleTowards(0.25f, 6.0f, 0.5f), 2 * kPi - 0.25f, 1e-5f);
    EXPECT_NEAR(rotateAngleTowards(-2 * kPi * 1000 + 1.0f, 1.5f, 0.25f), 1.25f, 1e-3f);
    EXPECT_NEAR(rotateAngleTowards(2.0f, 2.5f + 2 * kPi, 4.0f), 2.5f, 1e-5f);
}

TEST(QorCurve, ClampPointToBoxTestsTheLowerBoundFirst) {
    const QorVector3 centre(10, 20, 5);
    const QorVector4 box(-2, -3, 4, 6);
    expectNear(clampPointToBox(centre, QorVector3(0, 100, 9), box), 8, 26, 0);
    expectNear(clampPointToBox(centre, QorVector3(20, 0, 9), box), 14, 17, 0);
    expectNear(clampPointToBox(centre, QorVector3(11, 22, 9), box), 11, 22, 0);
    // An inverted box: the lower bound wins below it, the upper above it.
    const QorVector4 inverted(4, 6, -2, -3);
    expectNear(clampPointToBox(centre, QorVector3(12, 24, 0), inverted), 14, 26, 0);
    expectNear(clampPointToBox(centre, QorVector3(15, 27, 0), inverted), 8, 17, 0);
}

} // namespace
