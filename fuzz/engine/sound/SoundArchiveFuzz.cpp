// Sound-category archives from outside: any bytes, enciphered as stored, must
// be refused or copied into the category table without reading past them.

#include "engine/core/QorSharedBuffer.h"
#include "engine/sound/QorSSoundEng.h"
#include "tools/SoundArchiveWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QorSSoundEng* sound = QorSSoundEng::create();
    const std::string stored =
        tools::encipherSoundArchive(std::string(reinterpret_cast<const char*>(data), size));
    QorSharedBuffer::SPtr buffer(new QorSharedBuffer(uint32_t(stored.size())));
    if (!stored.empty()) std::memcpy(buffer->getData(), stored.data(), stored.size());
    sound->registerArchive(buffer.get());
    return 0;
}
