#pragma once
// The byte buffer of task scripts: shared bytes, a read and write position and
// a byte-order switch. Copies share the bytes (a write through one is read
// through the other) but keep their own position and byte order. Numbers are
// read and written at the position, least significant byte first unless the
// switch is on; reading past the end fails and changes nothing, writing grows
// the storage by at least 1 MiB at a time. Whole files load into the buffer
// and the bytes before the position save to a file, at the location codes of
// openFile.
//
//   buffer.writeUInt8(7);          // size 1048576, offset 1
//   buffer.writeFile("a.bin", 1);  // a file of one byte
//
// The storage never passes 256 MiB (QorOVKValueLimit.h): a write or a file
// that would go that far fails, a resize past it is a script error.

#include "engine/core/QorOVKDeclare.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorSharedPointer.h"

#include <bit>
#include <cstdint>
#include <cstring>

class QorOVKString;

class QorOVKBuffer {
public:
    QOR_DECLARE_OVK_TYPE_INFO

    // A new, empty storage of its own.
    QorOVKBuffer();
    // Copies share the storage (no move: a value always has storage).
    QorOVKBuffer(const QorOVKBuffer& other) = default;
    QorOVKBuffer& operator=(const QorOVKBuffer& other) = default;

    // A negative size is refused, one past 256 MiB throws std::length_error;
    // the offset is clamped to the new size.
    void resize(int32_t size, bool discard);
    bool readFile(const char* fileName, int32_t location);
    // Stores the bytes before the offset; true when the file could be created.
    bool writeFile(const char* fileName, int32_t location) const;
    uint32_t getSize() const { return mBuffer->getSize(); }
    void setSwapEndian(bool swap) { mSwapEndian = swap; }
    void seek(int32_t offset, int32_t origin);
    uint32_t getOffset() const { return mOffset; }
    bool isEndOfBuffer() const { return mOffset >= getSize(); }

    // One number of 1, 2, 4 or 8 bytes. A reader fails, changing nothing, when
    // too few bytes remain; a writer fails only at the storage limit.
    template <class T> bool readValue(T& value);
    template <class T> bool writeValue(T value);
    // Text up to a delimiter (consumed, not stored), maxChara units or the end:
    // bytes, or UTF-16 code units converted one by one. Always true.
    bool readStringUTF8(QorOVKString& value, uint32_t maxChara, int32_t delimiter);
    bool readStringUTF16(QorOVKString& value, uint32_t maxChara, int32_t delimiter);

    // Engine-side copies in and out at the offset, in memory order.
    bool readBytes(void* destination, uint32_t count);
    bool writeBytes(const void* source, uint32_t count);

    int32_t LOCATION_ABSOLUTE = 0;
    int32_t LOCATION_DOCUMENT = 1;
    int32_t LOCATION_RESOURCE = 2;
    int32_t LOCATION_RESOURCE_COMMON = 3;
    int32_t SEEK_ORIGIN_SET = 0;
    int32_t SEEK_ORIGIN_CUR = 1;
    int32_t SEEK_ORIGIN_END = 2;
    int32_t DELIMITER_NULL = 1;
    int32_t DELIMITER_LF = 2;
    int32_t DELIMITER_CR = 4;
    int32_t DELIMITER_SPACE = 8;
    int32_t DELIMITER_TAB = 16;
    QorSharedBuffer::SPtr mBuffer;
    uint32_t mOffset = 0;
    bool mSwapEndian = false;

private:
    // Grows the storage so that count bytes fit at the offset; false at the limit.
    bool reserveAtOffset(uint32_t count);
    bool isDelimiter(uint32_t unit, int32_t delimiter) const;
    bool readText(QorOVKString& value, uint32_t maxChara, int32_t delimiter, uint32_t unitSize);
    void copyOrdered(uint8_t* destination, const uint8_t* source, uint32_t count) const;
};

template <class T> bool QorOVKBuffer::readValue(T& value) {
    static_assert(sizeof(T) <= 8 && std::endian::native == std::endian::little);
    if (uint64_t{mOffset} + sizeof(T) > getSize()) return false;
    uint8_t bytes[sizeof(T)];
    copyOrdered(bytes, mBuffer->getData() + mOffset, sizeof(T));
    std::memcpy(&value, bytes, sizeof(T));
    mOffset += sizeof(T);
    return true;
}

template <class T> bool QorOVKBuffer::writeValue(T value) {
    static_assert(sizeof(T) <= 8 && std::endian::native == std::endian::little);
    if (!reserveAtOffset(sizeof(T))) return false;
    uint8_t bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    copyOrdered(mBuffer->getData() + mOffset, bytes, sizeof(T));
    mOffset += sizeof(T);
    return true;
}
