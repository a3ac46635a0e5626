// Texture-parameter files from outside: the header, the record-offset table
// and the first record are taken only when they lie inside the bytes.

#include "engine/core/QorSharedBuffer.h"
#include "engine/resource/QorResTextureParams.h"
#include "fuzz/FuzzDamage.h"
#include "tools/TextureParamsWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const std::vector<uint8_t>& sampleFile() {
    static const std::vector<uint8_t> sample = [] {
        const std::string bytes = tools::writeTextureParams({"first record", "second"});
        return std::vector<uint8_t>(bytes.begin(), bytes.end());
    }();
    return sample;
}

void exercise(const std::vector<uint8_t>& bytes) {
    QorSharedBuffer* buffer = QorSharedBuffer::createCopy(bytes.data(), uint32_t(bytes.size()));
    QorResTextureParams::SPtr params(new QorResTextureParams(0x7E9u, buffer));
    const uint8_t* begin = buffer->getData();
    const uint8_t* end = begin + buffer->getSize();
    // What it hands out points into its bytes.
    for (const uint8_t* p : {params->getHeader(), params->getFirstRecord()})
        if (p && (p < begin || p >= end)) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1u << 20) return 0;
    exercise(std::vector<uint8_t>(data, data + size));
    exercise(damageSample(sampleFile(), data, size));
    return 0;
}
