#pragma once
// Plain float vectors in the Direct3D layout (x, y, z, w in that order), used
// as row vectors: a point is transformed as v x M. Default construction clears
// every component.

namespace math {

struct Matrix;

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;
};

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;
};

float dot(const Vector2& a, const Vector2& b);
float dot(const Vector3& a, const Vector3& b);
float dot(const Vector4& a, const Vector4& b);

Vector3 cross(const Vector3& a, const Vector3& b);

float lengthSq(const Vector2& v);
float lengthSq(const Vector3& v);
float lengthSq(const Vector4& v);
float length(const Vector2& v);
float length(const Vector3& v);
float length(const Vector4& v);

// Unit vector in the direction of v; a zero vector gives the zero vector.
Vector2 normalize(const Vector2& v);
Vector3 normalize(const Vector3& v);
Vector4 normalize(const Vector4& v);

// (x, y, 0, 1) x M with w divided out.
Vector2 transformCoord(const Vector2& v, const Matrix& m);
// (x, y, z, 1) x M with w divided out. A w of 0 is divided by as it is.
Vector3 transformCoord(const Vector3& v, const Matrix& m);
// (x, y, 0, 0) x M: directions, no translation.
Vector2 transformNormal(const Vector2& v, const Matrix& m);
// (x, y, z, 0) x M: directions, no translation.
Vector3 transformNormal(const Vector3& v, const Matrix& m);
// (x, y, z, 1) x M, w kept.
Vector4 transform(const Vector3& v, const Matrix& m);
Vector4 transform(const Vector4& v, const Matrix& m);

} // namespace math
