#include "game/sound/AmbienceTable.h"
#include "engine/core/QorNameHash.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

TEST(AmbienceTable, ScrollMapsFindTheirAmbienceKey) {
    struct Case {
        const char* map;
        uint32_t key;
    } cases[] = {
        {"CgAssets_MAP_St_01_01_St_01_01_scb", 0x0648B122},
        {"CgAssets_MAP_St_12_02_St_12_02_scb", 0x724D6114},
        {"Addon_2_MAP_St_28_01_St_28_01_scb", 0x5AB90CB3},
        {"CgAssets_MAP_St_01_03_St_01_03_scb", 0}, // not listed
        {"cgassets_map_st_01_01_st_01_01_scb", 0}, // the hash is case-sensitive
    };
    for (const Case& c : cases) EXPECT_EQ(getAmbienceTableKey(calcNameHash(c.map)), c.key) << c.map;
    EXPECT_EQ(getAmbienceTableKey(0), 0u);
}

TEST(AmbienceTable, ConcurrentFirstCallsAgree) {
    uint32_t a = 0, b = 0;
    const uint32_t key = calcNameHash("CgAssets_MAP_St_05_02_St_05_02_scb");
    std::thread t1([&] { a = getAmbienceTableKey(key); });
    std::thread t2([&] { b = getAmbienceTableKey(key); });
    t1.join();
    t2.join();
    EXPECT_EQ(a, 0x35B3D4A8u);
    EXPECT_EQ(b, 0x35B3D4A8u);
}

TEST(AmbienceTable, StageAreaRows) {
    const cStageAreaEntry* first = getStageAreaEntry(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->mapKey, 0xFDADE9C8u);
    EXPECT_EQ(first->mission, 1);
    EXPECT_EQ(first->area, 0);
    EXPECT_STREQ(first->layerName, "Layer1");
    EXPECT_STREQ(first->startPointName, "Start");

    // Spot rows across the table: the grouped missions and the last mission's run of empty areas.
    struct Case {
        uint32_t index, key;
        int mission, area;
    } cases[] = {
        {7, 0x4A79D426, 2, 1},   {13, 0, 4, 2},           {38, 0x77D64CEA, 13, 0},
        {40, 0, 13, 2},          {65, 0x3375C8D2, 22, 0}, {70, 0xD5B749AC, 23, 2},
        {74, 0x49A96B23, 27, 0}, {76, 0x6A020290, 28, 1}, {83, 0, 28, 8},
    };
    for (const Case& c : cases) {
        const cStageAreaEntry* e = getStageAreaEntry(c.index);
        ASSERT_NE(e, nullptr) << c.index;
        EXPECT_EQ(e->mapKey, c.key) << c.index;
        EXPECT_EQ(e->mission, c.mission) << c.index;
        EXPECT_EQ(e->area, c.area) << c.index;
    }
    EXPECT_EQ(getStageAreaEntry(84), nullptr);
}
