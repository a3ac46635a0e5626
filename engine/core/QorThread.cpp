#include "engine/core/QorThread.h"

#include "engine/core/QorSync.h"
#include "engine/platform/Platform.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

struct QorThread::QorState {
    QorState(Body body, EndHook endHook, void* userData, int32_t threadType)
        : mBody(body), mEndHook(endHook), mUserData(userData), mThreadType(threadType) {}

    Body mBody;
    EndHook mEndHook;
    // Stands for the thread handle: set when the current run has ended.
    std::shared_ptr<QorSyncEvent> mDone;
    std::atomic<std::thread::id> mWorkerId{};
    void* mUserData;
    QorThread::SPtr mSelf;
    int32_t mThreadType;
    std::atomic<uint8_t> mStopRequest{0};
};

namespace {

// The count of live workers. Never destroyed: a worker may end after static
// destruction has begun.
struct Workers {
    std::mutex mutex;
    std::condition_variable ended;
    int32_t count = 0;
};

Workers& workers() {
    static Workers* const w = new Workers;
    return *w;
}

void workerStarting() {
    std::lock_guard lock(workers().mutex);
    ++workers().count;
}

void workerEnded() {
    Workers& w = workers();
    std::lock_guard lock(w.mutex);
    if (--w.count == 0) w.ended.notify_all();
}

} // namespace

QorThread::QorThread(Body body, EndHook endHook, void* userData, int32_t threadType)
    : mState(new QorState(body, endHook, userData, threadType)) {}

QorThread::~QorThread() {
    {
        QorSharedInstanceLock lock;
        mState->mSelf.reset();
    }
    delete mState;
}

bool QorThread::start() {
    SPtr hold;
    auto done = std::make_shared<QorSyncEvent>();
    {
        QorSharedInstanceLock lock;
        if (!mState->mSelf.isNull()) return false;
        hold = this;
        mState->mSelf = this;
        mState->mDone = done;
    }
    workerStarting();
    try {
        // The worker keeps its own reference to the event: the state may be gone when it is set.
        std::thread([thread = this, done] { run(thread, *done); }).detach();
    } catch (const std::system_error&) {
        workerEnded();
        QorSharedInstanceLock lock;
        mState->mSelf.reset();
        return false;
    }
    return true;
}

void QorThread::run(QorThread* thread, QorSyncEvent& done) {
    QorState* state = thread->mState;
    state->mWorkerId.store(std::this_thread::get_id());
    platform::setThreadPriority(getPriority(state->mThreadType));
    // The stop request is tested first: a thread stopped before it began never calls its body.
    while (state->mStopRequest.load(std::memory_order_relaxed) != 1) {
        if (!state->mBody || state->mBody(state->mUserData)) break;
    }
    if (state->mEndHook) state->mEndHook(state->mUserData);
    {
        // May destroy the thread object and its state; neither is touched afterwards.
        QorSharedInstanceLock lock;
        state->mSelf.reset();
    }
    done.set();
    workerEnded();
}

bool QorThread::isStopped() const {
    QorSharedInstanceLock lock;
    return mState->mSelf.isNull();
}

void QorThread::requestStop() {
    mState->mStopRequest.store(1, std::memory_order_relaxed);
}

bool QorThread::isStopRequested() const {
    return mState->mStopRequest.load(std::memory_order_relaxed) == 1;
}

void QorThread::join() {
    std::shared_ptr<QorSyncEvent> done;
    {
        QorSharedInstanceLock lock;
        if (mState->mSelf.isNull()) return;
        mState->mStopRequest.store(1, std::memory_order_relaxed);
        done = mState->mDone;
    }
    if (mState->mWorkerId.load() == std::this_thread::get_id()) return;
    done->wait();
}

void QorThread::sleep(uint32_t microseconds) {
    uint32_t ms = microseconds / 1000;
    if (ms == 0) {
        platform::yieldThread();
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
}

int QorThread::getPriority(int32_t threadType) {
    if (threadType < 0 || threadType > 14) return 0;
    if (threadType <= 3) return -2;
    if (threadType <= 6) return -1;
    if (threadType == 7) return 0;
    if (threadType <= 10) return 1;
    return 2;
}

int32_t QorThread::getRunningCount() {
    std::lock_guard lock(workers().mutex);
    return workers().count;
}

bool QorThread::waitForAllThreads(int32_t timeoutMs) {
    Workers& w = workers();
    std::unique_lock lock(w.mutex);
    auto none = [&w] { return w.count == 0; };
    if (timeoutMs < 0) {
        w.ended.wait(lock, none);
        return true;
    }
    return w.ended.wait_for(lock, std::chrono::milliseconds(timeoutMs), none);
}
