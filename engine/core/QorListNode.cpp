#include "engine/core/QorListNode.h"

void QorListNode::insertAfter(QorListNode* node) {
    if (node == this) return;
    node->remove();
    node->mPrev = this;
    node->mNext = mNext;
    mNext->mPrev = node;
    mNext = node;
}

QorListNode* QorListNode::remove() {
    QorListNode* prev = mPrev;
    mPrev->mNext = mNext;
    mNext->mPrev = mPrev;
    mNext = this;
    mPrev = this;
    return prev;
}
