#pragma once
// Writes sound-category archives (".bisar"): a header of three words (entries
// offset, entry size, entry count), then the entries, the whole file
// enciphered under the archive key.

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct SoundCategoryEntry {
    uint32_t key = 0;
    uint32_t parameter = 0;
};

// The archive before enciphering, with 8-byte entries right after the header.
std::string writeSoundArchivePlain(const std::vector<SoundCategoryEntry>& entries);
// Enciphers plain archive bytes as they are stored.
std::string encipherSoundArchive(std::string plain);
// The stored archive of the entries.
std::string writeSoundArchive(const std::vector<SoundCategoryEntry>& entries);

} // namespace tools
