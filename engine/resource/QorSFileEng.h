#pragma once
// The file engine: turns requests for file-table ids into resources. A caller
// fills a QorResContainer with ids, queues it and starts a load; the loader
// thread reads the files through the storage engine and each file's kind
// handler makes its resource on the main thread. Loads are asynchronous
// (poll isLoading once a frame) or synchronous (the call builds every
// resource before it returns).
//
// A load started while another is still running waits for it: an
// asynchronous one is started when the running one ends, a synchronous one
// first finishes what runs.

#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorString.h"
#include "engine/resource/QorResKindHandler.h"
#include "engine/resource/tFileTableWin.h"
#include "engine/runtime/QorSingleton.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <mutex>
#include <string>
#include <vector>

class QorConstrutTaskRoot;
class QorCriticalSection;
class QorSyncEvent;
class QorLoadCompleteTask;
class QorTaskThread;

class QorSFileEng : public QorTSingleton<QorSFileEng> {
public:
    class QorResContainer; // QorResContainer.h

    // A file-name variable of name templates.
    struct QorVariable {
        QorString mValue;
        QorString mAlternative;
    };

    // Starts the loader thread and registers the built-in kinds.
    QorSFileEng();
    // Load tasks still waiting on the loader thread are dropped, not waited for.
    ~QorSFileEng() override;

    // Under the name hash of the extension (no dot), replacing any earlier one.
    void registerHandler(const char* extension, QorResKindHandler handler);
    // Null when the kind has no handler.
    const QorResKindHandler* findHandler(uint32_t kind) const;

    // The alternative is kept as it was when null.
    void setVariable(const char* name, const char* value, const char* alternative = nullptr);
    // The variable of the name hash, made empty when missing.
    const QorVariable& getVariable(uint32_t nameHash) { return mVariables[nameHash]; }

    // Not owned; set before the first load.
    void setFileTable(const tFileTableWin* table) { mFileTable = table; }
    const tFileTableWin* getFileTable() const { return mFileTable; }
    // Enters the key text of every read.
    void setPackageName(const char* name);
    std::string getPackageName() const;

    // Appends the container to the queue; the same one may be queued again.
    void queueContainer(QorResContainer* container);
    // Loads every queued container in one load and empties the queue.
    void loadQueued(bool async);
    // Loads one container in a load of its own; the queue is left alone.
    void loadContainer(QorResContainer* container, bool async);
    // True from the start of a load that reads anything until its last
    // completion has run, and while a load waits for its turn.
    bool isLoading() const;

    // The entry of the id; null without a table or entry.
    tFileTableWin::QorRecord findEntry(uint32_t id) const;
    // The entry whose bytes make the id's resource: an alias stands for its
    // link, a name template for the entry its text names with the variable's
    // value, else with its alternative. Null when there is none.
    tFileTableWin::QorRecord resolveEntry(uint32_t id);

    size_t getQueuedCount() const { return mQueue.size(); }
    uint64_t getBytesRequested() const { return mBytesRequested; }
    uint64_t getBytesDone() const { return mBytesDone; }

    // For the load tasks.
    void addBytesRequested(uint32_t size) { mBytesRequested += size; }
    // A completion's bookkeeping; starts a waiting load once the running one ends.
    void onFileDone(uint32_t size);
    // The loader thread posts a completion: under a synchronous load's root,
    // else into the list that the call task runs.
    void postCompletion(QorLoadCompleteTask* complete, QorConstrutTaskRoot* root);
    // Main thread: runs the posted completions in order. True once the
    // engine is idle, which ends the call task.
    bool runPostedCompletions();
    // Set while the engine shuts down: the load task stops waiting for reads.
    bool isStopping() const { return mStopping.load(std::memory_order_acquire); }

private:
    using ContainerList = std::vector<QorTSharedPointer<QorResContainer>>;
    struct QorWaitingLoad {
        ContainerList mContainers;
    };

    void registerBuiltInKinds();
    // Queues an asynchronous load behind a running one, or runs it.
    void startLoad(ContainerList containers, bool async, QorResContainer* single);
    void runLoad(const ContainerList& containers, bool async, QorResContainer* single);
    // Main thread: runs posted completions until every load has ended.
    void finishRunning();
    bool isBatchRunning() const { return mBytesDone - mBatchBase < mBytesRequested - mBatchBase; }

    QorTSharedPointer<QorTaskThread> mLoaderThread;
    std::map<uint32_t, QorResKindHandler> mHandlers;
    std::list<QorTSharedPointer<QorResContainer>> mQueue;
    const tFileTableWin* mFileTable = nullptr;
    uint64_t mBatchBase = 0;
    uint64_t mBytesRequested = 0;
    uint64_t mBytesDone = 0;
    QorString mPackageName;
    mutable std::mutex mPackageLock;
    QorCriticalSection* mConstructLock;
    // Set when a completion is posted under a synchronous load's root.
    QorSyncEvent* mConstructPosted;
    std::map<uint32_t, QorVariable> mVariables;

    std::deque<QorWaitingLoad> mWaiting;
    std::mutex mPostLock;
    std::list<QorTSharedPointer<QorLoadCompleteTask>> mPosted;
    std::atomic<bool> mStopping{false};
    // Set while a call task runs the posted completions.
    bool mCalling = false;
};
