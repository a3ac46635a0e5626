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
