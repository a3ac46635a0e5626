#include "game/frame/ScrollCellSettings.h"

#include "engine/core/QorNameHash.h"

#include <map>
#include <utility>
#include <vector>

namespace {

using Config = cScrollCellControl::CellConfig;
using Effect = cScrollCellControl::BreakEffect;
using Effects = std::vector<Effect>;

constexpr uint64_t kNone = cScrollCellControl::kNoSound;

// The break sounds, named by the last digits of their ids.
constexpr uint64_t s5F0 = 0x80008B9C25F0, sFC9 = 0x800028875FC9, s048 = 0x80004E201048, s075 = 0x800041EF2075,
                   s54F = 0x8000D52F854F, sBAB = 0x800013207BAB, sEE9 = 0x8000D00F7EE9, s8FE = 0x8000396FB8FE,
                   sAC3 = 0x800096D82AC3;

Effects repeat(const Effect& effect, int times) {
    return Effects(size_t(times), effect);
}
Effects join(std::initializer_list<Effects> parts) {
    Effects all;
    for (const Effects& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

std::map<uint32_t, Config> buildTable() {
    const Effects l1 = {{1, 1, 0, s5F0}, {0, 0, 1, sFC9}, {0, 0, 1, sFC9}, {0, 2, 1, s048}, {0, 3, 1, s075},
                        {0, 3, 1, sFC9}, {0, 3, 0, sFC9}, {0, 3, 1, s075}, {0, 0, 1, sFC9}, {0, 0, 1, sFC9},
                        {0, 0, 1, s54F}, {0, 0, 1, sFC9}, {0, 0, 1, sFC9}, {0, 0, 1, sFC9}};
    const Effects l2 = {{0, 1, 1, s075}, {0, 0, 1, sFC9}, {0, 0, 1, kNone}, {0, 3, 1, s075}, {0, 0, 1, sFC9}};
    const Effects l3 = {{0, 0, 1, sBAB}, {0, 3, 1, sEE9}, {0, 0, 1, s8FE}, {0, 0, 1, sBAB}};
    const Effect c2 = {0, 2, 1, sFC9};
    const Effects l4 =
        join({repeat(c2, 2), {{0, 2, 1, s048}}, repeat(c2, 2), {{0, 2, 1, s048}}, repeat(c2, 3)});
    const Effects l5 = join({repeat(c2, 5), {{0, 2, 1, s54F}}, repeat(c2, 3)});
    const Effects l6 = repeat({0, 0, 1, sFC9}, 3);
    const Effects l7 = {{0, 2, 1, sAC3}, {0, 2, 1, sAC3}, {0, 0, 1, sFC9}, {0, 0, 1, sFC9}, {2, 0, 1, sFC9}};
    const Effects l8 = join({{{0, 0, 1, s075}}, repeat({0, 0, 1, sFC9}, 6)});
    const Effects l9 = {{0, 0, 1, sFC9}};
    const Effects l10 = {{0, 2, 1, s075}, {0, 2, 1, s075}, {1, 3, 0, s8FE}, {1, 3, 0, s8FE}, c2};
    const Effects l11 = join({{{0, 2, 1, s075}, {0, 2, 1, s075}, {1, 3, 0, s8FE}, {1, 3, 0, s8FE}},
                              repeat(c2, 3),
                              {{0, 2, 1, s048}, c2}});

    struct Row {
        const char* name;
        uint8_t secondLayer;
        int32_t secondLayerIndex;
        uint32_t optionEntry;
        const Effects& effects;
    };
    const Row rows[] = {
        {"CgAssets_MAP_St_01_01_St_01_01_scb", 1, 1, 0, l1},
        {"CgAssets_MAP_St_01_02_St_01_02_scb", 1, 1, 1, l1},
        {"CgAssets_MAP_St_02_01_St_02_01_scb", 0, 7, 3, l2},
        {"CgAssets_MAP_St_02_02_St_02_02_scb", 0, 7, 4, l2},
        {"CgAssets_MAP_St_02_03_St_02_03_scb", 0, 7, 5, l2},
        {"CgAssets_MAP_St_03_01_St_03_01_scb", 0, 1, 6, l3},
        {"CgAssets_MAP_St_03_02_St_03_02_scb", 0, 1, 7, l3},
        {"CgAssets_MAP_St_03_03_St_03_03_scb", 0, 1, 8, l3},
        {"CgAssets_MAP_St_04_01_St_04_01_scb", 0, 1, 9, l4},
        {"CgAssets_MAP_St_04_02_St_04_02_scb", 0, 1, 10, l4},
        {"CgAssets_MAP_St_05_01_St_05_01_scb", 0, 1, 12, l5},
        {"CgAssets_MAP_St_05_02_St_05_02_scb", 0, 1, 13, l5},
        {"CgAssets_MAP_St_05_03_St_05_03_scb", 0, 1, 14, l5},
        {"CgAssets_MAP_St_06_01_St_06_01_scb", 0, 1, 15, l6},
        {"CgAssets_MAP_St_06_02_St_06_02_scb", 0, 1, 16, l6},
        {"CgAssets_MAP_St_06_03_St_06_03_scb", 0, 1, 17, l6},
        {"CgAssets_MAP_St_07_01_St_07_01_scb", 0, 1, 18, l7},
        {"CgAssets_MAP_St_07_02_St_07_02_scb", 0, 1, 19, l7},
        {"CgAssets_MAP_St_07_03_St_07_03_scb", 0, 1, 20, l7},
        {"CgAssets_MAP_St_08_01_St_08_01_scb", 0, 1, 21, l8},
        {"CgAssets_MAP_St_08_02_St_08_02_scb", 0, 1, 22, l8},
        {"CgAssets_MAP_St_08_03_St_08_03_scb", 0, 1, 23, l8},
        {"CgAssets_MAP_St_09_01_St_09_01_scb", 0, 1, 24, l4},
        {"CgAssets_MAP_St_09_02_St_09_02_scb", 0, 1, 25, l4},
        {"CgAssets_MAP_St_10_01_St_10_01_scb", 0, 1, 27, l9},
        {"CgAssets_MAP_St_11_01_St_11_01_scb", 0, 1, 30, l10},
        {"CgAssets_MAP_St_11_02_St_11_02_scb", 0, 1, 30, l10},
        {"CgAssets_MAP_St_12_01_St_12_01_scb", 0, 1, 33, l11},
        {"CgAssets_MAP_St_12_02_St_12_02_scb", 0, 1, 34, l11},
        {"Addon_1_MAP_St_24_01_St_24_01_scb", 0, 1, 8, l3},
        {"Addon_3_MAP_St_25_01_St_25_01_scb", 1, 1, 0, l1},
        {"Addon_4_MAP_St_26_01_St_26_01_scb", 0, 7, 5, l2},
        {"Addon_5_MAP_St_27_01_St_27_01_scb", 1, 1, 0, l1},
        {"Addon_2_MAP_St_28_01_St_28_01_scb", 0, 1, 8, l3},
        {"Addon_6_MAP_St_29_01_St_02_01_scb", 0, 7, 5, l2},
    };
    std::map<uint32_t, Config> table;
    for (const Row& row : rows)
        table[calcNameHash(row.name)] =
            Config{256, 7423, 1024, row.secondLayer, row.secondLayerIndex, row.optionEntry, row.effects};
    return table;
}

const std::map<uint32_t, Config>& settingsTable() {
    static const std::map<uint32_t, Config> table = buildTable();
    return table;
}

// Hashed among the static initialisations.
[[maybe_unused]] const bool kTableBuilt = (settingsTable(), true);

} // namespace

const cScrollCellControl::CellConfig& getDefaultScrollCellConfig() {
    static const Config defaults{256, 7423, 1024, 0, 0, 38, {}};
    return defaults;
}

const cScrollCellControl::CellConfig& findScrollCellConfig(uint32_t mapNameHash) {
    const auto& table = settingsTable();
    const auto found = table.find(mapNameHash);
    return found != table.end() ? found->second : getDefaultScrollCellConfig();
}
