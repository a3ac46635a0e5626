#pragma once
// 4x4 float matrix in the Direct3D layout: row-major m[row][column], where
// m[0][0] is m11 and m[3][2] is m43. Row vectors are transformed as v x M, the
// translation sits in the last row, and in a product a x b the left matrix
// applies first. Projections are left-handed with depth mapped to [0, 1].

#include <optional>

namespace math {

struct Vector3;

struct Matrix {
    // Default construction gives the identity.
    float m[4][4] = {{1.0f, 0.0f, 0.0f, 0.0f},
                     {0.0f, 1.0f, 0.0f, 0.0f},
                     {0.0f, 0.0f, 1.0f, 0.0f},
                     {0.0f, 0.0f, 0.0f, 1.0f}};

    // The sixteen floats in order m11, m12, ..., m44 (elements 12 to 14 are the translation).
    float* data() { return &m[0][0]; }
    const float* data() const { return &m[0][0]; }

    bool operator==(const Matrix&) const = default;
};

Matrix identity();
bool isIdentity(const Matrix& a);

// a x b: a applies first.
Matrix multiply(const Matrix& a, const Matrix& b);
Matrix transpose(const Matrix& a);
float determinant(const Matrix& a);
// The inverse, or nothing when the determinant is 0. The determinant is stored
// through `det` when given, in both cases.
std::optional<Matrix> inverse(const Matrix& a, float* det = nullptr);

Matrix translation(float x, float y, float z);
Matrix scaling(float x, float y, float z);
// Rotations by an angle in radians, clockwise when looking along the axis
// toward the origin (left-handed).
Matrix rotationX(float angle);
Matrix rotationY(float angle);
Matrix rotationZ(float angle);
// About an arbitrary axis, which need not be unit length.
Matrix rotationAxis(const Vector3& axis, float angle);
// Roll about z first, then pitch about x, then yaw about y.
Matrix rotationYawPitchRoll(float yaw, float pitch, float roll);

// Left-handed perspective: vertical field of view in radians and aspect
// (width / height), or the view volume's width and height at the near plane.
// [2][2] = zf / (zf - zn), [2][3] = 1, [3][2] = -zn * zf / (zf - zn).
Matrix perspectiveFovLH(float fovY, float aspect, float zn, float zf);
Matrix perspectiveLH(float width, float height, float zn, float zf);
// Left-handed orthographic projections.
Matrix orthoLH(float width, float height, float zn, float zf);
Matrix orthoOffCenterLH(float left, float right, float bottom, float top, float zn, float zf);

} // namespace math
