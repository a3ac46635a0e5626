#pragma once
// The loader of one resource kind. It holds the resource being filled, the
// storage reader (null when the file's bytes were handed over), the file
// bytes while they are decoded and the path it was given; the main coroutine
// is shared and each kind supplies only decode().
//
// A kind's loader derives from QorTResUpdaterLoad<its resource class> and
// offers one or both constructors:
//
//   // From a name hash and bytes already read (the file engine's kinds).
//   QorResUpdaterLoadBin(uint32_t nameHash, QorSharedBuffer* buffer)
//       : QorTResUpdaterLoad(nameHash, buffer) { start(false); }
//
//   // From a path: shares a pooled resource of the same file name, else reads.
//   QorResUpdaterLoadOSB(const char* path, bool async) : QorTResUpdaterLoad(path) {
//       readAndStart(LOCATION_RESOURCE, 3, kTag, async);
//   }
//
// Stepping starts in the most-derived constructor: during a base constructor
// the virtual main coroutine and decode would still be the base's.

#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorString.h"
#include "engine/resource/QorReader.h"
#include "engine/resource/QorRes.h"
#include "engine/resource/QorResUpdater.h"
#include "engine/resource/QorSResPool.h"
#include "engine/resource/QorSStorageEng.h"

#include <cstdint>
#include <type_traits>

template <class Res> class QorTResUpdaterLoad : public QorResUpdater {
    static_assert(std::is_base_of_v<QorRes, Res>, "a loader fills a resource");

public:
    using ResSPtr = QorTSharedPointer<Res>;

    Res* getResource() const { return mRes.get(); }
    // Whether the resource's ready flag is set, the load having ended.
    bool isResourceReady() const { return mRes && mRes->isReady(); }
    const QorString& getPath() const { return mPath; }
    // True when the path constructor found the resource pooled: the loader
    // only holds it and is never stepped.
    bool isIdle() const { return mIdle != 0; }

    bool main(QorContext& coContext, Stack& coStack) override;

protected:
    // Takes the bytes and creates the resource under the hash, not ready.
    QorTResUpdaterLoad(uint32_t nameHash, QorSharedBuffer* buffer) {
        mRes = new Res(nameHash);
        mRes->setState(0);
        mFileBuffer = buffer;
    }

    // Takes the bytes only: kinds whose resource depends on the file's
    // contents create it in decode().
    explicit QorTResUpdaterLoad(QorSharedBuffer* buffer) { mFileBuffer = buffer; }

    // Keeps the path and takes the resource named by its file name (the text
    // after the last '/' or ':') from the pool, else creates it, not ready.
    explicit QorTResUpdaterLoad(const char* path) : mPath(path) {
        QorString fileName;
        fileName.assignFileName(path);
        if (!fileName.isEmpty()) {
            // The lookup takes no reference: hold the resource before anyone
            // can release it.
            QorSharedInstanceLock lock;
            if (QorSResPool* pool = QorSResPool::getInstance())
                mRes = dynamic_cast<Res*>(pool->find(fileName.getHash()));
        }
        if (mRes) {
            mIdle = 1;
            // Stepping it anyway must not mark a resource that another loader fills.
            end();
            return;
        }
        mRes = new Res(fileName.getText());
        mRes->setState(0);
    }

    ~QorTResUpdaterLoad() override = default;

    // Unless idle: requests the whole file at the path, then starts (see
    // QorResUpdater::start).
    void readAndStart(int32_t location, int32_t processing, const char* tag, bool async) {
        if (mIdle) return;
        mReader = QorSStorageEng::requestRead(location, mPath.getText(), processing, tag, 0, 0);
        start(async);
    }

    // Decodes mFileBuffer (never null here) into mRes (creating it when the
    // constructor did not); sets mFailed when the data cannot be used.
    virtual void decode() = 0;
    // Kinds whose resources take a new serial once their data has arrived.
    virtual bool renewsSerial() const { return false; }

    ResSPtr mRes;
    QorTSharedPointer<QorSStorageEng::QorReader> mReader;
    QorSharedBuffer::SPtr mFileBuffer;
    QorString mPath;

private:
    uint8_t mIdle = 0;
};

template <class Res> bool QorTResUpdaterLoad<Res>::main(QorContext& coContext, Stack& coStack) {
    CO_BEGIN(main);
    if (mReader) {
        // Never block the thread that steps the task: test once per update.
        while (!mReader->isDone()) CO_SLEEP(0);
        if (mReader->isFailed())
            mFailed = 1;
        else
            mFileBuffer = mReader->getBuffer();
    }
    if (!mFailed) {
        if (mFileBuffer)
            decode();
        else
            mFailed = 1;
        if (mReader) mReader->releaseBuffer();
        if (renewsSerial() && mRes) mRes->assignSerial();
    }
    // Ready means the loader is done, whether or not the data was usable.
    if (mRes) mRes->setState(1);
    mFileBuffer.reset();
    CO_END;
}
