#include "tools/SpriteAnimWriter.h"

#include "tools/LittleEndian.h"

namespace tools {

namespace {

// Appends the text with its terminating zero and returns its offset.
uint32_t appendText(std::string& out, const std::string& text) {
    const auto at = static_cast<uint32_t>(out.size());
    out += text;
    out += '\0';
    return at;
}

uint32_t appendBlock(std::string& out, const std::string& block) {
    const auto at = static_cast<uint32_t>(out.size());
    out += block;
    return at;
}

} // namespace

std::string writeSpriteAnimData(const SpriteAnimData& data) {
    std::string out(20, '\0');
    putU32(out, 0, 0x50425353u); // "SSBP"
    putU32(out, 4, data.version);
    const auto table = static_cast<uint32_t>(out.size());
    out.resize(out.size() + 8 * data.cellMaps.size());
    putU32(out, 12, table);
    putU16(out, 16, static_cast<uint16_t>(data.cellMaps.size()));
    if (!data.imageBaseDir.empty()) putU32(out, 8, appendText(out, data.imageBaseDir));
    for (size_t i = 0; i < data.cellMaps.size(); ++i) {
        putU32(out, table + 8 * i, appendText(out, data.cellMaps[i].name));
        putU32(out, table + 8 * i + 4, appendText(out, data.cellMaps[i].imagePath));
    }
    return out;
}

std::string writeSpriteAnimContainer(const SpriteAnimContainer& container) {
    const size_t stride = container.imageEntrySize;
    std::string out(28, '\0');
    putU16(out, 2, container.imageEntrySize);
    const auto table = static_cast<uint32_t>(out.size());
    out.resize(out.size() + stride * container.images.size());
    putU32(out, 4, table);
    out[16] = static_cast<char>(container.images.size());
    putU32(out, 8, appendBlock(out, container.animation));
    putU32(out, 12, static_cast<uint32_t>(container.animation.size()));
    putU32(out, 20, appendBlock(out, container.extra));
    putU32(out, 24, static_cast<uint32_t>(container.extra.size()));
    for (size_t i = 0; i < container.images.size(); ++i) {
        const SpriteAnimImage& image = container.images[i];
        const size_t e = table + stride * i;
        putU32(out, e, appendBlock(out, image.pixels));
        putU32(out, e + 4, static_cast<uint32_t>(image.pixels.size()));
        putU32(out, e + 8, image.key);
        putU32(out, e + 12, image.slotKey);
        putU32(out, e + 16, image.width);
        putU32(out, e + 20, image.height);
        out[e + 24] = static_cast<char>(image.format);
    }
    return out;
}

} // namespace tools
