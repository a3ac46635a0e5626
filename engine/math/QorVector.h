#pragma once
// The engine's three- and four-float vector values. They keep the plain
// vectors' layout (so they pass to the math routines as they are) and clear
// themselves on default construction, also as elements of arrays.

#include "engine/math/Vector.h"

namespace math {
struct Matrix;
}

class QorVector3 : public math::Vector3 {
public:
    QorVector3() = default;
    explicit QorVector3(float s) : math::Vector3{s, s, s} {}
    QorVector3(float x, float y, float z) : math::Vector3{x, y, z} {}
    QorVector3(const math::Vector3& v) : math::Vector3(v) {}

    QorVector3& operator+=(const math::Vector3& v);
    QorVector3& operator-=(const math::Vector3& v);
    QorVector3& operator*=(float s);
    // One reciprocal and three multiplications; dividing by 0 gives infinities.
    QorVector3& operator/=(float s);

    QorVector3 operator+(const math::Vector3& v) const { return QorVector3(*this) += v; }
    QorVector3 operator-(const math::Vector3& v) const { return QorVector3(*this) -= v; }
    QorVector3 operator*(float s) const { return QorVector3(*this) *= s; }
    QorVector3 operator/(float s) const { return QorVector3(*this) /= s; }

    float dot(const math::Vector3& v) const { return math::dot(*this, v); }
    QorVector3 cross(const math::Vector3& v) const { return math::cross(*this, v); }
    float length() const { return math::length(*this); }
    float lengthSq() const { return math::lengthSq(*this); }

    // In place; a zero vector stays zero.
    QorVector3& normalize();
    QorVector3 normalized() const { return math::normalize(*this); }
    // In place, as a point: (x, y, z, 1) x m with w divided out.
    QorVector3& transformCoord(const math::Matrix& m);
};

class QorVector4 : public math::Vector4 {
public:
    QorVector4() = default;
    QorVector4(float x, float y, float z, float w) : math::Vector4{x, y, z, w} {}
    QorVector4(const math::Vector4& v) : math::Vector4(v) {}

    QorVector4& operator+=(const math::Vector4& v);
    // Component-wise product.
    QorVector4& operator*=(const math::Vector4& v);

    float dot(const math::Vector4& v) const { return math::dot(*this, v); }
};
