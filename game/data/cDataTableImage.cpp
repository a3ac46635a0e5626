#include "game/data/cDataTableImage.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorNameHash.h"

#include <cstring>

bool cDataTableImage::setup(const uint8_t* image, size_t length) {
    mTable.clear();
    if (!image) return false;
    // getString checks each string, so the pool need not end in a zero.
    return mTable.setLayout({image, length});
}

const uint8_t* cDataTableImage::get(uint32_t index) const {
    return index < mTable.size() ? mTable.get(index) : nullptr;
}

const uint8_t* cDataTableImage::getByLabelHash(uint32_t hash) const {
    return mTable.getByLabelHash(hash);
}

const uint8_t* cDataTableImage::findByName(const char* name) const {
    if (!name) return nullptr;
    return getByLabelHash(calcNameHash(name));
}

const char* cDataTableImage::getString(uint32_t offset) const {
    return mTable.findString(offset);
}

uint8_t cDataTableImage::readU8(const uint8_t* record, uint32_t offset) {
    return record ? record[offset] : 0;
}

uint32_t cDataTableImage::readU32(const uint8_t* record, uint32_t offset) {
    return record ? loadLE32(record + offset) : 0;
}

int32_t cDataTableImage::readS32(const uint8_t* record, uint32_t offset) {
    return static_cast<int32_t>(readU32(record, offset));
}

float cDataTableImage::readF32(const uint8_t* record, uint32_t offset) {
    const uint32_t bits = readU32(record, offset);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

const char* cDataTableImage::readString(const uint8_t* record, uint32_t offset) const {
    const char* text = getString(readU32(record, offset));
    return text ? text : "";
}
