#include "engine/core/QorSync.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

struct QorCriticalSection::Impl {
    std::recursive_mutex mutex;
};

QorCriticalSection::QorCriticalSection() : mImpl(new Impl) {}
QorCriticalSection::~QorCriticalSection() {
    delete mImpl;
    mImpl = nullptr;
}
void QorCriticalSection::enter() {
    mImpl->mutex.lock();
}
void QorCriticalSection::leave() {
    mImpl->mutex.unlock();
}
bool QorCriticalSection::tryEnter() {
    return mImpl->mutex.try_lock();
}

struct QorSyncEvent::Impl {
    std::mutex mutex;
    std::condition_variable cv;
    // Waiters tell the destructor when the last of them has left.
    std::condition_variable left;
    uint32_t waiters = 0;
    bool set = false;
};

QorSyncEvent::QorSyncEvent(bool initiallySet) : mImpl(new Impl) {
    mImpl->set = initiallySet;
}

QorSyncEvent::~QorSyncEvent() {
    Impl* impl = mImpl;
    {
        std::unique_lock lock(impl->mutex);
        impl->set = true;
        impl->cv.notify_all();
        // A woken waiter still has to take the mutex back and return: freeing
        // the state before it has would pull the mutex from under it.
        impl->left.wait(lock, [impl] { return impl->waiters == 0; });
    }
    delete impl;
    mImpl = nullptr;
}

void QorSyncEvent::set() {
    std::lock_guard lock(mImpl->mutex);
    mImpl->set = true;
    mImpl->cv.notify_all();
}

void QorSyncEvent::reset() {
    std::lock_guard lock(mImpl->mutex);
    mImpl->set = false;
}

bool QorSyncEvent::isSet() const {
    std::lock_guard lock(mImpl->mutex);
    return mImpl->set;
}

uint32_t QorSyncEvent::getWaiterCount() const {
    std::lock_guard lock(mImpl->mutex);
    return mImpl->waiters;
}

bool QorSyncEvent::wait(int32_t timeoutMs) const {
    // The destructor may run once this thread is counted: only the state is
    // touched from here on, never this object.
    Impl* impl = mImpl;
    std::unique_lock lock(impl->mutex);
    ++impl->waiters;
    bool result = true;
    if (timeoutMs < 0)
        impl->cv.wait(lock, [impl] { return impl->set; });
    else
        result = impl->cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), [impl] { return impl->set; });
    // Notified under the mutex: the destructor cannot free the state before
    // this thread has released it.
    if (--impl->waiters == 0) impl->left.notify_all();
    return result;
}
