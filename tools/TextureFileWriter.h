#pragma once
// Writes stand-alone texture files (".tex"): the header, a directory of one
// section, the level table in that section and each level's pixels.

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct TextureFileLevel {
    // Bytes from one row's start to the next.
    uint32_t pitch = 0;
    std::string pixels;
};

struct TextureFile {
    uint32_t format = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    // Level 0 first.
    std::vector<TextureFileLevel> levels;
};

std::string writeTextureFile(const TextureFile& file);

} // namespace tools
