#include "game/data/KeyboardAssignment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<int> keysOf(const KeyboardMap& map, int button) {
    std::vector<int> keys;
    for (int i = 0; i < map.mButtons.counts[button]; ++i) keys.push_back(map.mButtons.codes[button][i]);
    return keys;
}

KeyboardMap defaultMap() {
    int32_t assignment[kKeyboardActionCount];
    setDefaultKeyboardAssignment(assignment);
    KeyboardMap map;
    map.mReserved = 7;
    applyKeyboardAssignment(assignment, &map);
    return map;
}

} // namespace

TEST(KeyboardAssignment, DefaultsFillButtonsInActionOrder) {
    const KeyboardMap map = defaultMap();
    const struct {
        int button;
        std::vector<int> keys;
    } cases[] = {
        {26, {30, 23}}, {41, {27, 69}}, {42, {35, 36}}, {20, {42}}, {8, {69}}, {28, {69}}, {21, {41}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        EXPECT_EQ(keysOf(map, c.button), c.keys);
    }
    EXPECT_EQ(map.mReserved, 0u);
    for (int button : {9, 23, 33, 50, 51}) {
        SCOPED_TRACE(button);
        EXPECT_EQ(map.mButtons.counts[button], 0);
        for (uint8_t code : map.mButtons.codes[button]) EXPECT_EQ(code, kNoCode);
    }
}

TEST(KeyboardAssignment, EachButtonIsDrivenByAtMostTwoActions) {
    const KeyboardMap map = defaultMap();
    int twice = 0;
    for (int b = 0; b < kLogicalButtonCount; ++b) {
        EXPECT_LE(map.mButtons.counts[b], 2) << b;
        if (map.mButtons.counts[b] == 2) ++twice;
    }
    // Buttons 24 to 27 and 37 to 42.
    EXPECT_EQ(twice, 10);
}

TEST(KeyboardAssignment, TheLowByteDrivesTheMapAndCodeZeroIsNotEmpty) {
    int32_t assignment[kKeyboardActionCount];
    setDefaultKeyboardAssignment(assignment);
    assignment[0] = 286;
    assignment[8] = 0;
    KeyboardMap map;
    applyKeyboardAssignment(assignment, &map);
    EXPECT_EQ(assignment[0], 286);
    EXPECT_EQ(keysOf(map, 14), std::vector<int>{30});
    EXPECT_EQ(keysOf(map, 20), std::vector<int>{0});

    KeyboardMap again = map;
    applyKeyboardAssignment(assignment, &again);
    EXPECT_EQ(std::memcmp(&again, &map, sizeof map), 0);
    applyKeyboardAssignment(assignment, nullptr);
}

TEST(KeyboardAssignment, LabelsReadCodesPastTheTableAsNoKey) {
    const struct {
        int32_t entry;
        std::string label;
    } cases[] = {{0, "[ ]"},          {1, "[A]"},     {27, "[Enter]"}, {30, "[↑]"},
                 {34, "[Delete FW]"}, {68, "[Num9]"}, {82, "[Home]"},  {83, "[Invalid]"},
                 {84, "[ ]"},         {255, "[ ]"},   {286, "[↑]"},    {-1, "[ ]"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(getKeyCodeLabel(c.entry), c.label);
    }
}
