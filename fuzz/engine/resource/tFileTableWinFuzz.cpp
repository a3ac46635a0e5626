// Data-tree file table images from outside: binding checks every count and
// offset, and a bound table's lookups, links and paths stay inside it.

#include "engine/core/QorNameHash.h"
#include "engine/resource/tFileTableWin.h"
#include "fuzz/FuzzDamage.h"
#include "tools/FileTableWriter.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace {

// A directory with a file, an alias of it and a suffix record.
const std::vector<uint8_t>& sampleImage() {
    static const std::vector<uint8_t> image = [] {
        FileTableWriter writer;
        writer.add({calcNameHash("Data"), 0, "Data", 0, 0, 0, 0, 0, false, 0});
        writer.add({calcNameHash("a"), 0, "Data/a.bin", calcNameHash("bin"), 0, 4, 1, 1, true, 0});
        writer.add({calcNameHash("b"), calcNameHash("a"), "", 0, 0, 0, 2, 1, true, 0});
        writer.add({calcNameHash("c"), calcNameHash("lang"), "Data/c_%s.bin", tFileTableWin::kSuffixHash, 0,
                    0, 0, 1, true, 1});
        std::vector<uint8_t> bytes;
        writer.write(bytes);
        return bytes;
    }();
    return image;
}

void exercise(const std::vector<uint8_t>& image) {
    tFileTableWin table;
    if (!table.bindImage(std::span<const uint8_t>(image.data(), image.size()))) return;
    for (uint32_t i = 0; i < table.size() && i < 64; ++i) {
        const tFileTableWin::QorRecord record = table.get(i);
        table.getStoragePath(record);
        table.getByLabelHash(record.getKey());
        table.getByLabelHash(record.getLinkKey());
        table.getPath(record);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1u << 20) return 0;
    exercise(std::vector<uint8_t>(data, data + size));
    exercise(damageSample(sampleImage(), data, size));
    return 0;
}
