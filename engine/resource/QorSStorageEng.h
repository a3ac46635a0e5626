#pragma once
// The storage engine: reads, deciphers and inflates on worker threads.

#include "engine/core/QorSharedPointer.h"
#include "engine/runtime/QorSingleton.h"

#include <cstdint>

class QorSStorageEng : public QorTSingleton<QorSStorageEng> {
public:
    class QorReader; // QorReader.h

    QorSStorageEng();
    ~QorSStorageEng() override;

    // Starts reading `length` bytes (0: up to the end) from `offset` of the
    // file openFile finds for the path and location. Processing bit 0
    // deciphers with the tag's key stream, bit 1 then inflates (the bytes
    // start with the 32-bit inflated length, least significant byte first).
    // The reader signals completion, or failure when the file cannot be
    // opened; damaged data is not reported here but reaches the decoder.
    static QorTSharedPointer<QorReader> requestRead(int32_t location, const char* path, int32_t processing,
                                                    const char* tag, uint32_t offset, uint32_t length);
};
