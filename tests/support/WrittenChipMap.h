#pragma once
// Scroll maps written with the map writer and opened as the engine opens
// them: the bytes before the chip texture become the scroll's map data.

#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/graphics/QorScroll.h"
#include "tools/ScrollMapWriter.h"

#include <string>
#include <vector>

// One layer of chips whose attributes are given row 0 first; every position
// gets a chip number of its own (chip 0 stays empty). The size must be whole
// cells.
inline tools::ScrollMapFile chipGridFile(int32_t columns, int32_t rows, uint8_t cellColumns, uint8_t cellRows,
                                         const std::vector<uint32_t>& attrs) {
    tools::ScrollMapFile f;
    f.headerSize = 176;
    f.cellColumns = cellColumns;
    f.cellRows = cellRows;
    f.chipAttrs.push_back(0);
    tools::ScrollMapLayer layer;
    layer.width = uint8_t(columns / cellColumns);
    layer.height = uint8_t(rows / cellRows);
    for (int32_t cellRow = 0; cellRow < layer.height; ++cellRow)
        for (int32_t cellColumn = 0; cellColumn < layer.width; ++cellColumn) {
            layer.cells.push_back(uint16_t(f.blocks.size()));
            std::vector<uint16_t> block;
            for (int32_t r = 0; r < cellRows; ++r)
                for (int32_t c = 0; c < cellColumns; ++c) {
                    block.push_back(uint16_t(f.chipAttrs.size()));
                    f.chipAttrs.push_back(attrs[size_t(cellRow * cellRows + r) * size_t(columns) +
                                                size_t(cellColumn * cellColumns + c)]);
                }
            f.blocks.push_back(block);
        }
    f.layers.push_back(layer);
    f.chipTexCoords.resize(f.chipAttrs.size());
    return f;
}

// The map data of written bytes as the loader keeps it.
inline QorSharedBuffer::SPtr scrollMapData(const std::string& bytes) {
    const uint32_t size = bytes.size() >= 80 ? loadLE32(reinterpret_cast<const uint8_t*>(bytes.data()) + 76)
                                             : uint32_t(bytes.size());
    return QorSharedBuffer::SPtr(
        QorSharedBuffer::createCopy(bytes.data(), std::min<uint32_t>(size, uint32_t(bytes.size()))));
}

inline QorScroll::SPtr openScrollMap(const std::string& bytes) {
    QorSharedBuffer::SPtr data = scrollMapData(bytes);
    return QorScroll::SPtr(new QorScroll(data.get(), nullptr, 0.0f, 0.0f));
}

// The side of the four-chip texture, which the two-layer map gives as its texture's size.
constexpr uint32_t kFourChipSide = 32;

// Four 16x16 chips on a 32x32 texture, BGRA: 0 clear, 1 red, 2 green, 3 blue
// at alpha 1/255. Memory rows run bottom row first.
inline std::vector<uint8_t> fourChipPixels() {
    static const uint8_t kColours[4][4] = {{0, 0, 0, 0}, {0, 0, 255, 255}, {0, 255, 0, 255}, {255, 0, 0, 1}};
    std::vector<uint8_t> pixels;
    for (uint32_t m = 0; m < kFourChipSide; ++m)
        for (uint32_t x = 0; x < kFourChipSide; ++x) {
            const uint32_t imageRow = kFourChipSide - 1 - m;
            const uint32_t chip = (imageRow / 16) * 2 + x / 16;
            pixels.insert(pixels.end(), kColours[chip], kColours[chip] + 4);
        }
    return pixels;
}

// On the four chips: a back layer (flag bit 7) of green chips and a front
// layer of clear, red and blue chips along the diagonals, both 8x8.
inline tools::ScrollMapFile twoLayerFile() {
    tools::ScrollMapFile f;
    f.headerSize = 132;
    f.width = f.height = kFourChipSide;
    for (uint16_t chip = 0; chip < 4; ++chip) {
        f.chipTexCoords.push_back({float(chip % 2) * 0.5f, 1.0f - float(chip / 2) * 0.5f});
        f.chipAttrs.push_back(0);
        f.blocks.push_back({chip});
    }
    tools::ScrollMapLayer back{8, 8, 0x80, std::vector<uint16_t>(64, 2), 0};
    tools::ScrollMapLayer front{8, 8, 0x00, {}, 0};
    static const uint16_t kPattern[3] = {0, 1, 3};
    for (int r = 0; r < 8; ++r)
        for (int k = 0; k < 8; ++k) front.cells.push_back(kPattern[(k + r) % 3]);
    f.layers = {back, front};
    return f;
}
