#include "engine/math/Vector.h"

#include "engine/math/Matrix.h"

#include <cmath>

namespace math {

float dot(const Vector2& a, const Vector2& b) {
    return a.x * b.x + a.y * b.y;
}
float dot(const Vector3& a, const Vector3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
float dot(const Vector4& a, const Vector4& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

Vector3 cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float lengthSq(const Vector2& v) {
    return dot(v, v);
}
float lengthSq(const Vector3& v) {
    return dot(v, v);
}
float lengthSq(const Vector4& v) {
    return dot(v, v);
}
float length(const Vector2& v) {
    return std::sqrt(lengthSq(v));
}
float length(const Vector3& v) {
    return std::sqrt(lengthSq(v));
}
float length(const Vector4& v) {
    return std::sqrt(lengthSq(v));
}

Vector2 normalize(const Vector2& v) {
    const float len = length(v);
    if (len == 0.0f) return {};
    return {v.x / len, v.y / len};
}

Vector3 normalize(const Vector3& v) {
    const float len = length(v);
    if (len == 0.0f) return {};
    return {v.x / len, v.y / len, v.z / len};
}

Vector4 normalize(const Vector4& v) {
    const float len = length(v);
    if (len == 0.0f) return {};
    return {v.x / len, v.y / len, v.z / len, v.w / len};
}

namespace {

// (x, y, z, w) x M.
Vector4 rowTimes(float x, float y, float z, float w, const Matrix& m) {
    const auto& r = m.m;
    return {x * r[0][0] + y * r[1][0] + z * r[2][0] + w * r[3][0],
            x * r[0][1] + y * r[1][1] + z * r[2][1] + w * r[3][1],
            x * r[0][2] + y * r[1][2] + z * r[2][2] + w * r[3][2],
            x * r[0][3] + y * r[1][3] + z * r[2][3] + w * r[3][3]};
}

} // namespace

Vector2 transformCoord(const Vector2& v, const Matrix& m) {
    const Vector4 r = rowTimes(v.x, v.y, 0.0f, 1.0f, m);
    return {r.x / r.w, r.y / r.w};
}

Vector3 transformCoord(const Vector3& v, const Matrix& m) {
    const Vector4 r = rowTimes(v.x, v.y, v.z, 1.0f, m);
    return {r.x / r.w, r.y / r.w, r.z / r.w};
}

Vector2 transformNormal(const Vector2& v, const Matrix& m) {
    const Vector4 r = rowTimes(v.x, v.y, 0.0f, 0.0f, m);
    return {r.x, r.y};
}

Vector3 transformNormal(const Vector3& v, const Matrix& m) {
    const Vector4 r = rowTimes(v.x, v.y, v.z, 0.0f, m);
    return {r.x, r.y, r.z};
}

Vector4 transform(const Vector3& v, const Matrix& m) {
    return rowTimes(v.x, v.y, v.z, 1.0f, m);
}
Vector4 transform(const Vector4& v, const Matrix& m) {
    return rowTimes(v.x, v.y, v.z, v.w, m);
}

} // namespace math
