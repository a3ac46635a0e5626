#include "engine/runtime/QorTaskThread.h"

#include <iterator>

QorTaskThread::QorTaskThread() : QorThread(&QorTaskThread::body, nullptr, this, 7) {
    mWorkEvent.reset();
    mIdleEvent.set();
}

// Members go in reverse order: the events are set and closed, the lock is
// deleted, and the roots still listed are released last.
QorTaskThread::~QorTaskThread() = default;

bool QorTaskThread::body(void* thread) {
    SPtr hold(static_cast<QorTaskThread*>(thread));
    return hold->step();
}

void QorTaskThread::addRoot(QorTaskNodeAtomic* node) {
    if (!node) return;
    QorScopedLock lock(&mLock);
    mRootList.emplace_back(node);
    mWorkEvent.set();
    mIdleEvent.reset();
}

void QorTaskThread::stop() {
    requestStop();
    // Under the lock: the worker's end-of-pass reset cannot slip in after this set.
    QorScopedLock lock(&mLock);
    mWorkEvent.set();
    mIdleEvent.set();
}

size_t QorTaskThread::getRootCount() {
    QorScopedLock lock(&mLock);
    return mRootList.size();
}

bool QorTaskThread::step() {
    mWorkEvent.wait();
    if (isStopped()) return true;
    std::list<QorTaskNodeAtomic::SPtr>::iterator entry;
    bool more;
    {
        QorScopedLock lock(&mLock);
        entry = mRootList.begin();
        more = entry != mRootList.end();
    }
    while (more) {
        if (isStopped()) return true;
        // Entries leave the list only here, so this one stays while it is stepped.
        QorTaskNodeAtomic::SPtr root = *entry;
        const bool finished = root->updateTree();
        {
            QorScopedLock lock(&mLock);
            auto next = std::next(entry);
            if (finished) mRootList.erase(entry);
            entry = next;
            more = entry != mRootList.end();
        }
        QorThread::sleep(0);
        root.reset();
    }
    QorScopedLock lock(&mLock);
    // Once a stop is requested the work event stays set, so nobody waits on it again.
    if (mRootList.empty() && !isStopRequested()) {
        mWorkEvent.reset();
        mIdleEvent.set();
    }
    return false;
}
