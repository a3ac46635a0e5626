#pragma once
// Writes scroll-map files (".scb"): the header words, the map data after them
// (the tables below, each 4-byte aligned), then the chip texture pixels and the
// palette rows.
//
// Grids are given row 0 first. Layer cell grids, the chip rows of a block and
// the texture's pixel rows are stored far row first, as the map reader and the
// texture upload expect; command grids, the byte collision grid and the
// collision-code grids are stored row 0 first. Keyed tables are written as
// balanced search trees rooted at record 0.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tools {

struct ScrollMapLayer {
    uint8_t width = 0; // cells
    uint8_t height = 0;
    uint8_t flags = 0;
    // width x height block numbers, row 0 first.
    std::vector<uint16_t> cells;
    uint32_t id = 0;
};

struct ScrollMapCommandLayer {
    uint8_t width = 0;
    uint8_t height = 0;
    // width x height command codes, row 0 first.
    std::vector<uint8_t> codes;
    uint32_t id = 0;
};

struct ScrollMapCodeGrid {
    uint8_t width = 0;
    uint8_t height = 0;
    std::vector<uint32_t> codes; // row 0 first
    uint32_t id = 0;
};

// The command list of one command code: `count` commands, already encoded.
struct ScrollMapCommands {
    uint8_t code = 0;
    uint32_t count = 0;
    std::string list;
};

// A record of the sequence, colour-animation, auto-scroll or chip-animation
// tables (for chip animations `first` is the chip-list index).
struct ScrollMapAnime {
    uint32_t id = 0;
    uint16_t first = 0;
    uint16_t second = 0;
    int16_t next = -1;
    uint16_t keyCount = 0;
    std::string keys; // keyCount keys of the table's key stride
};

// A chip list: `count` target chips, then `count` source chips per frame.
struct ScrollMapChipList {
    uint16_t count = 0;
    std::vector<uint16_t> chips;
};

struct ScrollMapFile {
    // Stored as given: fields past it are not written. The header block takes
    // at least the 120 bytes that hold the palette words.
    uint32_t headerSize = 132;
    // Raw bytes right after the header block, before the tables.
    std::string mapBody;

    uint8_t chipWidthA = 16, chipHeightA = 16, chipWidthB = 1, chipHeightB = 1;
    uint8_t cellColumns = 1, cellRows = 1;
    // Per chip number: texture coordinates of its left and top edges, and its
    // attribute.
    std::vector<std::pair<float, float>> chipTexCoords;
    std::vector<uint32_t> chipAttrs;
    // Blocks of cellColumns x cellRows chip numbers, row 0 first.
    std::vector<std::vector<uint16_t>> blocks;
    std::vector<ScrollMapLayer> layers;
    // The byte collision grid read by header sizes below 140.
    uint8_t byteGridWidth = 0, byteGridHeight = 0;
    std::vector<uint8_t> byteGrid;
    std::vector<ScrollMapCommandLayer> commandLayers;
    std::vector<ScrollMapCodeGrid> codeGrids;
    std::vector<ScrollMapCommands> commands;
    uint32_t sequenceStride = 20, sequenceKeyStride = 4;
    std::vector<ScrollMapAnime> sequences;
    uint32_t chipAnimeStride = 20, chipAnimeKeyStride = 4, chipListStride = 8;
    std::vector<ScrollMapAnime> chipAnimes;
    std::vector<ScrollMapChipList> chipLists;
    uint32_t colorAnimeStride = 20, colorAnimeKeyStride = 8;
    std::vector<ScrollMapAnime> colorAnimes;
    uint32_t autoScrollStride = 20, autoScrollKeyStride = 12;
    std::vector<ScrollMapAnime> autoScrolls;
    // The palette-animation table as stored (its strides live in its root).
    std::string paletteAnimeTable;
    uint32_t shaderSetHash = 0;

    uint16_t width = 0;
    uint16_t height = 0;
    uint8_t diffuseFormat = 0;
    uint8_t normalFormat = 0;
    // Pixel rows of 4 bytes a pixel, top row first.
    std::string diffuse;
    // Empty: no normal map (offset 0).
    std::string normal;
    // Written into the palette words whatever the header size; rows of 1024
    // bytes, padded with zeros to the row count.
    uint32_t paletteRows = 0;
    std::string palette;
};

std::string writeScrollMap(const ScrollMapFile& file);

// Keys at the default strides: sequence and chip-animation keys (chip or
// frame, duration), colour-animation keys (value, duration), auto-scroll
// keys (speed x, speed y, duration).
std::string chipKeys(const std::vector<std::pair<uint16_t, uint16_t>>& keys);
std::string colorKeys(const std::vector<std::pair<float, uint16_t>>& keys);
struct AutoScrollKey {
    float x = 0.0f, y = 0.0f;
    uint16_t duration = 0;
};
std::string autoScrollKeys(const std::vector<AutoScrollKey>& keys);

// One map command: the opcode, three bytes, then 32-bit words (floats by
// their bits); the opcode's size is 4 + 4 x words.
std::string mapCommand(uint8_t opcode, uint8_t a = 0, uint8_t b = 0, uint8_t c = 0,
                       const std::vector<uint32_t>& words = {});
uint32_t floatBits(float value);

// A palette animation: colour sets of entriesPerFrame colours, and its sub
// animations, each a list of frames (colour set, duration).
struct PaletteAnimeSub {
    uint32_t id = 0;
    uint16_t next = 0xFFFF; // continue frame; 0xFFFF ends
    std::vector<std::pair<uint16_t, uint16_t>> frames;
};
struct PaletteAnime {
    uint32_t id = 0;
    uint8_t defaultRow = 0;
    uint32_t firstEntry = 0;
    uint32_t entriesPerFrame = 0;
    std::vector<uint32_t> colors;
    std::vector<PaletteAnimeSub> subs;
};
// The palette-animation table: records of 52 bytes and sub-records of 20,
// each kind a balanced tree with 32-bit links, then frames and colours.
std::string writePaletteAnimeTable(const std::vector<PaletteAnime>& animes);

// The array order of a balanced search tree over n sorted keys, root first:
// for each array slot, the sorted position it holds and the slots of its
// children (-1: none).
struct TreeSlot {
    size_t key;
    int32_t left, right;
};
std::vector<TreeSlot> balancedTree(size_t n);

} // namespace tools
