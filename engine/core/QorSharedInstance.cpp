#include "engine/core/QorSharedInstance.h"

#include "engine/core/QorSync.h"

#include <cstdlib>

namespace {

// Constant-initialised, so the location stays valid after the lock is gone.
QorCriticalSection* gSharedInstanceLock = nullptr;

void destroySharedInstanceLock() {
    QorCriticalSection* lock = gSharedInstanceLock;
    gSharedInstanceLock = nullptr;
    delete lock;
}

} // namespace

QorCriticalSection** getSharedInstanceLock() {
    static const bool created = [] {
        gSharedInstanceLock = new QorCriticalSection();
        std::atexit(destroySharedInstanceLock);
        return true;
    }();
    (void)created;
    return &gSharedInstanceLock;
}

QorSharedInstanceLock::QorSharedInstanceLock() : mEntered(*getSharedInstanceLock()) {
    if (mEntered) mEntered->enter();
}

QorSharedInstanceLock::~QorSharedInstanceLock() {
    if (mEntered && *getSharedInstanceLock()) mEntered->leave();
}

void QorWeakLink::unlink() {
    mPrev->mNext = mNext;
    mNext->mPrev = mPrev;
    mNext = this;
    mPrev = this;
}

void QorWeakLink::linkAtEnd(QorWeakLink* link) {
    link->mNext = this;
    link->mPrev = mPrev;
    mPrev->mNext = link;
    mPrev = link;
}

void QorWeakRing::clearAll() {
    while (mPrev != this) {
        // Every link of the ring but the head belongs to a weak pointer.
        auto* weak = static_cast<QorWeakPointerBase*>(mPrev);
        weak->unlink();
        weak->mTarget = nullptr;
    }
}
