// Scroll-map data from outside: opening the map, its chip grids, cell codes,
// command tree, map commands, animation players, layer frames and the
// collision queries stay inside the data.

#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/graphics/QorScroll.h"
#include "engine/math/QorVector.h"
#include "fuzz/FuzzDamage.h"
#include "tools/ScrollMapWriter.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

const std::vector<uint8_t>& sampleData() {
    static const std::vector<uint8_t> sample = [] {
        tools::ScrollMapFile f;
        f.headerSize = 176;
        f.cellColumns = 2;
        f.cellRows = 2;
        f.chipAttrs = {0, 16, 1, 33, 20, 0x100 | 16, 64};
        f.chipTexCoords.resize(f.chipAttrs.size());
        f.blocks = {{0, 1, 2, 3}, {4, 5, 6, 0}};
        f.layers = {{2, 1, 0x80, {0, 1}, 5}, {1, 1, 0, {1}, 6}};
        f.byteGridWidth = f.byteGridHeight = 1;
        f.byteGrid = {3};
        f.codeGrids = {{2, 1, {7, 8}, 9}};
        f.commandLayers = {{2, 1, {1, 2}, 4}};
        using tools::mapCommand;
        f.commands = {
            {1, 4,
             mapCommand(0, 1) + mapCommand(1, 1) + mapCommand(8, 0, 0, 0, {1}) +
                 mapCommand(18, 0, 0, 0, {5})},
            {2, 3, mapCommand(16, 1, 0, 0, {7, 8}) + mapCommand(5, 4, 5) + mapCommand(20, 0, 0, 0, {6})},
            {9, 0, {}}};
        f.sequences = {{1, 2, 1, -1, 2, tools::chipKeys({{1, 1}, {3, 0}})},
                       {3, 2, 1, 0, 1, std::string(4, '\0')}};
        f.paletteAnimeTable =
            tools::writePaletteAnimeTable({{7, 0, 2, 2, {1, 2, 3, 4}, {{8, 0, {{1, 1}, {0, 2}}}}}});
        f.chipLists = {{1, {2, 3}}};
        f.chipAnimes = {{4, 0, 0, -1, 1, std::string(4, '\0')}};
        f.colorAnimes = {{5, 0, 0, -1, 1, std::string(8, '\0')}};
        f.autoScrolls = {{6, 1, 1, -1, 1, std::string(12, '\0')}};
        const std::string bytes = tools::writeScrollMap(f);
        // The map data is what comes before the chip pixels.
        const uint32_t mapSize = loadLE32(reinterpret_cast<const uint8_t*>(bytes.data()) + 76);
        return std::vector<uint8_t>(bytes.begin(), bytes.begin() + mapSize);
    }();
    return sample;
}

void exercise(const std::vector<uint8_t>& bytes) {
    // An exact-size buffer, so reading one byte too far is caught.
    QorSharedBuffer::SPtr buffer(QorSharedBuffer::createCopy(bytes.data(), uint32_t(bytes.size())));
    QorScroll::SPtr map(new QorScroll(buffer.get(), nullptr, 0.0f, 0.0f));
    bool found = false;
    for (float y = -40.0f; y < 120.0f; y += 7.0f)
        for (float x = -40.0f; x < 120.0f; x += 7.0f) {
            const QorVector3 p(x, y, 0.0f);
            map->getChipAttr(p);
            map->getFloorOffset(p, 0, found);
            map->getCeilingOffset(p, 0, found);
            map->getLeftWallOffset(p, 0, found);
            map->getRightWallOffset(p, 0x100, found);
            map->getCellCode(p);
        }
    uint32_t count = 0;
    const uint8_t* list = nullptr;
    for (int code = 0; code < 256; ++code) map->findCommandNode(uint8_t(code), &count, &list);
    for (int code = 0; code < 256; ++code) map->runCommands(uint8_t(code));
    for (uint32_t id = 0; id < 8; ++id) {
        map->playSequence(id);
        map->playCAnime(id);
        if (QorScroll::QorLayer* layer = map->getLayer(0)) {
            layer->mVisible = 1;
            layer->playColorAnime(id);
            layer->playAutoScroll(id);
        }
    }
    for (int frame = 0; frame < 4; ++frame) map->frame();
    for (int32_t layer = 0; layer < map->getLayerCount() && layer < 8; ++layer) {
        map->setCell(layer, 1, 1, 3);
        map->copyCells(layer, 1, 0, 0, 1, 4, 4);
        map->getCell(layer, 1, 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1u << 20) return 0;
    exercise(std::vector<uint8_t>(data, data + size));
    exercise(damageSample(sampleData(), data, size));
    return 0;
}
