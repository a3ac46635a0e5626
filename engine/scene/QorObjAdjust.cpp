#include "engine/scene/QorObjAdjust.h"

#include "engine/scene/QorSSceneContext.h"

#include <cmath>

namespace {

// Pushes that end just off a surface stop this far short of it.
constexpr float kClearance = 1.0f / 256.0f;

// Of the two pushes the one with the smaller magnitude; the second when equal.
float nearer(float first, float second) {
    return std::fabs(first) < std::fabs(second) ? first : second;
}

} // namespace

QorObjAdjustRoot::QorObjAdjustRoot() : mRingNext(this), mRingPrev(this) {}

QorObjAdjustRoot::~QorObjAdjustRoot() {
    unlink();
}

void QorObjAdjustRoot::linkLast(QorObjAdjustRoot& node) {
    node.unlink();
    node.mRingPrev = mRingPrev;
    node.mRingNext = this;
    mRingPrev->mRingNext = &node;
    mRingPrev = &node;
}

void QorObjAdjustRoot::unlink() {
    mRingPrev->mRingNext = mRingNext;
    mRingNext->mRingPrev = mRingPrev;
    mRingNext = this;
    mRingPrev = this;
}

QorObjAdjust* QorObjAdjustRoot::findPushOutX(const cActWork* asker, const math::Vector3& position,
                                             const math::Vector2& size, float movement, uint32_t mask,
                                             float& push, float& relative, const QorObjAdjust* after) {
    return findPushOut(false, asker, position, size, movement, mask, push, relative, after);
}

QorObjAdjust* QorObjAdjustRoot::findPushOutY(const cActWork* asker, const math::Vector3& position,
                                             const math::Vector2& size, float movement, uint32_t mask,
                                             float& push, float& relative, const QorObjAdjust* after) {
    return findPushOut(true, asker, position, size, movement, mask, push, relative, after);
}

QorObjAdjust* QorObjAdjustRoot::findPushOut(bool vertical, const cActWork* asker,
                                            const math::Vector3& position, const math::Vector2& size,
                                            float movement, uint32_t mask, float& push, float& relative,
                                            const QorObjAdjust* after) {
    const float x = vertical ? position.x : position.x + movement;
    const float y = vertical ? position.y + movement : position.y;
    QorObjAdjust::Query query;
    query.left0 = query.left1 = x - size.x / 2.0f;
    query.right0 = query.right1 = x + size.x / 2.0f;
    query.top0 = query.top1 = y - size.y / 2.0f;
    query.bottom0 = query.bottom1 = y + size.y / 2.0f;
    query.mask = mask;
    (vertical ? query.speedY : query.speedX) = movement;

    const QorObjAdjustRoot* start = after ? static_cast<const QorObjAdjustRoot*>(after) : this;
    // Stops at the head, or back at the start when that box has left this ring.
    for (QorObjAdjustRoot* node = start->mRingNext; node != this && node != start; node = node->mRingNext) {
        // Every member of the ring but its head is a box.
        auto* box = static_cast<QorObjAdjust*>(node);
        if ((asker && box->getWork() == asker) || (box->getKindBits() & mask)) continue;
        QorObjAdjust::Query trial = query;
        if (!(vertical ? box->pushOutY(trial) : box->pushOutX(trial))) continue;
        push = vertical ? trial.pushY : trial.pushX;
        relative = vertical ? trial.relativeY : trial.relativeX;
        return box;
    }
    return nullptr;
}

QorObjAdjust::QorObjAdjust(cActWork* work, const Box& box, uint32_t kindBits)
    : mWork(work), mBox(box), mKindBits(kindBits) {}

QorObjAdjust::~QorObjAdjust() {
    unlink();
}

void QorObjAdjust::unlink() {
    QorObjAdjustRoot::unlink();
    while (!mContactLinks.isAlone()) static_cast<QorObjAdjustLink*>(mContactLinks.getNext())->unhook();
}

void QorObjAdjust::update() {
    const QorMatrix composed = accumulateLocalMatrices(QorSSceneContext::getCurrentCamera());

    const float x = composed.get(3, 0) + mBox.offsetX;
    const float y = composed.get(3, 1) + mBox.offsetY;
    const float z = composed.get(3, 2);
    // A box's first placement is not a movement: read as one, a box appearing
    // away from the stage origin would throw whatever touches it.
    if (mPlaced) {
        mDeltaX = x - mX;
        mDeltaY = y - mY;
        mDeltaZ = z - mZ;
    }
    mPlaced = true;
    mX = x;
    mY = y;
    mZ = z;
    mLeft = x - mBox.width / 2.0f;
    mRight = x + mBox.width / 2.0f;
    mTop = y - mBox.height / 2.0f;
    mBottom = y + mBox.height / 2.0f;
}

bool QorObjAdjust::touches0(const Query& q) const {
    return q.right0 >= mLeft && mRight > q.left0 && q.bottom0 >= mTop && mBottom > q.top0;
}

bool QorObjAdjust::overlaps(const Query& query) const {
    return !(mKindBits & query.mask) && touches0(query);
}

bool QorObjAdjust::pushOut(Query& q) const {
    if (!(q.right1 >= mLeft && mRight > q.left1 && q.bottom1 >= mTop && mBottom > q.top1)) return false;

    q.relativeX = q.speedX - mDeltaX;
    const float toLeft = mLeft - q.right1 - kClearance;
    const float toRight = mRight - q.left1;
    const float e = q.relativeX > 0.0f ? toLeft : q.relativeX < 0.0f ? toRight : nearer(toLeft, toRight);

    q.relativeY = q.speedY - mDeltaY;
    const float toTop = mTop - q.bottom1 - kClearance;
    const float toBottom = mBottom - q.top1;
    const float f = q.relativeY > 0.0f ? toTop : q.relativeY < 0.0f ? toBottom : nearer(toTop, toBottom);

    if (e == 0.0f) {
        if (f != 0.0f) q.pushY = f;
        return true;
    }
    if (f == 0.0f) {
        q.pushX = e;
        return true;
    }
    if (std::fabs(f) <= std::fabs(e)) {
        q.pushY = f;
        return true;
    }
    // The deeper vertical push still wins for an object that came in through
    // the box's bottom face in this update.
    const bool wasApartVertically = q.bottom0 < mTop || mBottom <= q.top0;
    const bool wasOverlappingHorizontally = q.right0 >= mLeft && mRight > q.left0;
    if (wasApartVertically && wasOverlappingHorizontally && q.relativeY < 0.0f && f < -q.relativeY)
        q.pushY = f;
    else
        q.pushX = e;
    return true;
}

bool QorObjAdjust::pushOutX(Query& q) const {
    if (!touches0(q)) return false;
    q.relativeX = q.speedX - mDeltaX;
    if (q.relativeX > 0.0f) {
        q.pushX = mLeft - q.right0 - kClearance;
        return true;
    }
    if (q.relativeX < 0.0f) {
        q.pushX = mRight - q.left0;
        return true;
    }
    return false;
}

bool QorObjAdjust::pushOutY(Query& q) const {
    if (!touches0(q)) return false;
    q.relativeY = q.speedY - mDeltaY;
    if (q.relativeY > 0.0f) {
        q.pushY = mTop - q.bottom0 - kClearance;
        return true;
    }
    if (q.relativeY < 0.0f) {
        q.pushY = mBottom - q.top0;
        return true;
    }
    return false;
}
