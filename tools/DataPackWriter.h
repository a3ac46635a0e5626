#pragma once
// Writes data packs: files made of stored regions one after another, each
// stored plain, enciphered, or enciphered over a 4-byte little-endian inflated
// length and a zlib stream. The storage engine reads a region back with the
// region's offset, size, step flags and key text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tools {

// Values are the step flags a reader asks for: bit 0 decipher, bit 1 inflate.
enum class StoredForm : int32_t { Plain = 0, Enciphered = 1, EncipheredDeflated = 3 };

// The stored bytes of one region; nullopt when the data is too large for the
// 32-bit sizes of stored data. level is zlib's compression level.
std::optional<std::string> encodeStoredRegion(std::string_view data, StoredForm form, std::string_view key,
                                              int level = -1);

struct StoredRegion {
    uint32_t offset = 0;
    uint32_t size = 0;
    StoredForm form = StoredForm::Plain;
};

class DataPackWriter {
public:
    // Appends one region; nullopt (and the pack unchanged) when it does not fit
    // in a pack addressed by 32-bit offsets, or when it would be stored as 0
    // bytes: readers take a size of 0 to mean the whole file.
    std::optional<StoredRegion> add(std::string_view data, StoredForm form, std::string_view key,
                                    int level = -1);
    const std::string& bytes() const { return mBytes; }
    // Writes through a temporary file and a rename.
    bool writeFile(const std::string& path) const;

private:
    std::string mBytes;
};

} // namespace tools
