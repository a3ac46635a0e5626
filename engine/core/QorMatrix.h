#pragma once
// The engine's 4x4 transform: a D3DX-layout matrix with two counters that tell
// without looking at the numbers whether it is the identity. Every change
// advances the revision; making the identity also sets the identity revision
// to it. Operations with an identity operand become copies or plain stores.

#include "engine/math/Matrix.h"
#include "engine/math/Vector.h"

#include <cstdint>

class QorMatrix {
public:
    // The identity, both counters 0.
    QorMatrix() = default;
    // The floats and both counters as they stand.
    QorMatrix(const QorMatrix&) = default;
    // A change of this matrix: the revision advances, and the identity
    // revision follows only when the source is the identity.
    QorMatrix& operator=(const QorMatrix& other);

    bool isIdentity() const { return mIdentityRevision == mRevision; }
    uint32_t getRevision() const { return mRevision; }
    uint32_t getIdentityRevision() const { return mIdentityRevision; }

    const math::Matrix& getMatrix() const { return mMatrix; }
    operator const math::Matrix&() const { return mMatrix; }
    // Element at (row, column), both counted from 0: (3, 0) is m41.
    float get(int row, int column) const { return mMatrix.m[row][column]; }
    // Stores an arbitrary matrix; it is not taken for the identity afterwards.
    void set(const math::Matrix& matrix);

    void setIdentity();
    void setTranslation(float x, float y, float z);
    void setScaling(float x, float y, float z);
    void setRotationY(float angle);
    void setRotationZ(float angle);

    // this = this x translation.
    void translate(float x, float y, float z);
    // this = translation x this.
    void preTranslate(float x, float y, float z);
    void scale(float x, float y, float z);
    void rotateX(float angle);
    void rotateY(float angle);
    void rotateZ(float angle);

    // out = this x other; out may be either operand.
    void multiply(const QorMatrix& other, QorMatrix& out) const;
    // this = this x other.
    void multiply(const QorMatrix& other);

    void transpose();
    // A singular matrix stays as it is.
    void invert();
    void setPerspectiveFovLH(float fovY, float aspect, float zn, float zf);

    // The first three floats of a row: rows 0 to 2 are the axes, row 3 the position.
    math::Vector3 getRow(int row) const;
    void setRow(int row, const math::Vector3& value);
    math::Vector3 getPosition() const { return getRow(3); }
    void setPosition(const math::Vector3& value) { setRow(3, value); }

private:
    void makeIdentity();
    // Stores a new value that is not known to be the identity.
    void store(const math::Matrix& matrix);

    math::Matrix mMatrix;
    uint32_t mIdentityRevision = 0;
    uint32_t mRevision = 0;
};
