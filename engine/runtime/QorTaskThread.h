#pragma once
// A worker thread that steps thread-shared task trees. Roots arrive from any
// thread through addRoot; each pass steps every root once, in order of
// arrival, and drops the roots that finished. With no roots left the thread
// sleeps on its work event.
//
// Lock order: mLock before the shared-instance lock, never the reverse.

#include "engine/core/QorSync.h"
#include "engine/core/QorThread.h"
#include "engine/runtime/QorTaskNodeAtomic.h"

#include <cstddef>
#include <cstdint>
#include <list>

class QorTaskThread : public QorThread {
public:
    using SPtr = QorTSharedPointer<QorTaskThread>;

    // Idle and not started; the owner calls start.
    QorTaskThread();
    ~QorTaskThread() override;

    // Safe from any thread, also from an update running on this thread (the
    // root is then stepped later in the same pass). Returns at once.
    void addRoot(QorTaskNodeAtomic* node);
    // Asks the thread to end and wakes it; it ends after at most one more pass.
    // The owner then lets go of its pointer.
    void stop();

    // One pass of the loop; true when the thread is not running as a started thread.
    bool step();

    // Set while no roots are listed.
    bool isIdle() const { return mIdleEvent.isSet(); }
    bool waitIdle(int32_t timeoutMs = -1) const { return mIdleEvent.wait(timeoutMs); }
    size_t getRootCount();

private:
    static bool body(void* thread);

    std::list<QorTaskNodeAtomic::SPtr> mRootList;
    QorCriticalSection mLock;
    QorSyncEvent mWorkEvent;
    QorSyncEvent mIdleEvent;
};
