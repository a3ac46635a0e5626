#include "game/data/cDataTableImage.h"

#include "engine/core/QorNameHash.h"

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
