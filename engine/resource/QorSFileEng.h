#pragma once
// The file engine with its loader.

#include "engine/core/QorSharedPointer.h"
#include "engine/runtime/QorSingleton.h"

#include <vector>

class QorSFileEng : public QorTSingleton<QorSFileEng> {
public:
    class QorResContainer; // QorResContainer.h

    QorSFileEng();
    ~QorSFileEng() override;

    // Loads the container's requested resources. For now only resources that
    // are already pooled are collected; a key without one is reported in
    // debug output and leaves nothing pending.
    bool loadContainer(QorResContainer* container, bool async);
    // Appends the container to the load queue (one reference).
    void queueContainer(QorResContainer* container);
    // Loads every queued container and empties the queue.
    bool loadQueued(bool async);

    size_t getQueuedCount() const { return mQueue.size(); }

private:
    std::vector<QorTSharedPointer<QorResContainer>> mQueue;
};
