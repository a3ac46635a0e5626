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
void QorCriticalSection::enter() { mImpl->mutex.lock(); }
void QorCriticalSection::leave() { mImpl->mutex.unlock(); }
bool QorCriticalSection::tryEnter() { return mImpl->mutex.try_lock(); }

struct QorSyncEvent::Impl {
    mutable std::mutex mutex;
    mutable std::condition_variable cv;
    bool set = false;
};

QorSyncEvent::QorSyncEvent(bool initiallySet) : mImpl(new Impl) { mImpl->set = initiallySet; }

QorSyncEvent::~QorSyncEvent() {
    set();
    delete mImpl;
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

bool QorSyncEvent::wait(int32_t timeoutMs) const {
    std::unique_lock lock(mImpl->mutex);
    if (timeoutMs < 0) {
        mImpl->cv.wait(lock, [this] { return mImpl->set; });
        return true;
    }
    return mImpl->cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return mImpl->set; });
}
