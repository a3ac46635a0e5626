#include "engine/math/QorVector.h"

QorVector3& QorVector3::operator+=(const math::Vector3& v) {
    x += v.x;
    y += v.y;
    z += v.z;
    return *this;
}

QorVector3& QorVector3::operator-=(const math::Vector3& v) {
    x -= v.x;
    y -= v.y;
    z -= v.z;
    return *this;
}

QorVector3& QorVector3::operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
}

QorVector3& QorVector3::operator/=(float s) {
    return *this *= 1.0f / s;
}

QorVector3& QorVector3::normalize() {
    static_cast<math::Vector3&>(*this) = math::normalize(*this);
    return *this;
}

QorVector3& QorVector3::transformCoord(const math::Matrix& m) {
    static_cast<math::Vector3&>(*this) = math::transformCoord(*this, m);
    return *this;
}

QorVector4& QorVector4::operator+=(const math::Vector4& v) {
    x += v.x;
    y += v.y;
    z += v.z;
    w += v.w;
    return *this;
}

QorVector4& QorVector4::operator*=(const math::Vector4& v) {
    x *= v.x;
    y *= v.y;
    z *= v.z;
    w *= v.w;
    return *this;
}
