#include "tools/BitmapFontWriter.h"

#include "engine/resource/QorCipherConstants.h"
#include "tools/DataPackWriter.h"
#include "tools/LittleEndian.h"

namespace tools {

std::string BitmapFontWriter::fontData() const {
    std::string data(kHeaderSize, '\0');
    putU32(data, 24, width);
    putU32(data, 28, height);
    data[32] = char(format);
    putU32(data, 40, uint32_t(kHeaderSize + glyphTables.size()));
    putU32(data, 44, uint32_t(pixels.size()));
    return data + glyphTables + pixels;
}

std::optional<std::string> BitmapFontWriter::file(int level) const {
    return encodeStoredRegion(fontData(), StoredForm::EncipheredDeflated, kBitmapFontTag, level);
}

} // namespace tools
