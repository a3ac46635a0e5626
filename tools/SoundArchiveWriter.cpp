#include "tools/SoundArchiveWriter.h"

#include "engine/resource/QorDataCipher.h"
#include "engine/sound/QorSoundArchiveKey.h"
#include "tools/LittleEndian.h"

namespace tools {

std::string writeSoundArchivePlain(const std::vector<SoundCategoryEntry>& entries) {
    std::string out;
    appendU32(out, 12);
    appendU32(out, 8);
    appendU32(out, static_cast<uint32_t>(entries.size()));
    for (const SoundCategoryEntry& entry : entries) {
        appendU32(out, entry.key);
        appendU32(out, entry.parameter);
    }
    return out;
}

std::string encipherSoundArchive(std::string plain) {
    encipherData(kSoundArchiveKey, plain.data(), plain.size());
    return plain;
}

std::string writeSoundArchive(const std::vector<SoundCategoryEntry>& entries) {
    return encipherSoundArchive(writeSoundArchivePlain(entries));
}

} // namespace tools
