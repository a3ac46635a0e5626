#include "engine/math/Matrix.h"
#include "engine/math/QorVector.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace math;

TEST(MathVector, CrossDotAndLength) {
    const Vector3 z = cross(Vector3{1, 0, 0}, Vector3{0, 1, 0});
    EXPECT_EQ(z.x, 0.0f);
    EXPECT_EQ(z.y, 0.0f);
    EXPECT_EQ(z.z, 1.0f);
    const Vector3 c = cross(Vector3{1, 2, 3}, Vector3{4, 5, 6});
    EXPECT_EQ(c.x, -3.0f);
    EXPECT_EQ(c.y, 6.0f);
    EXPECT_EQ(c.z, -3.0f);
    EXPECT_EQ(dot(Vector3{1, 2, 3}, Vector3{4, 5, 6}), 32.0f);
    EXPECT_EQ(dot(Vector4{1, 2, 3, 4}, Vector4{1, 1, 1, 1}), 10.0f);
    EXPECT_EQ(length(Vector3{2, 3, 6}), 7.0f);
    EXPECT_EQ(length(Vector2{3, 4}), 5.0f);
}

TEST(MathVector, NormalizeGivesUnitLengthAndZeroForZero) {
    const Vector3 n = normalize(Vector3{0, 3, 4});
    EXPECT_FLOAT_EQ(n.y, 0.6f);
    EXPECT_FLOAT_EQ(n.z, 0.8f);
    const Vector3 zero = normalize(Vector3{});
    EXPECT_EQ(zero.x, 0.0f);
    EXPECT_EQ(zero.y, 0.0f);
    EXPECT_EQ(zero.z, 0.0f);
    EXPECT_EQ(normalize(Vector2{}).x, 0.0f);
    EXPECT_EQ(normalize(Vector4{}).w, 0.0f);
    EXPECT_FLOAT_EQ(normalize(Vector2{-5, 0}).x, -1.0f);
}

TEST(MathVector, CoordDividesByWAndNormalIgnoresTranslation) {
    Matrix m = translation(10, 20, 30);
    m.m[3][3] = 2; // homogeneous w of 2 halves the point
    const Vector3 p = transformCoord(Vector3{2, 4, 6}, m);
    EXPECT_FLOAT_EQ(p.x, 6);
    EXPECT_FLOAT_EQ(p.y, 12);
    EXPECT_FLOAT_EQ(p.z, 18);
    const Vector3 n = transformNormal(Vector3{2, 4, 6}, m);
    EXPECT_FLOAT_EQ(n.x, 2);
    EXPECT_FLOAT_EQ(n.z, 6);
    const Vector2 q = transformCoord(Vector2{1, 1}, translation(1, 2, 3));
    EXPECT_FLOAT_EQ(q.x, 2);
    EXPECT_FLOAT_EQ(q.y, 3);
}

TEST(QorVector, DefaultConstructionClearsEveryElement) {
    // Dirty the storage first so that a missing clear shows.
    alignas(QorVector3) unsigned char raw[sizeof(QorVector3) * 4];
    std::memset(raw, 0xAB, sizeof raw);
    auto* vs = new (raw) QorVector3[4];
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(vs[i].x, 0.0f);
        EXPECT_EQ(vs[i].y, 0.0f);
        EXPECT_EQ(vs[i].z, 0.0f);
    }
    static_assert(sizeof(QorVector3) == 12 && sizeof(QorVector4) == 16);
    const QorVector4 v4;
    EXPECT_EQ(v4.w, 0.0f);
}

TEST(QorVector, Arithmetic) {
    QorVector3 v(2, 4, 6);
    v /= 2;
    EXPECT_EQ(v.x, 1.0f);
    EXPECT_EQ(v.y, 2.0f);
    EXPECT_EQ(v.z, 3.0f);
    // Division is a multiplication by the reciprocal: 3 / 3 is 3 * float(1/3).
    const QorVector3 third = QorVector3(3.0f) / 3.0f;
    EXPECT_EQ(third.x, 3.0f * (1.0f / 3.0f));
    const QorVector3 sum = QorVector3(1, 1, 1) + QorVector3(1, 2, 3) - QorVector3(0.5f) * 2;
    EXPECT_EQ(sum.x, 1.0f);
    EXPECT_EQ(sum.z, 3.0f);
    const QorVector3 c = QorVector3(1, 0, 0).cross(QorVector3(0, 1, 0));
    EXPECT_EQ(c.z, 1.0f);
    QorVector4 w(1, 2, 3, 4);
    w *= QorVector4(2, 2, 2, 2);
    EXPECT_EQ(w.x, 2.0f);
    EXPECT_EQ(w.w, 8.0f);
    w += QorVector4(1, 1, 1, 1);
    EXPECT_EQ(w.dot(QorVector4(0, 0, 0, 1)), 9.0f);
}

TEST(QorVector, NormaliseAndTransformInPlace) {
    QorVector3 p(1, 2, 3);
    p.transformCoord(translation(10, 0, 0));
    EXPECT_EQ(p.x, 11.0f);
    EXPECT_EQ(p.y, 2.0f);
    EXPECT_EQ(p.z, 3.0f);
    QorVector3 d(0, 0, 5);
    const QorVector3 copy = d.normalized();
    EXPECT_EQ(d.z, 5.0f);
    EXPECT_EQ(copy.z, 1.0f);
    d.normalize();
    EXPECT_EQ(d.z, 1.0f);
    QorVector3 zero;
    zero.normalize();
    EXPECT_EQ(zero.lengthSq(), 0.0f);
}
