#include "engine/resource/QorResTextureParams.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/platform/Platform.h"

QorResTextureParams::QorResTextureParams(uint32_t nameHash, QorSharedBuffer* buffer)
    : QorRes(nameHash), mBuffer(buffer) {
    if (!buffer) return;
    const uint8_t* data = buffer->getData();
    const uint64_t size = buffer->getSize();
    mHeader = data;
    if (size < kHeaderSize || loadLE32(data + 8) == 0) return;
    const uint64_t table = loadLE32(data);
    if (table + 4 > size) {
        platform::debugPrint("Texture parameters %08x: record table outside the data.\n", nameHash);
        return;
    }
    const uint32_t first = loadLE32(data + table);
    if (first >= size) {
        platform::debugPrint("Texture parameters %08x: first record outside the data.\n", nameHash);
        return;
    }
    mFirstRecord = data + first;
}

QorResTextureParams::~QorResTextureParams() = default;
