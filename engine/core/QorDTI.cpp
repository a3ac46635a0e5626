#include "engine/core/QorDTI.h"

#include "engine/core/QorNameHash.h"
#include "engine/core/QorObjectBase.h"

namespace {

// Zero-initialised before any static constructor runs, so descriptors may
// register themselves from any module's initialisers.
QorDTI* gBuckets[QorDTI::kBucketCount];

// Unsigned byte order; a prefix is smaller. A null name sorts first.
int compareNames(const char* a, const char* b) {
    if (!a || !b) return (a ? 1 : 0) - (b ? 1 : 0);
    const auto* x = reinterpret_cast<const unsigned char*>(a);
    const auto* y = reinterpret_cast<const unsigned char*>(b);
    for (; *x && *x == *y; ++x, ++y) {
    }
    return static_cast<int>(*x) - static_cast<int>(*y);
}

bool sameName(const char* a, const char* b) {
    return a && b && compareNames(a, b) == 0;
}

} // namespace

QorDTI::QorDTI(RootTag)
    : mName(nullptr), mParent(nullptr), mObjectSize(0), mExtra(0), mNameHash(calcNameHash(nullptr)) {}

QorDTI::QorDTI(const char* name, QorDTI* parent, uint32_t objectSize, uint32_t extra)
    : mName(name), mParent(parent ? parent : &getRoot()), mObjectSize(objectSize), mExtra(extra),
      mNameHash(calcNameHash(name)) {
    QorDTI** slot = &gBuckets[mNameHash & 0xFF];
    while (*slot) slot = &(*slot)->mBucketLink;
    *slot = this;
}

QorDTI::~QorDTI() = default;

QorObjectBase* QorDTI::create() const {
    return nullptr;
}

QorDTI& QorDTI::getRoot() {
    static QorDTI root{RootTag{}};
    return root;
}

const QorDTI* QorDTI::getBucketHead(uint8_t bucket) {
    return gBuckets[bucket];
}

void QorDTI::appendChild(QorDTI* child) {
    child->mNextSibling = nullptr;
    QorDTI** slot = &mFirstChild;
    while (*slot) slot = &(*slot)->mNextSibling;
    *slot = child;
}

void QorDTI::buildTree() {
    QorDTI& root = getRoot();
    root.mFirstChild = nullptr;
    for (QorDTI* head : gBuckets) {
        for (QorDTI* dti = head; dti; dti = dti->mBucketLink) {
            dti->mFirstChild = nullptr;
            dti->mNextSibling = nullptr;
        }
    }
    for (QorDTI* head : gBuckets) {
        for (QorDTI* dti = head; dti; dti = dti->mBucketLink) dti->mParent->appendChild(dti);
    }
    root.sortChildren();
}

void QorDTI::sortChildren() {
    // Selection of the minimum: strictly smaller wins, so equal names keep their order.
    QorDTI* sorted = nullptr;
    QorDTI** tail = &sorted;
    while (mFirstChild) {
        QorDTI** minSlot = &mFirstChild;
        for (QorDTI** slot = &mFirstChild; *slot; slot = &(*slot)->mNextSibling) {
            if (compareNames((*slot)->mName, (*minSlot)->mName) < 0) minSlot = slot;
        }
        QorDTI* min = *minSlot;
        *minSlot = min->mNextSibling;
        min->mNextSibling = nullptr;
        *tail = min;
        tail = &min->mNextSibling;
    }
    mFirstChild = sorted;
    for (QorDTI* child = mFirstChild; child; child = child->mNextSibling) child->sortChildren();
}

const QorDTI* QorDTI::findByName(const char* name) {
    if (!name) return nullptr;
    const QorDTI& root = getRoot();
    if (sameName(root.mName, name)) return &root;
    return root.findChildByName(name);
}

const QorDTI* QorDTI::findChildByName(const char* name) const {
    if (!name) return nullptr;
    for (const QorDTI* child = mFirstChild; child; child = child->mNextSibling) {
        if (sameName(child->mName, name)) return child;
        if (const QorDTI* found = child->findChildByName(name)) return found;
    }
    return nullptr;
}

uint32_t QorDTI::hashClassName(const char* name) {
    return calcNameHash(name);
}

bool QorDTI::isKindOf(const QorDTI* target) const {
    if (!target) return false;
    for (const QorDTI* dti = this; dti; dti = dti->mParent) {
        if (dti->mNameHash == target->mNameHash) return true;
    }
    return false;
}

QorObjectBase* QorDTI::castTo(QorObjectBase* object, const QorDTI* target) {
    if (!object) return nullptr;
    const QorDTI* dti = object->getDTI();
    return dti && dti->isKindOf(target) ? object : nullptr;
}

const QorObjectBase* QorDTI::castTo(const QorObjectBase* object, const QorDTI* target) {
    return castTo(const_cast<QorObjectBase*>(object), target);
}
