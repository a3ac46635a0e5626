#include "game/sound/AmbienceTable.h"

#include "engine/core/QorNameHash.h"

#include <map>

namespace {

struct AmbienceRow {
    const char* scrollMap;
    uint32_t ambienceKey;
};

// The ambience tables' own names exist only in the data; their keys are fixed here.
constexpr AmbienceRow kAmbienceRows[] = {
    {"CgAssets_MAP_St_01_01_St_01_01_scb", 0x0648B122},
    {"CgAssets_MAP_St_01_02_St_01_02_scb", 0x37A7F5B0},
    {"CgAssets_MAP_St_02_01_St_02_01_scb", 0x45CBA8E0},
    {"CgAssets_MAP_St_02_02_St_02_02_scb", 0x772AED6E},
    {"CgAssets_MAP_St_02_03_St_02_03_scb", 0xA88A31FC},
    {"CgAssets_MAP_St_03_01_St_03_01_scb", 0x854EA09E},
    {"CgAssets_MAP_St_03_02_St_03_02_scb", 0xB6ADE52C},
    {"CgAssets_MAP_St_03_03_St_03_03_scb", 0xE80D29BA},
    {"CgAssets_MAP_St_04_01_St_04_01_scb", 0xC4D1985C},
    {"CgAssets_MAP_St_04_02_St_04_02_scb", 0xF630DCEA},
    {"CgAssets_MAP_St_05_01_St_05_01_scb", 0x0454901A},
    {"CgAssets_MAP_St_05_02_St_05_02_scb", 0x35B3D4A8},
    {"CgAssets_MAP_St_05_03_St_05_03_scb", 0x67131936},
    {"CgAssets_MAP_St_06_01_St_06_01_scb", 0x43D787D8},
    {"CgAssets_MAP_St_06_02_St_06_02_scb", 0x7536CC66},
    {"CgAssets_MAP_St_06_03_St_06_03_scb", 0xA69610F4},
    {"CgAssets_MAP_St_07_01_St_07_01_scb", 0x835A7F96},
    {"CgAssets_MAP_St_07_02_St_07_02_scb", 0xB4B9C424},
    {"CgAssets_MAP_St_07_03_St_07_03_scb", 0xE61908B2},
    {"CgAssets_MAP_St_08_01_St_08_01_scb", 0xC2DD7754},
    {"CgAssets_MAP_St_08_02_St_08_02_scb", 0xF43CBBE2},
    {"CgAssets_MAP_St_08_03_St_08_03_scb", 0x259C0070},
    {"CgAssets_MAP_St_09_01_St_09_01_scb", 0x02606F12},
    {"CgAssets_MAP_St_09_02_St_09_02_scb", 0x33BFB3A0},
    {"CgAssets_MAP_St_10_01_St_10_01_scb", 0xC1E82D0A},
    {"CgAssets_MAP_St_11_01_St_11_01_scb", 0x016B24C8},
    {"CgAssets_MAP_St_12_01_St_12_01_scb", 0x40EE1C86},
    {"CgAssets_MAP_St_12_02_St_12_02_scb", 0x724D6114},
    // Downloadable stages.
    {"Addon_1_MAP_St_24_01_St_24_01_scb", 0xBDE5D8FA},
    {"Addon_3_MAP_St_25_01_St_25_01_scb", 0x7C924CCA},
    {"Addon_4_MAP_St_26_01_St_26_01_scb", 0x52681819},
    {"Addon_5_MAP_St_27_01_St_27_01_scb", 0x283DE368},
    {"Addon_2_MAP_St_28_01_St_28_01_scb", 0x5AB90CB3},
};

constexpr const char* kLayer = "Layer1";
constexpr const char* kStart = "Start";

constexpr cStageAreaEntry row(uint32_t mapKey, uint8_t mission, uint8_t area) {
    return {mapKey, kLayer, kStart, mission, area};
}

constexpr cStageAreaEntry kStageAreas[kStageAreaEntryCount] = {
    row(0xFDADE9C8, 1, 0),  row(0x2F0D2E56, 1, 1),  row(0x4DA8758A, 1, 0),  row(0x66B6EAA0, 1, 1),
    row(0x3D30E186, 2, 0),  row(0x6E902614, 2, 1),  row(0x9FEF6AA2, 2, 2),  row(0x4A79D426, 2, 1),
    row(0x7CB3D944, 3, 0),  row(0xAE131DD2, 3, 1),  row(0xDF726260, 3, 2),  row(0xBC36D102, 4, 0),
    row(0xED961590, 4, 1),  row(0, 4, 2),           row(0xFBB9C8C0, 5, 0),  row(0x2D190D4E, 5, 1),
    row(0x5E7851DC, 5, 2),  row(0x3B3CC07E, 6, 0),  row(0x6C9C050C, 6, 1),  row(0x9DFB499A, 6, 2),
    row(0x7ABFB83C, 7, 0),  row(0xAC1EFCCA, 7, 1),  row(0xDD7E4158, 7, 2),  row(0xBA42AFFA, 8, 0),
    row(0xEBA1F488, 8, 1),  row(0x1D013916, 8, 2),  row(0xF9C5A7B8, 9, 0),  row(0x2B24EC46, 9, 1),
    row(0, 9, 2),           row(0xB94D65B0, 10, 0), row(0, 10, 1),          row(0, 10, 2),
    row(0xF8D05D6E, 11, 0), row(0x2A2FA1FC, 11, 1), row(0, 11, 2),          row(0x3853552C, 12, 0),
    row(0x69B299BA, 12, 1), row(0, 12, 2),          row(0x77D64CEA, 13, 0), row(0, 13, 1),
    row(0, 13, 2),          row(0xB75944A8, 14, 0), row(0, 14, 1),          row(0, 14, 2),
    row(0xF6DC3C66, 15, 0), row(0, 15, 1),          row(0, 15, 2),          row(0x365F3424, 16, 0),
    row(0, 16, 1),          row(0, 16, 2),          row(0x75E22BE2, 17, 0), row(0, 17, 1),
    row(0, 17, 2),          row(0xB56523A0, 18, 0), row(0, 18, 1),          row(0, 18, 2),
    row(0xF4E81B5E, 19, 0), row(0, 19, 1),          row(0, 19, 2),          row(0xB46FD956, 20, 0),
    row(0, 20, 1),          row(0, 20, 2),          row(0xF3F2D114, 21, 0), row(0, 21, 1),
    row(0, 21, 2),          row(0x3375C8D2, 22, 0), row(0, 22, 1),          row(0, 22, 2),
    row(0x72F8C090, 23, 0), row(0xA458051E, 23, 1), row(0xD5B749AC, 23, 2), row(0x05D5E425, 24, 0),
    row(0x87FE2BC5, 25, 0), row(0x68D3CB74, 26, 0), row(0x49A96B23, 27, 0), row(0xA5346B0E, 28, 0),
    row(0x6A020290, 28, 1), row(0, 28, 2),          row(0, 28, 3),          row(0, 28, 4),
    row(0, 28, 5),          row(0, 28, 6),          row(0, 28, 7),          row(0, 28, 8),
};

static_assert(kStageAreas[kStageAreaEntryCount - 1].mission == 28 &&
              kStageAreas[kStageAreaEntryCount - 1].area == 8);

// Built on first use (thread-safe), freed at exit.
const std::map<uint32_t, uint32_t>& ambienceMap() {
    static const std::map<uint32_t, uint32_t> map = [] {
        std::map<uint32_t, uint32_t> m;
        for (const AmbienceRow& r : kAmbienceRows) m.emplace(calcNameHash(r.scrollMap), r.ambienceKey);
        return m;
    }();
    return map;
}

} // namespace

uint32_t getAmbienceTableKey(uint32_t scrollMapKey) {
    const auto& map = ambienceMap();
    auto it = map.find(scrollMapKey);
    return it == map.end() ? 0 : it->second;
}

const cStageAreaEntry* getStageAreaEntry(uint32_t index) {
    return index < kStageAreaEntryCount ? &kStageAreas[index] : nullptr;
}
