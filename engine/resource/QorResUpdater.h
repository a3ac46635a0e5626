#pragma once
// The base of every loader task. A loader fills one resource from one file:
// its main coroutine waits for the data, decodes it, marks the resource ready
// and finishes. Failure shows only in the failed flag and an empty resource;
// the resource is marked ready either way.

#include "engine/runtime/QorTask.h"

#include <cstdint>

class QorResUpdater : public QorTask {
public:
    QorResUpdater();
    ~QorResUpdater() override;

    // Finishes at once; each kind brings its own.
    bool main(QorContext& coContext, Stack& coStack) override;

    bool isFailed() const { return mFailed != 0; }

protected:
    // Steps the task on this thread until it finishes, yielding the processor
    // between steps.
    void stepToEnd();
    // Asynchronous: the last child of the application's task root, stepped by
    // each frame's walk. Without an application nothing would ever step it, so
    // it is stepped to the end here instead. Call this last in the most-derived
    // constructor: the main coroutine is virtual, and the walk may step the task
    // from another thread as soon as it is attached.
    void start(bool async);

    uint8_t mFailed = 0;
};
