#include "tools/JsonResourceWriter.h"

#include <gtest/gtest.h>

TEST(JsonResourceWriter, TextTablesAreLabelledObjectsWithEscapedTexts) {
    EXPECT_EQ(tools::writeTextTableJson({{"A", "say \"hi\"\n"}, {"B", "\\\x01"}}),
              "{\"A\":{\"text\":\"say \\\"hi\\\"\\n\"},\"B\":{\"text\":\"\\\\\\u0001\"}}");
    EXPECT_EQ(tools::writeTextTableJson({}), "{}");
}

TEST(JsonResourceWriter, TalkPagesCarryTheirTagOnlyWhenGiven) {
    EXPECT_EQ(tools::writeTalkTableJson({{"t00_00", "Hi", "<auto/30>"}, {"t00_01", "Bye", ""}}),
              "{\"t00_00\":{\"text\":\"Hi\",\"tag\":\"<auto/30>\"},\"t00_01\":{\"text\":\"Bye\"}}");
}

TEST(JsonResourceWriter, EnciphersWithTheKeyValuesOfTheKeyText) {
    // Key values 11, 1, 13, 8 XORed into the low four bits, written out by hand.
    EXPECT_EQ(tools::encipherGameResource("{}[]", "B1D8"), std::string("\x70\x7c\x56\x55", 4));
    EXPECT_EQ(tools::encipherGameResource("", "B1D8"), "");
}
