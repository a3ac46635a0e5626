#pragma once
// A texture-parameter file (".texp") kept whole: the header at the start of
// the bytes and the first of its records. Header (little-endian words): offset
// of the record-offset table, a word not read here, record count.

#include "engine/core/QorSharedBuffer.h"
#include "engine/resource/QorRes.h"

class QorResTextureParams : public QorRes {
public:
    using SPtr = QorTSharedPointer<QorResTextureParams>;
    static constexpr uint32_t kHeaderSize = 12;

    // Keeps the bytes. The first record is null when the file has no records,
    // or when its table or first record offset lies outside the bytes.
    QorResTextureParams(uint32_t nameHash, QorSharedBuffer* buffer);
    ~QorResTextureParams() override;

    QorSharedBuffer* getBuffer() const { return mBuffer.get(); }
    const uint8_t* getHeader() const { return mHeader; }
    const uint8_t* getFirstRecord() const { return mFirstRecord; }

private:
    QorSharedBuffer::SPtr mBuffer;
    const uint8_t* mHeader = nullptr;
    const uint8_t* mFirstRecord = nullptr;
};
