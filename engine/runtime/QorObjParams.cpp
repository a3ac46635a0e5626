#include "engine/runtime/QorObjParams.h"

#include "engine/core/QorTOVKTypeInfoImpl.h"
#include "engine/runtime/QorSApplication.h"

namespace {

math::Vector3 scaledTo(const math::Vector3& direction, float length) {
    const math::Vector3 unit = math::normalize(direction);
    return math::Vector3{unit.x * length, unit.y * length, unit.z * length};
}

void setRow3(math::Matrix& m, int row, const math::Vector3& v) {
    m.m[row][0] = v.x;
    m.m[row][1] = v.y;
    m.m[row][2] = v.z;
}

} // namespace

QorObjParams::~QorObjParams() = default;

QorOVKTypeInfo* QorObjParams::getOVKTypeInfo() const {
    return &getOVKStaticTypeInfo();
}

QOR_DEFINE_OVK_OBJECT_FORWARDERS(QorObjParams)

QorObjParams& QorObjParams::operator=(const QorObjParams& other) {
    if (this == &other) return *this;
    mParentParams = other.mParentParams;
    mLocalMatrix = other.mLocalMatrix;
    mWorldMatrix = other.mWorldMatrix;
    mModColor = other.mModColor;
    mWorldModColor = other.mWorldModColor;
    mAddColor = other.mAddColor;
    mWorldAddColor = other.mWorldAddColor;
    mVisible = other.mVisible;
    mWorldVisible = other.mWorldVisible;
    mSpeed = other.mSpeed;
    mWorldSpeed = other.mWorldSpeed;
    mInheritFlags = other.mInheritFlags;
    mColorState = other.mColorState;
    mWorldMatrixFrame = other.mWorldMatrixFrame;
    mModColorFrame = other.mModColorFrame;
    mAddColorFrame = other.mAddColorFrame;
    mVisibleFrame = other.mVisibleFrame;
    mSpeedFrame = other.mSpeedFrame;
    mLocalRevisionSeen = other.mLocalRevisionSeen;
    mParentRevisionSeen = other.mParentRevisionSeen;
    return *this;
}

void QorObjParams::composeWorldMatrix(const QorMatrix& parentWorld) {
    const uint16_t flags = mInheritFlags & (kInheritScale | kInheritRotation | kInheritPosition);
    if (flags == 0) {
        mWorldMatrix = mLocalMatrix;
        return;
    }
    QorMatrix product;
    mLocalMatrix.multiply(parentWorld, product);
    if ((flags & (kInheritScale | kInheritRotation)) == (kInheritScale | kInheritRotation)) {
        mWorldMatrix = product;
        return;
    }
    const math::Matrix& local = mLocalMatrix.getMatrix();
    math::Matrix out = product.getMatrix();
    if (flags == kInheritPosition) {
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 4; ++column) out.m[row][column] = local.m[row][column];
    } else {
        // One of scale and rotation: the directions of one matrix with the lengths of the other.
        const bool scaleOnly = (flags & kInheritScale) != 0;
        for (int row = 0; row < 3; ++row) {
            const math::Vector3 own = mLocalMatrix.getRow(row);
            const math::Vector3 composed = product.getRow(row);
            setRow3(out, row,
                    scaleOnly ? scaledTo(own, math::length(composed))
                              : scaledTo(composed, math::length(own)));
        }
        if (!(flags & kInheritPosition)) setRow3(out, 3, mLocalMatrix.getRow(3));
    }
    mWorldMatrix.set(out);
}

const QorMatrix& QorObjParams::getWorldMatrix() {
    const uint32_t frame = QorSApplication::getFrameCounter();
    // Outside the task update nothing moves: the first answer of a frame holds.
    if (!QorSApplication::isTaskUpdateRunning() && mWorldMatrixFrame == frame) return mWorldMatrix;
    if (!mParentParams) {
        mWorldMatrix = mLocalMatrix;
    } else {
        const QorMatrix& parentWorld = mParentParams->getWorldMatrix();
        const bool current = mLocalRevisionSeen == mLocalMatrix.getRevision() &&
                             mParentRevisionSeen == parentWorld.getRevision() && mWorldMatrixFrame == frame;
        if (!current) {
            composeWorldMatrix(parentWorld);
            mLocalRevisionSeen = mLocalMatrix.getRevision();
            mParentRevisionSeen = parentWorld.getRevision();
        }
    }
    mWorldMatrixFrame = frame;
    return mWorldMatrix;
}

const QorColor& QorObjParams::getWorldModColor() {
    const uint32_t frame = QorSApplication::getFrameCounter();
    if (mModColorFrame == frame) return mWorldModColor;
    QorColor result = mModColor;
    if (mParentParams && (mInheritFlags & kInheritModColor)) {
        const QorColor& parent = mParentParams->getWorldModColor();
        if (!(mParentParams->mColorState & kModColorNeutral)) {
            result.r *= parent.r;
            result.g *= parent.g;
            result.b *= parent.b;
            result.a *= parent.a;
        }
    }
    mWorldModColor = result;
    if (result == QorColor{1.0f, 1.0f, 1.0f, 1.0f})
        mColorState |= kModColorNeutral;
    else
        mColorState &= ~kModColorNeutral;
    mModColorFrame = frame;
    return mWorldModColor;
}

const QorColor& QorObjParams::getWorldAddColor() {
    const uint32_t frame = QorSApplication::getFrameCounter();
    if (mAddColorFrame == frame) return mWorldAddColor;
    QorColor result = mAddColor;
    if (mParentParams && (mInheritFlags & kInheritAddColor)) {
        const QorColor& parent = mParentParams->getWorldAddColor();
        if (!(mParentParams->mColorState & kAddColorNeutral)) {
            result.r += parent.r;
            result.g += parent.g;
            result.b += parent.b;
            result.a += parent.a;
        }
    }
    mWorldAddColor = result;
    if (result == QorColor{})
        mColorState |= kAddColorNeutral;
    else
        mColorState &= ~kAddColorNeutral;
    mAddColorFrame = frame;
    return mWorldAddColor;
}

bool QorObjParams::isWorldVisible() {
    const uint32_t frame = QorSApplication::getFrameCounter();
    bool answer = false;
    // The last block the walk reached; every block up to it shares the answer.
    QorObjParams* reached = this;
    if (mVisible) {
        for (;;) {
            QorObjParams* parent = reached->mParentParams;
            if (!parent || !(reached->mInheritFlags & kInheritVisible)) {
                answer = true;
                break;
            }
            if (parent->mVisibleFrame == frame) {
                answer = parent->mWorldVisible != 0;
                break;
            }
            reached = parent;
            if (!reached->mVisible) break;
        }
    }
    for (QorObjParams* block = this;; block = block->mParentParams) {
        block->mWorldVisible = answer ? 1 : 0;
        block->mVisibleFrame = frame;
        if (block == reached) break;
    }
    return answer;
}

float QorObjParams::getWorldTimeScale() {
    const uint32_t frame = QorSApplication::getFrameCounter();
    if (mSpeedFrame == frame) return mWorldSpeed;
    if (mParentParams && (mInheritFlags & kInheritSpeed))
        mWorldSpeed = mParentParams->getWorldTimeScale() * mSpeed;
    else
        mWorldSpeed = mSpeed;
    mSpeedFrame = frame;
    return mWorldSpeed;
}

QorMatrix QorObjParams::accumulateLocalMatrices(const QorObjParams* stop) const {
    QorMatrix composed;
    for (const QorObjParams* block = this; block && block != stop; block = block->mParentParams)
        if (!block->mLocalMatrix.isIdentity()) composed.multiply(block->mLocalMatrix);
    return composed;
}
