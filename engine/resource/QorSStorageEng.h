#pragma once
// The storage engine: reads, deciphers and inflates stored regions on three
// worker threads (read, decipher, inflate), chunk by chunk so the steps
// overlap, and writes files on a thread per write.

#include "engine/core/QorSharedPointer.h"
#include "engine/runtime/QorSingleton.h"

#include <cstdint>
#include <memory>
#include <string>

class QorFile;
class QorTaskThread;

class QorSStorageEng : public QorTSingleton<QorSStorageEng> {
public:
    class QorReader; // QorReader.h
    class QorWriter; // QorWriter.h

    QorSStorageEng();
    // Stops and joins the three threads; reads still in progress end as failed.
    ~QorSStorageEng() override;

    // Starts reading `length` bytes (0: the whole file) from `offset` of the
    // file at the path and location. Processing bit 0 deciphers with the
    // tag's key stream, bit 1 then inflates (the bytes start with the 32-bit
    // inflated length, least significant byte first, then a zlib stream).
    // The reader ends as failed when the file cannot be opened, the region
    // runs past its end or the stream is damaged. Creates the engine when none
    // exists.
    static QorTSharedPointer<QorReader> requestRead(int32_t location, const char* path, int32_t processing,
                                                    const char* tag, uint32_t offset, uint32_t length);
    // Copies the bytes and stores them through a temporary file and a rename
    // on a thread of the writer's own; poll the writer's isFinished, then isFailed.
    static QorTSharedPointer<QorWriter> requestWrite(int32_t location, const char* path, const void* bytes,
                                                     uint32_t size);

    // While set, reads of one file share one open file; clearing it drops the cache.
    void setKeepFileOpen(bool keep);
    // The file for the read step: the cached one when it matches, else a new
    // one (not open when it cannot be opened).
    std::shared_ptr<QorFile> getFile(const std::string& path, int32_t location);

    QorTaskThread* getReadThread() const;
    QorTaskThread* getDecipherThread() const;
    QorTaskThread* getInflateThread() const;
    // Set while the engine shuts down: steps stop waiting.
    static bool isStopping();

private:
    QorTSharedPointer<QorTaskThread> mReadThread;
    QorTSharedPointer<QorTaskThread> mDecipherThread;
    QorTSharedPointer<QorTaskThread> mInflateThread;
    int32_t mCachedLocation = 0;
    std::string mCachedPath;
    std::shared_ptr<QorFile> mCachedFile;
    bool mKeepFileOpen = false;
};
