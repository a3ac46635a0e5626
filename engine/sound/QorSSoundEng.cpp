#include "engine/sound/QorSSoundEng.h"

#include "engine/core/QorSharedBuffer.h"
#include "engine/platform/Platform.h"
#include "engine/resource/QorDataCipher.h"
#include "engine/sound/QorSoundArchiveKey.h"

#include <cstring>

namespace {

constexpr uint32_t kArchiveHeaderSize = 12;

uint32_t readWord(const uint8_t* at) {
    return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}

bool refuse(const char* why) {
    platform::debugPrint("Sound archive refused: %s.\n", why);
    return false;
}

} // namespace

QorSSoundEng::QorSSoundEng() = default;
QorSSoundEng::~QorSSoundEng() = default;

const QorSSoundEng::QorCategory* QorSSoundEng::findCategory(uint32_t key) const {
    auto it = mCategories.find(key);
    return it == mCategories.end() ? nullptr : &it->second;
}

bool QorSSoundEng::registerArchive(QorSharedBuffer* buffer) {
    if (!buffer) return refuse("no data");
    uint8_t* data = buffer->getData();
    const uint64_t size = buffer->getSize();
    decipherData(kSoundArchiveKey, data, size);

    if (size < kArchiveHeaderSize) return refuse("shorter than its header");
    const uint32_t entriesOffset = readWord(data), entrySize = readWord(data + 4), count = readWord(data + 8);
    // An entry holds at least its key and at most the two parameter words.
    if (entrySize < 4 || entrySize > sizeof(QorCategory::mParams)) return refuse("entry size out of range");
    if (entriesOffset + uint64_t(count) * entrySize > size) return refuse("entries outside the data");

    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* entry = data + entriesOffset + uint64_t(i) * entrySize;
        QorCategory& category = getCategory(readWord(entry));
        uint8_t params[sizeof(category.mParams)] = {};
        std::memcpy(params, entry, entrySize);
        category.mParams[0] = readWord(params);
        category.mParams[1] = readWord(params + 4);
    }
    return true;
}
