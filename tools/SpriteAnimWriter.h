#pragma once
// Writes sprite-animation data for the kit (".ssbp": base directory and cell
// maps) and the containers that carry it with its images (".ssbpi").

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct SpriteCellMap {
    std::string name;
    std::string imagePath;
};

struct SpriteAnimData {
    // Empty: no base directory recorded.
    std::string imageBaseDir;
    std::vector<SpriteCellMap> cellMaps;
    uint32_t version = 1;
};

std::string writeSpriteAnimData(const SpriteAnimData& data);

struct SpriteAnimImage {
    // Name hash of the image's file name.
    uint32_t key = 0;
    uint32_t slotKey = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint8_t format = 0;
    std::string pixels;
};

struct SpriteAnimContainer {
    std::string animation;
    std::vector<SpriteAnimImage> images;
    std::string extra;
    // At least 25; larger entries are padded with zeros.
    uint16_t imageEntrySize = 25;
};

std::string writeSpriteAnimContainer(const SpriteAnimContainer& container);

} // namespace tools
