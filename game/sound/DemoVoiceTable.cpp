#include "game/sound/DemoVoiceTable.h"

#include "engine/core/QorNameHash.h"

#include <span>

namespace {

// Labels prefix + two-digit first..last; a first of -1 makes the prefix the
// whole label.
struct LabelRange {
    const char* mPrefix;
    int8_t mFirst;
    int8_t mLast;
};

// The stage, opening, intermission, ending and epilogue demos, in the byte
// order of their labels.
constexpr LabelRange kDemoLabels[] = {
    {"Demo_01_00_", 0, 2},           {"Demo_01_01_", 0, 3},           {"Demo_01_02_", 0, 2},
    {"Demo_01_03_", 0, 1},           {"Demo_01_04_", 0, 0},           {"Demo_01_05_", 0, 0},
    {"Demo_01_06_", 0, 0},           {"Demo_01_07_", 0, 7},           {"Demo_01_08_", 0, 6},
    {"Demo_01_09_", 0, 10},          {"Demo_01_10_", 0, 11},          {"Demo_01_10_", 13, 23},
    {"Demo_02_00_", 0, 3},           {"Demo_02_01_", 0, 6},           {"Demo_02_02_", 0, 1},
    {"Demo_03_00_", 0, 2},           {"Demo_03_01_", 0, 7},           {"Demo_03_02_", 0, 1},
    {"Demo_04_00_", 0, 2},           {"Demo_04_01_", 0, 4},           {"Demo_04_02_", 0, 1},
    {"Demo_04_03_", 0, 1},           {"Demo_04_04_", 0, 5},           {"Demo_04_04_", 7, 18},
    {"Demo_04_05_", 0, 4},           {"Demo_05_00_", 0, 6},           {"Demo_05_01_", 0, 1},
    {"Demo_06_00_", 0, 3},           {"Demo_06_01_", 0, 0},           {"Demo_06_02_", 0, 1},
    {"Demo_06_03_", 0, 0},           {"Demo_07_00_", 0, 6},           {"Demo_07_01_", 0, 0},
    {"Demo_08_00_", 0, 4},           {"Demo_08_01_", 0, 0},           {"Demo_09_00_", 0, 4},
    {"Demo_09_01_", 0, 1},           {"Demo_10_00_", 0, 1},           {"Demo_10_01_", 0, 4},
    {"Demo_10_02_", 0, 2},           {"Demo_10_03_", 0, 2},           {"Demo_10_04_", 0, 10},
    {"Demo_10_05_", 0, 2},           {"Demo_10_06_", 0, 1},           {"Demo_10_07_", 0, 20},
    {"Demo_10_08_", 0, 1},           {"Demo_10_09_", 0, 0},           {"Demo_10_10_", 0, 12},
    {"Demo_11_00_", 0, 2},           {"Demo_11_01_", 0, 3},           {"Demo_11_02_", 0, 1},
    {"Demo_11_03_", 0, 2},           {"Demo_11_04_", 0, 1},           {"Demo_11_05_", 0, 1},
    {"Demo_11_06_", 0, 1},           {"Demo_11_07_", 0, 1},           {"Demo_11_08_", 0, 0},
    {"Demo_12_00_", 0, 0},           {"Demo_12_01_", 0, 20},          {"Demo_12_02_", 0, 1},
    {"Demo_12_03_", 0, 0},           {"Demo_12_04_", 0, 0},           {"Demo_12_05_", 0, 6},
    {"Demo_12_06_", 0, 0},           {"Demo_12_07_", 0, 4},           {"Demo_12_08_", 0, 4},
    {"Demo_12_09_", 0, 1},           {"Demo_12_10_", 0, 0},           {"EndingDemo_00_", 0, 2},
    {"EndingDemo_01_", 0, 7},        {"EndingDemo_02_", 0, 7},        {"EndingDemo_03_", 0, 2},
    {"EndingDemo_04_", 0, 1},        {"EndingDemo_05_", 0, 5},        {"EndingDemo_05_", 8, 13},
    {"EndingDemo_06_", 0, 2},        {"EndingDemo_07_", 0, 4},        {"Epilogue_00_", 0, 0},
    {"Epilogue_01_", 0, 8},          {"Epilogue_02_", 0, 27},         {"InterMissionDemo_02_", 0, 16},
    {"InterMissionDemo_03_", 0, 9},  {"InterMissionDemo_05_", 0, 33}, {"InterMissionDemo_06_", 1, 25},
    {"InterMissionDemo_07_", 0, 16}, {"OpningDemo_00_", 0, 20},       {"OpningDemo_00_", 23, 31},
    {"OpningDemo_00_", 33, 37},      {"OpningDemo_01_", 0, 3},
};

// The talks; their ids continue after a gap.
constexpr LabelRange kTalkLabels[] = {
    {"Talk_00_", 0, 4},  {"Talk_01_", 0, 5},  {"Talk_02_", 0, 4},  {"Talk_03_", 0, 5},  {"Talk_04_", 0, 6},
    {"Talk_05_", 0, 4},  {"Talk_06_", 0, 4},  {"Talk_07_", 0, 13}, {"Talk_08_", 0, 10}, {"Talk_09_", 0, 7},
    {"Talk_10_", 0, 12}, {"Talk_11_", 0, 11}, {"Talk_12_", 0, 11}, {"Talk_13_", 0, 12}, {"Talk_14_", 0, 5},
    {"Talk_15_", 0, 8},  {"Talk_16_", 0, 8},  {"Talk_17_", 0, 7},  {"Talk_18_", 0, 10}, {"Talk_19_", 0, 12},
    {"Talk_20_", 0, 6},  {"Talk_21_", 0, 12}, {"Talk_22_", 0, 6},  {"Talk_23_", 0, 11}, {"Talk_24_", 0, 9},
    {"Talk_25_", 0, 12}, {"Talk_26_", 0, 12}, {"Talk_27_", 0, 13}, {"Talk_28_", 0, 8},  {"Talk_29_", 0, 11},
    {"Talk_30_", 0, 9},  {"Talk_31_", 0, 4},  {"Talk_32_", 0, 6},  {"Talk_33_", 0, 8},  {"Talk_34_", 0, 9},
    {"Talk_35_", 0, 9},  {"Talk_36_", 0, 1},  {"Talk_37_", 0, 1},
};

// The downloadable characters' demos, numbered apart from the main block.
constexpr LabelRange kDlc2Labels[] = {
    {"Demo_DLC2_00_", 1, 1}, {"Demo_DLC2_00_", 3, 3}, {"Demo_DLC2_00", -1, -1},
    {"Demo_DLC2_00_", 0, 0}, {"Demo_DLC2_00_", 2, 2}, {"Demo_DLC2_", 1, 3},
};
constexpr LabelRange kDlc3Labels[] = {
    {"Demo_DLC3_00_", 0, 7},
    {"Demo_DLC3_00", -1, -1},
    {"Demo_DLC3_", 1, 7},
};
constexpr LabelRange kDlc4Labels[] = {
    {"Demo_DLC4_00_", 0, 6},
};
constexpr LabelRange kDlc5Labels[] = {
    {"Demo_DLC5_00_", 0, 5},
};

struct LabelBlock {
    int32_t mFirstId;
    std::span<const LabelRange> mRanges;
};

constexpr LabelBlock kBlocks[] = {
    {525, kDemoLabels}, {1167, kTalkLabels}, {52, kDlc2Labels},
    {88, kDlc3Labels},  {133, kDlc4Labels},  {170, kDlc5Labels},
};

void appendBlock(std::vector<DemoVoiceLabel>& out, const LabelBlock& block) {
    int32_t id = block.mFirstId;
    for (const LabelRange& range : block.mRanges) {
        if (range.mFirst < 0) {
            out.push_back({range.mPrefix, id++});
            continue;
        }
        for (int line = range.mFirst; line <= range.mLast; ++line) {
            const char number[3] = {char('0' + line / 10), char('0' + line % 10), '\0'};
            out.push_back({std::string(range.mPrefix) + number, id++});
        }
    }
}

} // namespace

std::vector<DemoVoiceLabel> listDemoVoiceLabels() {
    std::vector<DemoVoiceLabel> labels;
    labels.reserve(901);
    for (const LabelBlock& block : kBlocks) appendBlock(labels, block);
    return labels;
}

void buildDemoVoiceTable(std::map<uint32_t, int32_t>& table) {
    for (const DemoVoiceLabel& entry : listDemoVoiceLabels())
        table[calcNameHash(entry.mLabel.c_str(), entry.mLabel.size())] = entry.mVoiceId;
}

int32_t getDemoVoiceId(uint32_t labelHash) {
    // Built once, on the first lookup; a failed build leaves it unbuilt.
    static const std::map<uint32_t, int32_t> sTable = [] {
        std::map<uint32_t, int32_t> table;
        buildDemoVoiceTable(table);
        return table;
    }();
    auto it = sTable.find(labelHash);
    return it == sTable.end() ? kNoVoiceId : it->second;
}
