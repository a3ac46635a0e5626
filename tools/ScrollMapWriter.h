#pragma once
// Writes scroll-map files (".scb"): the header words, the map data after them,
// then the chip texture pixels and the palette rows.

#include <cstdint>
#include <string>

namespace tools {

struct ScrollMapFile {
    // Stored as given; the header block takes at least the 120 bytes that
    // hold every word.
    uint32_t headerSize = 132;
    // Map data after the header block, read by the scroll layer.
    std::string mapBody;
    uint16_t width = 0;
    uint16_t height = 0;
    uint8_t diffuseFormat = 0;
    uint8_t normalFormat = 0;
    std::string diffuse;
    // Empty: no normal map (offset 0).
    std::string normal;
    // Written into the palette words whatever the header size; rows of 1024
    // bytes, padded with zeros to the row count.
    uint32_t paletteRows = 0;
    std::string palette;
};

std::string writeScrollMap(const ScrollMapFile& file);

} // namespace tools
