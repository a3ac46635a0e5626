#include "engine/core/QorObjAdjust.h"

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
