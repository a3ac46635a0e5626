#include "engine/core/QorMatrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

void expectNear(const math::Matrix& a, const math::Matrix& b) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(a.m[r][c], b.m[r][c], 1e-5f) << "at " << r << "," << c;
}

QorMatrix scaled(float s) {
    QorMatrix m;
    m.setScaling(s, s, s);
    return m;
}

} // namespace

TEST(QorMatrix, TranslatingTheIdentityStoresAndLaterTranslationsMultiply) {
    QorMatrix m;
    EXPECT_TRUE(m.isIdentity());
    EXPECT_EQ(m.getRevision(), 0u);

    m.translate(3.0f, 4.0f, 0.0f);
    EXPECT_EQ(m.get(3, 0), 3.0f);
    EXPECT_EQ(m.get(3, 1), 4.0f);
    EXPECT_FALSE(m.isIdentity());
    EXPECT_EQ(m.getRevision(), 1u);

    m.translate(1.0f, 1.0f, 0.0f);
    EXPECT_EQ(m.get(3, 0), 4.0f);
    EXPECT_EQ(m.get(3, 1), 5.0f);

    // After a scaling the translation is applied after it, scaled only when pre-translating.
    QorMatrix s = scaled(2.0f);
    s.translate(1.0f, 0.0f, 0.0f);
    EXPECT_EQ(s.get(3, 0), 1.0f);
    QorMatrix p = scaled(2.0f);
    p.preTranslate(1.0f, 0.0f, 0.0f);
    EXPECT_EQ(p.get(3, 0), 2.0f);
}

TEST(QorMatrix, NeutralSettersMakeTheIdentityAndNeutralStepsChangeNothing) {
    const std::function<void(QorMatrix&)> setters[] = {
        [](QorMatrix& m) { m.setTranslation(0.0f, 0.0f, 0.0f); },
        [](QorMatrix& m) { m.setScaling(1.0f, 1.0f, 1.0f); },
        [](QorMatrix& m) { m.setRotationY(0.0f); },
        [](QorMatrix& m) { m.setRotationZ(0.0f); },
        [](QorMatrix& m) { m.setIdentity(); },
    };
    for (const auto& set : setters) {
        QorMatrix m = scaled(3.0f);
        set(m);
        EXPECT_TRUE(m.isIdentity());
        EXPECT_EQ(m.getRevision(), 2u);
        expectNear(m, math::Matrix{});
    }

    const std::function<void(QorMatrix&)> steps[] = {
        [](QorMatrix& m) { m.translate(0.0f, 0.0f, 0.0f); },
        [](QorMatrix& m) { m.preTranslate(0.0f, 0.0f, 0.0f); },
        [](QorMatrix& m) { m.scale(1.0f, 1.0f, 1.0f); },
        [](QorMatrix& m) { m.rotateX(0.0f); },
        [](QorMatrix& m) { m.rotateY(0.0f); },
        [](QorMatrix& m) { m.rotateZ(0.0f); },
        [](QorMatrix& m) { m.multiply(QorMatrix()); },
    };
    for (const auto& step : steps) {
        QorMatrix m = scaled(3.0f);
        step(m);
        EXPECT_EQ(m.getRevision(), 1u);
        EXPECT_EQ(m.get(0, 0), 3.0f);
    }

    // Only an angle of exactly 0 is neutral.
    QorMatrix nan;
    nan.setRotationZ(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE(nan.isIdentity());
}

TEST(QorMatrix, StepsOnANonIdentityMatrixMultiplyOnTheRight) {
    QorMatrix m;
    m.translate(5.0f, 0.0f, 0.0f);
    m.rotateZ(1.0f);
    expectNear(m, math::multiply(math::translation(5.0f, 0.0f, 0.0f), math::rotationZ(1.0f)));
    m.scale(2.0f, 3.0f, 1.0f);
    expectNear(m, math::multiply(math::multiply(math::translation(5.0f, 0.0f, 0.0f), math::rotationZ(1.0f)),
                                 math::scaling(2.0f, 3.0f, 1.0f)));

    QorMatrix r;
    r.rotateY(0.5f);
    expectNear(r, math::rotationY(0.5f));
    EXPECT_FALSE(r.isIdentity());
}

TEST(QorMatrix, ProductsWithIdentityOperandsAreCopies) {
    // An identity made by a setter counts as one, whatever its counters are.
    QorMatrix a = scaled(2.0f);
    a.setTranslation(0.0f, 0.0f, 0.0f);
    QorMatrix b;
    b.translate(1.0f, 2.0f, 3.0f);
    b.translate(1.0f, 0.0f, 0.0f);

    QorMatrix out = scaled(5.0f);
    a.multiply(b, out);
    EXPECT_EQ(out.getMatrix(), b.getMatrix());
    EXPECT_EQ(out.getRevision(), b.getRevision());
    EXPECT_EQ(out.getIdentityRevision(), b.getIdentityRevision());

    QorMatrix c = scaled(4.0f);
    c.setIdentity();
    a.multiply(c, out);
    EXPECT_TRUE(out.isIdentity());
    EXPECT_EQ(out.getRevision(), 0u);
    EXPECT_EQ(out.getIdentityRevision(), 0u);

    QorMatrix s = scaled(2.0f);
    s.multiply(b, out);
    expectNear(out, math::multiply(math::scaling(2.0f, 2.0f, 2.0f), b.getMatrix()));
    EXPECT_EQ(out.getRevision(), 1u);
    EXPECT_EQ(out.getIdentityRevision(), 0u);

    // Into one of its operands.
    s.multiply(b, s);
    expectNear(s, out);

    // In place on an identity copies the floats and is no longer the identity.
    QorMatrix in;
    in.multiply(b);
    EXPECT_EQ(in.getMatrix(), b.getMatrix());
    EXPECT_FALSE(in.isIdentity());
}

TEST(QorMatrix, AssignmentAdvancesTheRevisionAndKeepsIdentityKnowledge) {
    QorMatrix target = scaled(2.0f);
    target.translate(1.0f, 0.0f, 0.0f);
    ASSERT_EQ(target.getRevision(), 2u);

    target = QorMatrix();
    EXPECT_TRUE(target.isIdentity());
    EXPECT_EQ(target.getRevision(), 3u);

    target = scaled(7.0f);
    EXPECT_FALSE(target.isIdentity());
    EXPECT_EQ(target.getRevision(), 4u);
    EXPECT_EQ(target.get(1, 1), 7.0f);

    // Assigning an identity matrix to itself keeps it the identity.
    QorMatrix self;
    const QorMatrix& alias = self;
    self = alias;
    EXPECT_TRUE(self.isIdentity());
    EXPECT_EQ(self.getRevision(), 1u);

    // Copy construction keeps the counters as they stand.
    const QorMatrix copy(target);
    EXPECT_EQ(copy.getRevision(), 4u);
}

TEST(QorMatrix, RowsTransposeInverseAndProjection) {
    QorMatrix m;
    m.setRow(3, math::Vector3{1.0f, 2.0f, 3.0f});
    EXPECT_FALSE(m.isIdentity());
    EXPECT_EQ(m.getPosition().y, 2.0f);
    EXPECT_EQ(m.getRow(0).x, 1.0f);

    m.transpose();
    EXPECT_EQ(m.get(1, 3), 2.0f);
    m.transpose();
    m.rotateZ(0.3f);
    const math::Matrix before = m.getMatrix();
    m.invert();
    expectNear(math::multiply(before, m.getMatrix()), math::Matrix{});

    QorMatrix singular;
    singular.setScaling(0.0f, 1.0f, 1.0f);
    const uint32_t revision = singular.getRevision();
    singular.invert();
    EXPECT_EQ(singular.get(0, 0), 0.0f);
    EXPECT_EQ(singular.getRevision(), revision + 1);

    QorMatrix p;
    p.setPerspectiveFovLH(1.0f, 1.5f, 1.0f, 100.0f);
    expectNear(p, math::perspectiveFovLH(1.0f, 1.5f, 1.0f, 100.0f));
    EXPECT_FALSE(p.isIdentity());
}
