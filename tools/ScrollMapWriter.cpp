#include "tools/ScrollMapWriter.h"

#include "tools/LittleEndian.h"

#include <algorithm>

namespace tools {

std::string writeScrollMap(const ScrollMapFile& file) {
    std::string out(std::max<uint32_t>(file.headerSize, 120), '\0');
    putU32(out, 0, file.headerSize);
    putU16(out, 72, file.width);
    putU16(out, 74, file.height);
    out[84] = char(file.diffuseFormat);
    out[85] = char(file.normalFormat);
    out += file.mapBody;
    putU32(out, 76, uint32_t(out.size()));
    out += file.diffuse;
    if (!file.normal.empty()) {
        putU32(out, 80, uint32_t(out.size()));
        out += file.normal;
    }
    putU32(out, 112, file.paletteRows);
    if (file.paletteRows != 0) {
        putU32(out, 116, uint32_t(out.size()));
        std::string rows = file.palette;
        rows.resize(size_t(file.paletteRows) * 1024, '\0');
        out += rows;
    }
    return out;
}

} // namespace tools
