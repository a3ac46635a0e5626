#include "game/sound/DemoVoiceTable.h"
#include "game/sound/VoiceCueTable.h"

#include "engine/core/QorNameHash.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

TEST(DemoVoiceTable, LabelsGiveTheirVoiceIds) {
    const struct {
        const char* label;
        int32_t id;
    } cases[] = {
        {"Demo_01_00_00", 525},
        {"OpningDemo_01_03", 1045},
        {"Talk_00_00", 1167},
        {"Talk_37_01", 1509},
        {"Demo_DLC2_00_01", 52},
        {"Demo_DLC2_00", 54},
        {"Demo_DLC2_00_00", 55},
        {"Demo_DLC2_03", 59},
        {"Demo_DLC3_00_07", 95},
        {"Demo_DLC3_00", 96},
        {"Demo_DLC3_07", 103},
        {"Demo_DLC4_00_00", 133},
        {"Demo_DLC5_00_05", 175},
        {"Demo_01_10_13", 578},
        {"EndingDemo_05_13", 857},
        {"InterMissionDemo_06_01", 965},
        // Missing lines, one past a scene's last line, the empty label, the wrong case.
        {"Demo_01_10_12", 1513},
        {"Demo_04_04_06", 1513},
        {"EndingDemo_05_06", 1513},
        {"InterMissionDemo_06_00", 1513},
        {"OpningDemo_00_21", 1513},
        {"Demo_01_00_03", 1513},
        {"", 1513},
        {"demo_01_00_00", 1513},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(getDemoVoiceId(calcNameHash(c.label)), c.id);
        EXPECT_EQ(getDemoVoiceId(calcNameHash(c.label)), c.id);
    }
    EXPECT_EQ(calcNameHash(""), 0xCDE723A5u);
}

TEST(DemoVoiceTable, MainBlockIsNumberedInLabelByteOrderAndNoHashOrIdRepeats) {
    const std::vector<DemoVoiceLabel> labels = listDemoVoiceLabels();
    ASSERT_EQ(labels.size(), 901u);
    std::set<uint32_t> hashes;
    std::set<int32_t> ids;
    const DemoVoiceLabel* previous = nullptr;
    size_t mainBlock = 0;
    for (const DemoVoiceLabel& entry : labels) {
        EXPECT_TRUE(hashes.insert(calcNameHash(entry.mLabel.c_str())).second) << entry.mLabel;
        EXPECT_TRUE(ids.insert(entry.mVoiceId).second) << entry.mLabel;
        if (entry.mLabel.starts_with("Demo_DLC")) continue;
        ++mainBlock;
        if (previous) {
            EXPECT_LT(previous->mLabel, entry.mLabel);
            const int32_t step = previous->mVoiceId == 1045 ? 1167 - 1045 : 1;
            EXPECT_EQ(entry.mVoiceId, previous->mVoiceId + step) << entry.mLabel;
        }
        previous = &entry;
    }
    EXPECT_EQ(mainBlock, 864u);
    EXPECT_EQ(labels.front().mVoiceId, 525);

    std::map<uint32_t, int32_t> table;
    buildDemoVoiceTable(table);
    EXPECT_EQ(table.size(), 901u);
}

TEST(VoiceCueTable, SharedRowsHaveOneCueAndNoCueStandsInTwoRows) {
    EXPECT_EQ(getVoiceCue(0, 0), getVoiceCue(0, 1));
    EXPECT_EQ(getVoiceCue(0, 0), 0x8000ca061acaull);
    EXPECT_NE(getVoiceCue(52, 0), getVoiceCue(52, 1));
    std::set<uint64_t> cues;
    uint32_t shared = 0;
    for (uint32_t row = 0; row < kVoiceCueRows; ++row) {
        const uint64_t a = getVoiceCue(row, 0);
        const uint64_t b = getVoiceCue(row, 1);
        EXPECT_EQ(a >> 32, 0x8000u);
        EXPECT_EQ(b >> 32, 0x8000u);
        const bool expectShared =
            row <= 51 || (row >= 54 && row <= 59) || (row >= 96 && row <= 103) || row == 132 || row >= 1510;
        EXPECT_EQ(a == b, expectShared) << row;
        shared += a == b;
        EXPECT_TRUE(cues.insert(a).second) << row;
        if (a != b) {
            EXPECT_TRUE(cues.insert(b).second) << row;
        }
    }
    EXPECT_EQ(shared, 70u);
    EXPECT_EQ(getVoiceCue(kVoiceCueRows, 0), ~uint64_t(0));
    EXPECT_EQ(getVoiceCue(0, 2), ~uint64_t(0));
}
