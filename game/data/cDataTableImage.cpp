#include "game/data/cDataTableImage.h"

#include "engine/core/QorNameHash.h"

#include <cstring>

namespace {

uint32_t readU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

} // namespace

bool cDataTableImage::setup(const uint8_t* image, size_t length) {
    *this = cDataTableImage();
    if (!image || length < kHeaderSize) return false;
    const uint64_t count = readU32(image);
    const uint64_t recordSize = readU32(image + 4);
    const uint64_t labelOffset = readU32(image + 8);
    const uint64_t recordsOffset = readU32(image + 12);
    const uint64_t stringsOffset = readU32(image + 16);
    if (labelOffset + count * kNodeSize > length) return false;
    if (recordsOffset + count * recordSize > length) return false;
    if (stringsOffset > length) return false;
    mHeader = image;
    mLabelIndex = image + labelOffset;
    mRecords = image + recordsOffset;
    mStrings = image + stringsOffset;
    mStringsLength = length - stringsOffset;
    mCount = static_cast<uint32_t>(count);
    mRecordSize = static_cast<uint32_t>(recordSize);
    return true;
}

const uint8_t* cDataTableImage::get(uint32_t index) const {
    if (index >= mCount) return nullptr;
    return mRecords + static_cast<size_t>(index) * mRecordSize;
}

const uint8_t* cDataTableImage::getByLabelHash(uint32_t hash) const {
    uint32_t node = 0;
    // A well-formed tree is at most count deep; the bound stops a cyclic one.
    for (uint32_t step = 0; step < mCount && node < mCount; ++step) {
        const uint8_t* entry = mLabelIndex + static_cast<size_t>(node) * kNodeSize;
        const uint32_t label = readU32(entry);
        if (hash == label) return get(readU32(entry + 12));
        node = readU32(entry + (hash < label ? 4 : 8));
    }
    return nullptr;
}

const uint8_t* cDataTableImage::findByName(const char* name) const {
    if (!name) return nullptr;
    return getByLabelHash(calcNameHash(name));
}

const char* cDataTableImage::getString(uint32_t offset) const {
    if (offset >= mStringsLength) return nullptr;
    const void* end = std::memchr(mStrings + offset, 0, mStringsLength - offset);
    return end ? reinterpret_cast<const char*>(mStrings + offset) : nullptr;
}
