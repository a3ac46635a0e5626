#pragma once
// The tasks that carry out one load of the file engine. A QorLoadTask runs on
// the loader thread: it requests every file of the load from the storage
// engine, then waits for them in table order and posts a QorLoadCompleteTask
// for each. Completions run on the main thread: under a QorConstrutTaskRoot
// that a synchronous caller steps while it waits, or, in an asynchronous
// load, by a QorLoadCompleteCallTask under the application's root task.

#include "engine/core/QorSharedPointer.h"
#include "engine/resource/QorReader.h"
#include "engine/resource/QorResContainer.h"
#include "engine/resource/tFileTableWin.h"
#include "engine/runtime/QorTask.h"
#include "engine/runtime/QorTaskNodeAtomic.h"

#include <cstdint>
#include <map>
#include <string>

class QorSFileEng;

// One file of a load.
struct QorLoadFileRecord {
    // The entry asked for, directly or below a requested folder.
    tFileTableWin::QorRecord mRequested;
    // The entry whose bytes are read: the requested one unless that is an
    // alias or a name template.
    tFileTableWin::QorRecord mStored;
    QorSStorageEng::QorReader::SPtr mReader;
    QorSFileEng::QorResContainer::SPtr mContainer;
};

// A synchronous load's root: never finishes, only its children do.
class QorConstrutTaskRoot : public QorTaskNodeAtomic {
public:
    using SPtr = QorTSharedPointer<QorConstrutTaskRoot>;
    QorConstrutTaskRoot();
    ~QorConstrutTaskRoot() override;
    bool update() override { return false; }
};

class QorLoadTask : public QorTaskNodeAtomic {
public:
    using SPtr = QorTSharedPointer<QorLoadTask>;

    // Root null: an asynchronous load.
    QorLoadTask(QorSFileEng* engine, const tFileTableWin* table, QorConstrutTaskRoot* root);
    ~QorLoadTask() override;

    // Main thread, before the task is handed over: the container's requested
    // ids become files of this load, folders expanded in table order.
    void addContainer(QorSFileEng::QorResContainer* container);
    // One file under its table index; pooled resources are delivered at once
    // and a file already in this load is not added twice.
    void addFile(uint32_t index, tFileTableWin::QorRecord requested, QorSFileEng::QorResContainer* container);

    size_t getFileCount() const { return mFiles.size(); }

    // The whole load in one step, on the loader thread.
    bool update() override;

    // The read key of a stored entry: its id as 8 lower-case hex digits, "/",
    // then the package name.
    static std::string makeKeyText(uint32_t id, const std::string& packageName);

private:
    QorSFileEng* mEngine;
    const tFileTableWin* mTable;
    std::map<uint32_t, QorLoadFileRecord> mFiles;
    QorConstrutTaskRoot::SPtr mRoot;
};

class QorLoadCompleteTask : public QorTaskNodeAtomic {
public:
    using SPtr = QorTSharedPointer<QorLoadCompleteTask>;

    explicit QorLoadCompleteTask(const QorLoadFileRecord& record);
    ~QorLoadCompleteTask() override;

    // Runs the completion once; later calls do nothing.
    bool update() override;
    bool hasRun() const { return mRan != 0; }

    // The handler of the kind makes the resource (a raw-data resource when the
    // kind has none) and the container receives it; null when none was made.
    static QorRes::SPtr createResource(QorSFileEng::QorResContainer* container, uint32_t kind, uint32_t id,
                                       QorSharedBuffer* buffer);

private:
    QorLoadFileRecord mRecord;
    uint8_t mRan = 0;
};

// Runs the completions that asynchronous loads post, in the frame's task walk,
// until the file engine is idle. The main thread makes it: the loader thread
// never waits for the task tree, so a synchronous load begun inside the walk
// can run the posted completions itself.
class QorLoadCompleteCallTask : public QorTask {
public:
    QorLoadCompleteCallTask();
    ~QorLoadCompleteCallTask() override;

    bool main(QorContext& coContext, Stack& coStack) override;
};
