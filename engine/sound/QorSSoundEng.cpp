#include "engine/sound/QorSSoundEng.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/platform/Platform.h"
#include "engine/resource/QorDataCipher.h"
#include "engine/resource/QorResKindHandler.h"
#include "engine/sound/QorSoundArchiveKey.h"

#include <cstring>

namespace {

constexpr uint32_t kArchiveHeaderSize = 12;

bool refuse(const char* why) {
    platform::debugPrint("Sound archive refused: %s.\n", why);
    return false;
}

// ".bisar" files carry category parameters for the sound engine; they make no
// resource.
QorResKindHandler makeArchiveHandler() {
    return [](uint32_t, QorSharedBuffer* buffer) {
        QorSSoundEng* sound = QorSSoundEng::getInstance();
        if (sound && buffer) sound->registerArchive(buffer);
        return QorRes::SPtr();
    };
}
const QorResKindRegistration gArchiveKind("bisar", &makeArchiveHandler);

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
    const uint32_t entriesOffset = loadLE32(data), entrySize = loadLE32(data + 4), count = loadLE32(data + 8);
    // An entry holds at least its key and at most the two parameter words.
    if (entrySize < 4 || entrySize > sizeof(QorCategory::mParams)) return refuse("entry size out of range");
    if (entriesOffset + uint64_t(count) * entrySize > size) return refuse("entries outside the data");

    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* entry = data + entriesOffset + uint64_t(i) * entrySize;
        QorCategory& category = getCategory(loadLE32(entry));
        uint8_t params[sizeof(category.mParams)] = {};
        std::memcpy(params, entry, entrySize);
        category.mParams[0] = loadLE32(params);
        category.mParams[1] = loadLE32(params + 4);
    }
    return true;
}
