#include "engine/core/QorMatrix.h"

QorMatrix& QorMatrix::operator=(const QorMatrix& other) {
    // Read before the revision moves: the source may be this matrix.
    const bool identity = other.isIdentity();
    mMatrix = other.mMatrix;
    ++mRevision;
    if (identity) mIdentityRevision = mRevision;
    return *this;
}

void QorMatrix::makeIdentity() {
    ++mRevision;
    mIdentityRevision = mRevision;
    mMatrix = math::Matrix{};
}

void QorMatrix::store(const math::Matrix& matrix) {
    mMatrix = matrix;
    ++mRevision;
}

void QorMatrix::set(const math::Matrix& matrix) {
    store(matrix);
}

void QorMatrix::setIdentity() {
    makeIdentity();
}

void QorMatrix::setTranslation(float x, float y, float z) {
    if (x == 0.0f && y == 0.0f && z == 0.0f) return makeIdentity();
    store(math::translation(x, y, z));
}

void QorMatrix::setScaling(float x, float y, float z) {
    if (x == 1.0f && y == 1.0f && z == 1.0f) return makeIdentity();
    store(math::scaling(x, y, z));
}

void QorMatrix::setRotationY(float angle) {
    if (angle == 0.0f) return makeIdentity();
    store(math::rotationY(angle));
}

void QorMatrix::setRotationZ(float angle) {
    if (angle == 0.0f) return makeIdentity();
    store(math::rotationZ(angle));
}

void QorMatrix::translate(float x, float y, float z) {
    if (x == 0.0f && y == 0.0f && z == 0.0f) return;
    if (isIdentity()) {
        mMatrix.m[3][0] = x;
        mMatrix.m[3][1] = y;
        mMatrix.m[3][2] = z;
        ++mRevision;
        return;
    }
    store(math::multiply(mMatrix, math::translation(x, y, z)));
}

void QorMatrix::preTranslate(float x, float y, float z) {
    if (x == 0.0f && y == 0.0f && z == 0.0f) return;
    if (isIdentity()) return translate(x, y, z);
    store(math::multiply(math::translation(x, y, z), mMatrix));
}

void QorMatrix::scale(float x, float y, float z) {
    if (x == 1.0f && y == 1.0f && z == 1.0f) return;
    if (isIdentity()) {
        mMatrix.m[0][0] = x;
        mMatrix.m[1][1] = y;
        mMatrix.m[2][2] = z;
        ++mRevision;
        return;
    }
    store(math::multiply(mMatrix, math::scaling(x, y, z)));
}

void QorMatrix::rotateX(float angle) {
    if (angle == 0.0f) return;
    store(isIdentity() ? math::rotationX(angle) : math::multiply(mMatrix, math::rotationX(angle)));
}

void QorMatrix::rotateY(float angle) {
    if (angle == 0.0f) return;
    store(isIdentity() ? math::rotationY(angle) : math::multiply(mMatrix, math::rotationY(angle)));
}

void QorMatrix::rotateZ(float angle) {
    if (angle == 0.0f) return;
    store(isIdentity() ? math::rotationZ(angle) : math::multiply(mMatrix, math::rotationZ(angle)));
}

void QorMatrix::multiply(const QorMatrix& other, QorMatrix& out) const {
    if (isIdentity() && other.isIdentity()) {
        out.mMatrix = math::Matrix{};
        out.mRevision = 0;
        out.mIdentityRevision = 0;
        return;
    }
    if (isIdentity() || other.isIdentity()) {
        const QorMatrix& copy = isIdentity() ? other : *this;
        if (&copy == &out) return;
        out.mMatrix = copy.mMatrix;
        out.mRevision = copy.mRevision;
        out.mIdentityRevision = copy.mIdentityRevision;
        return;
    }
    out.mMatrix = math::multiply(mMatrix, other.mMatrix);
    out.mIdentityRevision = 0;
    out.mRevision = 1;
}

void QorMatrix::multiply(const QorMatrix& other) {
    if (other.isIdentity()) return;
    store(isIdentity() ? other.mMatrix : math::multiply(mMatrix, other.mMatrix));
}

void QorMatrix::transpose() {
    store(math::transpose(mMatrix));
}

void QorMatrix::invert() {
    if (std::optional<math::Matrix> inverse = math::inverse(mMatrix)) return store(*inverse);
    ++mRevision;
}

void QorMatrix::setPerspectiveFovLH(float fovY, float aspect, float zn, float zf) {
    store(math::perspectiveFovLH(fovY, aspect, zn, zf));
}

math::Vector3 QorMatrix::getRow(int row) const {
    const float* r = mMatrix.m[row];
    return math::Vector3{r[0], r[1], r[2]};
}

void QorMatrix::setRow(int row, const math::Vector3& value) {
    float* r = mMatrix.m[row];
    r[0] = value.x;
    r[1] = value.y;
    r[2] = value.z;
    ++mRevision;
}
