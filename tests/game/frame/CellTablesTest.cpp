#include "engine/core/QorNameHash.h"
#include "game/frame/CellOptionTable.h"
#include "game/frame/ScrollCellSettings.h"

#include <gtest/gtest.h>

namespace {

TEST(CellOptionTable, RuleStringsGiveChipEffectSecAndInf) {
    struct Case {
        const char* text;
        uint32_t chip, effect, sec;
        uint8_t inf;
    };
    for (const Case& c : {
             Case{"0100=1,SEC=8,INF", 256, 1, 8, 1},
             Case{"01C0=3", 448, 3, 0, 0},
             Case{"460=5,INF", 1120, 5, 0, 1},
             Case{"02e0=4,SEC=5,INF", 736, 4, 5, 1},
             Case{"0100=8", 256, 8, 0, 0},
             Case{"0100=1,inf=1", 256, 1, 0, 0},
             Case{" 0 1 0 0 = 1 ,\tsec = 8 ,\r\n inf ", 256, 1, 8, 1},
             Case{"0100=1,INFO", 256, 1, 0, 0},
             Case{"0100,INF", 0, 0, 0, 1},
         }) {
        SCOPED_TRACE(c.text);
        const CellRule rule = parseCellRule(c.text);
        EXPECT_EQ(rule.chip, c.chip);
        EXPECT_EQ(rule.effect, c.effect);
        EXPECT_EQ(rule.sec, c.sec);
        EXPECT_EQ(rule.inf, c.inf);
    }
}

// The rule a base chip falls under: the last one at or below it.
const CellRule* ruleFor(const CellOptionEntry& entry, uint32_t base) {
    const CellRule* found = nullptr;
    for (const CellRule& rule : entry.rules) {
        if (rule.chip > base) break;
        found = &rule;
    }
    return found;
}

TEST(CellOptionTable, HoldsTheEntriesInOrderWithAscendingRules) {
    const std::vector<CellOptionEntry>& table = cellOptionTable();
    ASSERT_EQ(table.size(), 38u);
    EXPECT_EQ(table[0].debrisResource, 0x658F2E61u);
    EXPECT_EQ(table[0].rules.size(), 24u);
    EXPECT_EQ(table[2].debrisResource, 0u);
    EXPECT_TRUE(table[2].rules.empty());
    EXPECT_EQ(table[24].rules.size(), 9u);
    EXPECT_EQ(table[37].debrisResource, 0x1C699003u);
    for (const CellOptionEntry& entry : table)
        for (size_t i = 1; i < entry.rules.size(); ++i)
            EXPECT_LT(entry.rules[i - 1].chip, entry.rules[i].chip);

    EXPECT_EQ(ruleFor(table[0], 0x03DA)->effect, 12u);
    EXPECT_EQ(ruleFor(table[0], 0x03DF)->chip, 0x03D9u);
    EXPECT_EQ(ruleFor(table[0], 0x03E0)->sec, 10u);
    EXPECT_EQ(ruleFor(table[0], 0x00FF), nullptr);
}

TEST(ScrollCellSettings, MapsFindTheirRecordAndOthersTheDefault) {
    const cScrollCellControl::CellConfig& unlisted = findScrollCellConfig(calcNameHash("NoSuchMap_scb"));
    EXPECT_EQ(&unlisted, &getDefaultScrollCellConfig());
    EXPECT_EQ(unlisted.firstChip, 256u);
    EXPECT_EQ(unlisted.lastChip, 7423u);
    EXPECT_EQ(unlisted.optionEntry, 38u);
    EXPECT_TRUE(unlisted.effects.empty());

    const auto& stage2 = findScrollCellConfig(calcNameHash("CgAssets_MAP_St_02_03_St_02_03_scb"));
    const auto& addon = findScrollCellConfig(calcNameHash("Addon_6_MAP_St_29_01_St_02_01_scb"));
    EXPECT_EQ(addon.optionEntry, 5u);
    EXPECT_EQ(addon.blockSize, 1024u);
    EXPECT_EQ(addon.secondLayer, stage2.secondLayer);
    EXPECT_EQ(addon.secondLayerIndex, 7);
    ASSERT_EQ(addon.effects.size(), 5u);
    EXPECT_EQ(addon.effects[2].soundId, cScrollCellControl::kNoSound);
    EXPECT_EQ(addon.effects[3].debrisA, 3u);

    const auto& first = findScrollCellConfig(calcNameHash("CgAssets_MAP_St_01_01_St_01_01_scb"));
    EXPECT_EQ(first.secondLayer, 1);
    ASSERT_EQ(first.effects.size(), 14u);
    EXPECT_EQ(first.effects[0].soundId, 0x80008B9C25F0u);
    EXPECT_EQ(findScrollCellConfig(calcNameHash("CgAssets_MAP_St_12_02_St_12_02_scb")).effects.size(), 9u);
    EXPECT_EQ(findScrollCellConfig(calcNameHash("CgAssets_MAP_St_11_02_St_11_02_scb")).optionEntry, 30u);
}

} // namespace
