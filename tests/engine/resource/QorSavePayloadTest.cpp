#include "engine/resource/QorSavePayload.h"
#include "engine/resource/QorCipherConstants.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

TEST(SavePayload, BothKeysUndoneInReverseGiveTheBytesBack) {
    std::vector<uint8_t> plain(4096);
    for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<uint8_t>(i * 7 / 3);
    std::vector<uint8_t> bytes = plain;
    transformSavePayload(kSavePayloadKey1, bytes.data(), bytes.size());
    transformSavePayload(kSavePayloadKey2, bytes.data(), bytes.size());
    EXPECT_NE(bytes, plain);
    restoreSavePayload(kSavePayloadKey2, bytes.data(), bytes.size());
    restoreSavePayload(kSavePayloadKey1, bytes.data(), bytes.size());
    EXPECT_EQ(bytes, plain);
}

TEST(SavePayload, TheKeyDecidesTheBytesAndRunsDoNotShow) {
    std::vector<uint8_t> a(64, 0), b(64, 0);
    transformSavePayload(kSavePayloadKey1, a.data(), a.size());
    transformSavePayload(kSavePayloadKey2, b.data(), b.size());
    EXPECT_NE(a, b);
    // A run of zeros does not come out as a run.
    EXPECT_NE(std::memcmp(a.data(), a.data() + 32, 32), 0);
    EXPECT_EQ(std::strlen(kSavePayloadKey1), 18u);
    EXPECT_EQ(std::strlen(kSavePayloadKey2), 18u);
}
