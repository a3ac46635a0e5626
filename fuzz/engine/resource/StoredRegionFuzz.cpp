// Stored regions from outside, read as the storage engine reads a data pack:
// deciphered, then inflated behind their inflated-length word. A read ends,
// failed or with exactly the bytes it promised, whatever the size word and
// the stream hold.

#include "engine/core/QorSharedBuffer.h"
#include "engine/resource/QorFile.h"
#include "engine/resource/QorReader.h"
#include "engine/resource/QorSStorageEng.h"
#include "fuzz/FuzzDamage.h"
#include "tools/DataPackWriter.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kKey = "fuzz key";

const std::vector<uint8_t>& sampleRegion() {
    static const std::vector<uint8_t> sample = [] {
        const std::string plain(300, 'z');
        const auto stored = tools::encodeStoredRegion(plain, tools::StoredForm::EncipheredDeflated, kKey);
        return std::vector<uint8_t>(stored->begin(), stored->end());
    }();
    return sample;
}

const std::string& scratchFile() {
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("oz-fuzz-region-" + std::to_string(getpid()))).string();
    return path;
}

void readAs(const std::vector<uint8_t>& stored, int32_t steps) {
    {
        std::ofstream out(scratchFile(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(stored.data()), std::streamsize(stored.size()));
    }
    auto reader = QorSStorageEng::requestRead(LOCATION_ABSOLUTE, scratchFile().c_str(), steps, kKey, 0,
                                              uint32_t(stored.size()));
    // A read that never ends has hung.
    if (!reader->wait(60000)) std::abort();
    QorSharedBuffer::SPtr bytes = reader->getBuffer();
    if (!reader->isFailed() && !bytes) std::abort();
}

void exercise(const std::vector<uint8_t>& stored) {
    if (stored.empty()) return; // a size of 0 reads the whole file
    readAs(stored, 1);
    readAs(stored, 3);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        QorSStorageEng::create();
        // One read first: what the reads keep in statics is then made before
        // the exit handler and outlives it, until the storage threads are joined.
        readAs(sampleRegion(), 3);
        std::atexit([] {
            QorSStorageEng::destroy();
            std::filesystem::remove(scratchFile());
        });
        return true;
    }();
    (void)ready;
    if (size > 1u << 16) return 0;
    exercise(std::vector<uint8_t>(data, data + size));
    exercise(damageSample(sampleRegion(), data, size));
    return 0;
}
