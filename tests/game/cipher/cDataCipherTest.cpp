#include "game/cipher/cDataCipher.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr char kKey[] = "B1D84E20CB6F";
// The key values of kKey, written out by hand.
constexpr uint8_t kKeyValues[] = {11, 1, 13, 8, 4, 14, 2, 0, 12, 11, 6, 15};

std::vector<uint8_t> streamOf(const char* key, uint8_t count, size_t size) {
    std::vector<uint8_t> bytes(size, 0);
    cDataCipher cipher(key, count);
    EXPECT_TRUE(cipher.transform(bytes.data(), uint32_t(size), bytes.data()));
    return bytes;
}

} // namespace

TEST(DataCipher, FreshStateWalksTheKeyShiftedOnceEveryPass) {
    const std::vector<uint8_t> stream = streamOf(kKey, 12, 400);
    for (size_t i = 0; i < 12; ++i) EXPECT_EQ(stream[i], kKeyValues[i]) << i;
    EXPECT_EQ(stream[12], kKeyValues[1]);
    EXPECT_EQ(stream[24], kKeyValues[2]);
    EXPECT_EQ(stream[143], kKeyValues[10]);
    EXPECT_EQ(stream[144], kKeyValues[0]);
    for (size_t i = 0; i < stream.size(); ++i) EXPECT_EQ(stream[i], kKeyValues[(i % 12 + i / 12) % 12]) << i;
}

TEST(DataCipher, SameTransformDecipheresWithAFreshStateOnly) {
    std::string text = "{\"SYSTEM_YES\":{\"text\":\"Yes\"}} and more bytes \xff\x80";
    const std::string original = text;
    auto* bytes = reinterpret_cast<uint8_t*>(text.data());
    std::vector<uint8_t> enciphered(text.size());
    cDataCipher first(kKey, 12);
    ASSERT_TRUE(first.transform(bytes, uint32_t(text.size()), enciphered.data()));
    for (size_t i = 0; i < text.size(); ++i) EXPECT_EQ(enciphered[i] & 0xF0, bytes[i] & 0xF0) << i;

    // The state's key has rotated: it does not undo its own work.
    std::vector<uint8_t> reused(text.size());
    ASSERT_TRUE(first.transform(enciphered.data(), uint32_t(text.size()), reused.data()));
    EXPECT_NE(std::string(reused.begin(), reused.end()), original);

    cDataCipher fresh(kKey, 12);
    ASSERT_TRUE(fresh.transform(enciphered.data(), uint32_t(text.size()), enciphered.data()));
    EXPECT_EQ(std::string(enciphered.begin(), enciphered.end()), original);
}

TEST(DataCipher, KeyBytesOutsideUpperHexGiveZeroAndOneValueNeverRotates) {
    EXPECT_EQ(streamOf("b1dF", 4, 4), (std::vector<uint8_t>{0, 1, 0, 15}));
    EXPECT_EQ(streamOf("9", 1, 20), std::vector<uint8_t>(20, 9));
}

TEST(DataCipher, NullBuffersAndEmptySizesWriteNothing) {
    cDataCipher cipher(kKey, 12);
    uint8_t in[2] = {1, 2}, out[2] = {7, 7};
    EXPECT_FALSE(cipher.transform(in, 0, out));
    EXPECT_FALSE(cipher.transform(nullptr, 2, out));
    EXPECT_FALSE(cipher.transform(in, 2, nullptr));
    EXPECT_EQ(out[0], 7);
    EXPECT_EQ(out[1], 7);
}

TEST(DataCipher, KeySettingMustFitAnEightBitCharacterCount) {
    std::string error;
    EXPECT_TRUE(checkDataKey(kKey, error));
    EXPECT_EQ(countDataKeyChars(kKey), 12);
    EXPECT_FALSE(checkDataKey("", error));
    EXPECT_NE(error.find("empty"), std::string::npos);
    EXPECT_FALSE(checkDataKey(nullptr, error));

    EXPECT_TRUE(checkDataKey(std::string(255, 'A').c_str(), error));
    EXPECT_FALSE(checkDataKey(std::string(256, 'A').c_str(), error));
    EXPECT_NE(error.find("255"), std::string::npos);
    // Counted in characters: 255 two-byte characters still fit.
    std::string accented;
    for (int i = 0; i < 255; ++i) accented += "\xC3\xA9";
    EXPECT_EQ(countDataKeyChars(accented.c_str()), 255);
}

TEST(DataCipher, KeySettingDefaultsToTheBuildsKeyAndFollowsTheEnvironment) {
    unsetenv("OZ_DATA_KEY");
    EXPECT_STREQ(getDataKeySetting(), kKey);
    setenv("OZ_DATA_KEY", "0123", 1);
    EXPECT_STREQ(getDataKeySetting(), "0123");
    unsetenv("OZ_DATA_KEY");
}
