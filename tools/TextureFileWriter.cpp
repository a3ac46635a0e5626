#include "tools/TextureFileWriter.h"

#include "tools/LittleEndian.h"

namespace tools {

namespace {

constexpr uint32_t kHeader = 36;
constexpr uint32_t kLevelRecord = 12;
constexpr uint32_t kLevelTable = 12;

} // namespace

std::string writeTextureFile(const TextureFile& file) {
    std::string out(kHeader, '\0');
    putU32(out, 0, kHeader); // the directory
    putU32(out, 8, 1);
    putU32(out, 24, file.format);
    putU16(out, 28, file.width);
    putU16(out, 30, file.height);
    out[34] = char(file.levels.size());
    const uint32_t section = kHeader + 4;
    putU32(out, kHeader, section);
    putU32(out, section, kLevelTable);
    putU32(out, section + 4, kLevelRecord);
    putU32(out, section + 8, uint32_t(file.levels.size()));
    out.resize(section + kLevelTable + kLevelRecord * file.levels.size(), '\0');
    for (size_t i = 0; i < file.levels.size(); ++i) {
        const size_t record = section + kLevelTable + kLevelRecord * i;
        putU32(out, record, uint32_t(out.size() - section));
        putU32(out, record + 4, uint32_t(file.levels[i].pixels.size()));
        putU32(out, record + 8, file.levels[i].pitch);
        out += file.levels[i].pixels;
    }
    return out;
}

} // namespace tools
