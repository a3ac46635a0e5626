#include "engine/math/Matrix.h"
#include "engine/math/Vector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace math;

namespace {

constexpr float kHalfPi = std::numbers::pi_v<float> / 2;

Matrix fromRows(std::initializer_list<float> values) {
    Matrix out;
    float* p = out.data();
    for (float v : values) *p++ = v;
    return out;
}

void expectNear(const Matrix& actual, const Matrix& expected, float tolerance = 1e-5f) {
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual.data()[i], expected.data()[i], tolerance) << "element " << i;
}

void expectNear(const Vector3& v, float x, float y, float z, float tolerance = 1e-5f) {
    EXPECT_NEAR(v.x, x, tolerance);
    EXPECT_NEAR(v.y, y, tolerance);
    EXPECT_NEAR(v.z, z, tolerance);
}

// A matrix with no special structure: rotation, non-uniform scale, translation
// and a projective column.
const Matrix kGeneral = fromRows({2, 1, 0, 0.5f, -1, 3, 1, 0, 0.5f, 0, 4, 0.25f, 7, -2, 1, 1});

} // namespace

TEST(MathMatrix, DefaultIsIdentityAndTranslationIsTheLastRow) {
    EXPECT_TRUE(isIdentity(Matrix{}));
    const Matrix t = translation(10, 20, 30);
    EXPECT_FALSE(isIdentity(t));
    EXPECT_EQ(t.data()[12], 10.0f);
    EXPECT_EQ(t.data()[13], 20.0f);
    EXPECT_EQ(t.data()[14], 30.0f);
    expectNear(transformCoord(Vector3{1, 2, 3}, translation(10, 0, 0)), 11, 2, 3);
}

TEST(MathMatrix, ProductAppliesTheLeftMatrixFirst) {
    // Scale then move: (1, 0, 0) -> (2, 0, 0) -> (2, 5, 0).
    const Matrix scaleThenMove = multiply(scaling(2, 2, 2), translation(0, 5, 0));
    expectNear(transformCoord(Vector3{1, 0, 0}, scaleThenMove), 2, 5, 0);
    // Move then scale: (1, 5, 0) -> (2, 10, 0).
    const Matrix moveThenScale = multiply(translation(0, 5, 0), scaling(2, 2, 2));
    expectNear(transformCoord(Vector3{1, 0, 0}, moveThenScale), 2, 10, 0);
}

TEST(MathMatrix, RotationsTurnClockwiseLookingDownTheAxis) {
    struct Case {
        const char* name;
        Matrix m;
        Vector3 in;
        Vector3 out;
    };
    const Case cases[] = {
        {"x", rotationX(kHalfPi), {0, 1, 0}, {0, 0, 1}},
        {"y", rotationY(kHalfPi), {0, 0, 1}, {1, 0, 0}},
        {"z", rotationZ(kHalfPi), {1, 0, 0}, {0, 1, 0}},
        {"axis x", rotationAxis({3, 0, 0}, kHalfPi), {0, 1, 0}, {0, 0, 1}},
        {"axis z", rotationAxis({0, 0, 0.5f}, kHalfPi), {1, 0, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectNear(transformNormal(c.in, c.m), c.out.x, c.out.y, c.out.z);
    }
    expectNear(rotationAxis({1, 1, 1}, 1.0f),
               multiply(rotationAxis({1, 1, 1}, 0.25f), rotationAxis({2, 2, 2}, 0.75f)));
}

TEST(MathMatrix, YawPitchRollIsRollThenPitchThenYaw) {
    const Matrix expected = multiply(multiply(rotationZ(0.3f), rotationX(0.2f)), rotationY(0.1f));
    expectNear(rotationYawPitchRoll(0.1f, 0.2f, 0.3f), expected);
    // Not the other order.
    const Matrix reversed = multiply(multiply(rotationY(0.1f), rotationX(0.2f)), rotationZ(0.3f));
    EXPECT_GT(std::fabs(rotationYawPitchRoll(0.1f, 0.2f, 0.3f).m[0][1] - reversed.m[0][1]), 1e-3f);
}

TEST(MathMatrix, InverseUndoesTheMatrixAndReportsTheDeterminant) {
    float det = 0;
    const auto inv = inverse(kGeneral, &det);
    ASSERT_TRUE(inv.has_value());
    EXPECT_NEAR(det, determinant(kGeneral), 1e-4f);
    EXPECT_NEAR(det, determinant(transpose(kGeneral)), 1e-3f);
    expectNear(multiply(kGeneral, *inv), Matrix{}, 1e-5f);
    expectNear(multiply(*inv, kGeneral), Matrix{}, 1e-5f);
    // A known determinant: diagonal 2, 3, 4, 1 with a translation.
    float scaledDet = 0;
    inverse(multiply(scaling(2, 3, 4), translation(5, 6, 7)), &scaledDet);
    EXPECT_FLOAT_EQ(scaledDet, 24.0f);
}

TEST(MathMatrix, SingularMatrixHasNoInverse) {
    float det = 1;
    EXPECT_FALSE(inverse(scaling(1, 0, 1), &det).has_value());
    EXPECT_EQ(det, 0.0f);
    EXPECT_FALSE(inverse(fromRows({1, 2, 3, 4, 2, 4, 6, 8, 0, 0, 1, 0, 0, 0, 0, 1})).has_value());
}

TEST(MathMatrix, TransposeSwapsRowsAndColumns) {
    const Matrix t = transpose(kGeneral);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_EQ(t.m[i][j], kGeneral.m[j][i]);
}

TEST(MathMatrix, PerspectiveIsLeftHandedWithDepthZeroToOne) {
    const float zn = 100, zf = 1900;
    const float fov = 2 * std::atan(0.5f);
    const Matrix p = perspectiveFovLH(fov, 2.0f, zn, zf);
    EXPECT_FLOAT_EQ(p.m[1][1], 2.0f); // cot(atan(0.5))
    EXPECT_FLOAT_EQ(p.m[0][0], 1.0f); // divided by the aspect
    EXPECT_FLOAT_EQ(p.m[2][2], zf / (zf - zn));
    EXPECT_FLOAT_EQ(p.m[2][3], 1.0f);
    EXPECT_FLOAT_EQ(p.m[3][2], -zn * zf / (zf - zn));
    EXPECT_EQ(p.m[3][3], 0.0f);
    // The near plane maps to depth 0, the far plane to 1, and w is the view depth.
    EXPECT_NEAR(transformCoord(Vector3{0, 0, zn}, p).z, 0.0f, 1e-6f);
    EXPECT_NEAR(transformCoord(Vector3{0, 0, zf}, p).z, 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(transform(Vector3{0, 0, 500}, p).w, 500.0f);
    // The width and height form: a view of 200 x 100 at the near plane fills [-1, 1].
    const Matrix q = perspectiveLH(200, 100, zn, zf);
    expectNear(transformCoord(Vector3{100, 50, zn}, q), 1, 1, 0);
    EXPECT_FLOAT_EQ(q.m[3][2], p.m[3][2]);
}

TEST(MathMatrix, OrthographicMapsTheBoxToTheUnitVolume) {
    const Matrix o = orthoLH(640, 480, 1, 101);
    expectNear(transformCoord(Vector3{320, -240, 1}, o), 1, -1, 0);
    expectNear(transformCoord(Vector3{-320, 240, 101}, o), -1, 1, 1);
    const Matrix c = orthoOffCenterLH(0, 640, 480, 0, 0, 1);
    expectNear(transformCoord(Vector3{0, 0, 0}, c), -1, 1, 0);
    expectNear(transformCoord(Vector3{640, 480, 1}, c), 1, -1, 1);
}
