#include "tools/TextureParamsWriter.h"

#include "tools/LittleEndian.h"

#include <cstdint>

namespace tools {

std::string writeTextureParams(const std::vector<std::string>& records) {
    constexpr uint32_t kHeaderSize = 12;
    const uint32_t count = static_cast<uint32_t>(records.size());
    std::string out;
    appendU32(out, kHeaderSize);
    appendU32(out, 0);
    appendU32(out, count);
    uint32_t at = kHeaderSize + 4 * count;
    for (const std::string& record : records) {
        appendU32(out, at);
        at += static_cast<uint32_t>(record.size());
    }
    for (const std::string& record : records) out += record;
    return out;
}

} // namespace tools
