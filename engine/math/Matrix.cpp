#include "engine/math/Matrix.h"

#include "engine/math/Vector.h"

#include <cmath>

namespace math {

Matrix identity() {
    return Matrix{};
}

bool isIdentity(const Matrix& a) {
    return a == Matrix{};
}

Matrix multiply(const Matrix& a, const Matrix& b) {
    Matrix out;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            out.m[i][j] =
                a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
    return out;
}

Matrix transpose(const Matrix& a) {
    Matrix out;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) out.m[i][j] = a.m[j][i];
    return out;
}

namespace {

// The 2x2 minors of the top two rows (s) and of the bottom two rows (c), by
// column pair; the 4x4 determinant and adjugate follow from them.
struct Minors {
    float s[6];
    float c[6];
};

Minors minorsOf(const Matrix& a) {
    const auto& m = a.m;
    Minors r;
    r.s[0] = m[0][0] * m[1][1] - m[1][0] * m[0][1];
    r.s[1] = m[0][0] * m[1][2] - m[1][0] * m[0][2];
    r.s[2] = m[0][0] * m[1][3] - m[1][0] * m[0][3];
    r.s[3] = m[0][1] * m[1][2] - m[1][1] * m[0][2];
    r.s[4] = m[0][1] * m[1][3] - m[1][1] * m[0][3];
    r.s[5] = m[0][2] * m[1][3] - m[1][2] * m[0][3];
    r.c[5] = m[2][2] * m[3][3] - m[3][2] * m[2][3];
    r.c[4] = m[2][1] * m[3][3] - m[3][1] * m[2][3];
    r.c[3] = m[2][1] * m[3][2] - m[3][1] * m[2][2];
    r.c[2] = m[2][0] * m[3][3] - m[3][0] * m[2][3];
    r.c[1] = m[2][0] * m[3][2] - m[3][0] * m[2][2];
    r.c[0] = m[2][0] * m[3][1] - m[3][0] * m[2][1];
    return r;
}

float determinantOf(const Minors& r) {
    return r.s[0] * r.c[5] - r.s[1] * r.c[4] + r.s[2] * r.c[3] + r.s[3] * r.c[2] - r.s[4] * r.c[1] +
           r.s[5] * r.c[0];
}

} // namespace

float determinant(const Matrix& a) {
    return determinantOf(minorsOf(a));
}

std::optional<Matrix> inverse(const Matrix& a, float* det) {
    const Minors r = minorsOf(a);
    const float d = determinantOf(r);
    if (det) *det = d;
    if (d == 0.0f) return std::nullopt;
    const float k = 1.0f / d;
    const auto& m = a.m;
    const float* s = r.s;
    const float* c = r.c;
    Matrix o;
    o.m[0][0] = (m[1][1] * c[5] - m[1][2] * c[4] + m[1][3] * c[3]) * k;
    o.m[0][1] = (-m[0][1] * c[5] + m[0][2] * c[4] - m[0][3] * c[3]) * k;
    o.m[0][2] = (m[3][1] * s[5] - m[3][2] * s[4] + m[3][3] * s[3]) * k;
    o.m[0][3] = (-m[2][1] * s[5] + m[2][2] * s[4] - m[2][3] * s[3]) * k;
    o.m[1][0] = (-m[1][0] * c[5] + m[1][2] * c[2] - m[1][3] * c[1]) * k;
    o.m[1][1] = (m[0][0] * c[5] - m[0][2] * c[2] + m[0][3] * c[1]) * k;
    o.m[1][2] = (-m[3][0] * s[5] + m[3][2] * s[2] - m[3][3] * s[1]) * k;
    o.m[1][3] = (m[2][0] * s[5] - m[2][2] * s[2] + m[2][3] * s[1]) * k;
    o.m[2][0] = (m[1][0] * c[4] - m[1][1] * c[2] + m[1][3] * c[0]) * k;
    o.m[2][1] = (-m[0][0] * c[4] + m[0][1] * c[2] - m[0][3] * c[0]) * k;
    o.m[2][2] = (m[3][0] * s[4] - m[3][1] * s[2] + m[3][3] * s[0]) * k;
    o.m[2][3] = (-m[2][0] * s[4] + m[2][1] * s[2] - m[2][3] * s[0]) * k;
    o.m[3][0] = (-m[1][0] * c[3] + m[1][1] * c[1] - m[1][2] * c[0]) * k;
    o.m[3][1] = (m[0][0] * c[3] - m[0][1] * c[1] + m[0][2] * c[0]) * k;
    o.m[3][2] = (-m[3][0] * s[3] + m[3][1] * s[1] - m[3][2] * s[0]) * k;
    o.m[3][3] = (m[2][0] * s[3] - m[2][1] * s[1] + m[2][2] * s[0]) * k;
    return o;
}

Matrix translation(float x, float y, float z) {
    Matrix o;
    o.m[3][0] = x;
    o.m[3][1] = y;
    o.m[3][2] = z;
    return o;
}

Matrix scaling(float x, float y, float z) {
    Matrix o;
    o.m[0][0] = x;
    o.m[1][1] = y;
    o.m[2][2] = z;
    return o;
}

namespace {

// A turn in the plane of axes a and b, taking a toward b.
Matrix planeRotation(int a, int b, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    Matrix o;
    o.m[a][a] = c;
    o.m[a][b] = s;
    o.m[b][a] = -s;
    o.m[b][b] = c;
    return o;
}

} // namespace

Matrix rotationX(float angle) {
    return planeRotation(1, 2, angle);
}
Matrix rotationY(float angle) {
    return planeRotation(2, 0, angle);
}
Matrix rotationZ(float angle) {
    return planeRotation(0, 1, angle);
}

Matrix rotationAxis(const Vector3& axis, float angle) {
    const Vector3 u = normalize(axis);
    const float c = std::cos(angle), s = std::sin(angle), t = 1.0f - c;
    Matrix o;
    o.m[0][0] = t * u.x * u.x + c;
    o.m[0][1] = t * u.x * u.y + s * u.z;
    o.m[0][2] = t * u.x * u.z - s * u.y;
    o.m[1][0] = t * u.x * u.y - s * u.z;
    o.m[1][1] = t * u.y * u.y + c;
    o.m[1][2] = t * u.y * u.z + s * u.x;
    o.m[2][0] = t * u.x * u.z + s * u.y;
    o.m[2][1] = t * u.y * u.z - s * u.x;
    o.m[2][2] = t * u.z * u.z + c;
    return o;
}

Matrix rotationYawPitchRoll(float yaw, float pitch, float roll) {
    return multiply(multiply(rotationZ(roll), rotationX(pitch)), rotationY(yaw));
}

namespace {

Matrix perspective(float xScale, float yScale, float zn, float zf) {
    Matrix o;
    o.m[0][0] = xScale;
    o.m[1][1] = yScale;
    o.m[2][2] = zf / (zf - zn);
    o.m[2][3] = 1.0f;
    o.m[3][2] = -zn * zf / (zf - zn);
    o.m[3][3] = 0.0f;
    return o;
}

} // namespace

Matrix perspectiveFovLH(float fovY, float aspect, float zn, float zf) {
    const float yScale = 1.0f / std::tan(fovY * 0.5f);
    return perspective(yScale / aspect, yScale, zn, zf);
}

Matrix perspectiveLH(float width, float height, float zn, float zf) {
    return perspective(2.0f * zn / width, 2.0f * zn / height, zn, zf);
}

Matrix orthoLH(float width, float height, float zn, float zf) {
    Matrix o;
    o.m[0][0] = 2.0f / width;
    o.m[1][1] = 2.0f / height;
    o.m[2][2] = 1.0f / (zf - zn);
    o.m[3][2] = zn / (zn - zf);
    return o;
}

Matrix orthoOffCenterLH(float left, float right, float bottom, float top, float zn, float zf) {
    Matrix o;
    o.m[0][0] = 2.0f / (right - left);
    o.m[1][1] = 2.0f / (top - bottom);
    o.m[2][2] = 1.0f / (zf - zn);
    o.m[3][0] = (left + right) / (left - right);
    o.m[3][1] = (top + bottom) / (bottom - top);
    o.m[3][2] = zn / (zn - zf);
    return o;
}

} // namespace math
