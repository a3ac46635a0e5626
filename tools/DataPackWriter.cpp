#include "tools/DataPackWriter.h"

#include "engine/platform/Platform.h"
#include "engine/resource/QorDataCipher.h"

#include <zlib.h>

namespace tools {

std::optional<std::string> encodeStoredRegion(std::string_view data, StoredForm form, std::string_view key,
                                              int level) {
    if (data.size() > UINT32_MAX) return std::nullopt;
    std::string out;
    if (form == StoredForm::EncipheredDeflated) {
        uLongf bound = compressBound(static_cast<uLong>(data.size()));
        out.resize(4 + bound);
        uint32_t n = static_cast<uint32_t>(data.size());
        for (int i = 0; i < 4; ++i) out[i] = static_cast<char>(n >> (8 * i));
        if (compress2(reinterpret_cast<Bytef*>(out.data() + 4), &bound,
                      reinterpret_cast<const Bytef*>(data.data()), static_cast<uLong>(data.size()),
                      level) != Z_OK)
            return std::nullopt;
        out.resize(4 + bound);
    } else {
        out.assign(data);
    }
    if (out.size() > UINT32_MAX) return std::nullopt;
    if (form != StoredForm::Plain) encipherData(key, out.data(), out.size());
    return out;
}

std::optional<StoredRegion> DataPackWriter::add(std::string_view data, StoredForm form, std::string_view key,
                                                int level) {
    std::optional<std::string> stored = encodeStoredRegion(data, form, key, level);
    if (!stored || stored->empty() || mBytes.size() + stored->size() > UINT32_MAX) return std::nullopt;
    StoredRegion region{static_cast<uint32_t>(mBytes.size()), static_cast<uint32_t>(stored->size()), form};
    mBytes += *stored;
    return region;
}

bool DataPackWriter::writeFile(const std::string& path) const {
    return platform::writeFileAtomic(path, mBytes);
}

} // namespace tools
