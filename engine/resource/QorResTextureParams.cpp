#include "engine/resource/QorResTextureParams.h"

#include "engine/platform/Platform.h"

namespace {

uint32_t readWord(const uint8_t* at) {
    return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}

} // namespace

QorResTextureParams::QorResTextureParams(uint32_t nameHash, QorSharedBuffer* buffer)
    : QorRes(nameHash), mBuffer(buffer) {
    if (!buffer) return;
    const uint8_t* data = buffer->getData();
    const uint64_t size = buffer->getSize();
    mHeader = data;
    if (size < kHeaderSize || readWord(data + 8) == 0) return;
    const uint64_t table = readWord(data);
    if (table + 4 > size) {
        platform::debugPrint("Texture parameters %08x: record table outside the data.\n", nameHash);
        return;
    }
    const uint32_t first = readWord(data + table);
    if (first >= size) {
        platform::debugPrint("Texture parameters %08x: first record outside the data.\n", nameHash);
        return;
    }
    mFirstRecord = data + first;
}

QorResTextureParams::~QorResTextureParams() = default;
