#pragma once
// The engine's worker thread: a reference-counted object that owns one thread
// and calls a body on it until the body reports done or a stop is requested,
// then calls the end hook once. While the thread runs, the object holds a
// reference to itself, so an owner may let go at any time; the object then
// dies on its own worker when the thread ends.
//
// Workers are detached (a thread cannot join itself) and counted process-wide;
// shutdown calls waitForAllThreads so none outlives the engine.

#include "engine/core/QorSharedPointer.h"

#include <cstdint>

class QorSyncEvent;

class QorThread : public QorTSharedInstanceAtomic<QorThread> {
public:
    using SPtr = QorTSharedPointer<QorThread>;
    // Called again and again; true means finished.
    using Body = bool (*)(void* userData);
    using EndHook = void (*)(void* userData);
    struct QorState;

    // Thread types 0 to 14 set the priority (getPriority). Starts nothing.
    QorThread(Body body, EndHook endHook, void* userData, int32_t threadType);
    ~QorThread() override;
    QorThread(const QorThread&) = delete;
    QorThread& operator=(const QorThread&) = delete;

    // Starts the thread unless one runs. True when a new thread was created.
    bool start();
    // True while no thread runs: before the first start and after the end.
    bool isStopped() const;
    // Asks the loop to end; it is never cleared, so it holds for later starts too.
    void requestStop();
    bool isStopRequested() const;
    // Requests a stop and waits until the running thread has ended; returns at
    // once when none runs. Called from the worker itself it does not wait.
    // Must not be called under the shared-instance lock (the worker's end takes it).
    void join();

    // Sleeps microseconds / 1000 whole milliseconds; below 1000 it only yields.
    static void sleep(uint32_t microseconds);
    // The priority of a thread type: -2 lowest, -1 below normal, 0 normal,
    // 1 above normal, 2 highest. Types outside 0 to 14 run at normal priority.
    static int getPriority(int32_t threadType);

    // Workers that have been started and have not yet finished.
    static int32_t getRunningCount();
    // Waits until no worker runs; timeoutMs < 0 waits without limit. True when none runs.
    static bool waitForAllThreads(int32_t timeoutMs = -1);

private:
    static void run(QorThread* thread, QorSyncEvent& done);

    QorState* mState;
};
