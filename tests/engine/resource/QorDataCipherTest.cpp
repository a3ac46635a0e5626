#include "engine/resource/QorDataCipher.h"
#include "engine/resource/QorDataHash.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<uint8_t> patterned(size_t n) {
    std::vector<uint8_t> bytes(n);
    for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>(i * 131 + (i >> 9));
    return bytes;
}

std::string hex(const std::vector<uint8_t>& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

} // namespace

TEST(QorDataHash, KnownValues) {
    EXPECT_EQ(calcDataHash64("", 0), 0xCDE723A51AB6FC87ull);
    EXPECT_EQ(calcDataHash64(nullptr, 0), 0xCDE723A51AB6FC87ull);
    EXPECT_EQ(calcDataHash64("abc", 3), 0x829E013A36CC2041ull);
    // Bytes of 0x80 and above count as negative.
    EXPECT_EQ(calcDataHash64("\xff\x80", 2), 0x734F3107ACC0BBF6ull);
}

// Stored data outlives the build that wrote it: the keystream must not drift.
TEST(QorDataCipher, KnownCiphertext) {
    struct Case {
        std::string_view key;
        const char* expected;
    };
    const Case cases[] = {
        {"", "47838d323538357fecf44645aea21975d4dedc"},
        {"\x80\xff", "d4b3290ad2e21ba40b6384ad4ec1f6f70a7393"},
    };
    for (const Case& c : cases) {
        std::string text = "Orvanta stored data";
        std::vector<uint8_t> bytes(text.begin(), text.end());
        encipherData(c.key, bytes.data(), bytes.size());
        EXPECT_EQ(hex(bytes), c.expected) << "key size " << c.key.size();
    }
}

TEST(QorDataCipher, DecipherRestoresForEveryKey) {
    const std::string_view keys[] = {"", "\x80\xff", "ui/title.bin", std::string_view("k\0ignored", 9)};
    const std::vector<uint8_t> plain = patterned(1000);
    for (std::string_view key : keys) {
        std::vector<uint8_t> bytes = plain;
        encipherData(key, bytes.data(), bytes.size());
        EXPECT_NE(bytes, plain);
        decipherData(key, bytes.data(), bytes.size());
        EXPECT_EQ(bytes, plain) << "key size " << key.size();
    }
}

TEST(QorDataCipher, KeyEndsAtZeroByteAndDiffersPerKey) {
    std::vector<uint8_t> a = patterned(64), b = a, c = a;
    encipherData("k", a.data(), a.size());
    encipherData(std::string_view("k\0x", 3), b.data(), b.size());
    encipherData("j", c.data(), c.size());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST(QorDataCipher, TwoKeysUndoneInReverseOrder) {
    const std::vector<uint8_t> plain = patterned(300);
    std::vector<uint8_t> bytes = plain;
    encipherData("first", bytes.data(), bytes.size());
    encipherData("second", bytes.data(), bytes.size());
    decipherData("second", bytes.data(), bytes.size());
    decipherData("first", bytes.data(), bytes.size());
    EXPECT_EQ(bytes, plain);
}

// The decipher step works chunk by chunk; the result must equal one whole call,
// including the byte index carried across chunk boundaries.
TEST(QorDecipherCursor, StepsMatchOneCall) {
    for (size_t total :
         {size_t(0), size_t(5), size_t(kStorageChunkLength), size_t(2 * kStorageChunkLength + 5)}) {
        std::vector<uint8_t> stored = patterned(total);
        encipherData("\x80\xff", stored.data(), stored.size());
        std::vector<uint8_t> whole = stored;
        decipherData("\x80\xff", whole.data(), whole.size());

        QorDecipherCursor cursor;
        cursor.init("\x80\xff", stored.data(), static_cast<uint32_t>(total));
        int steps = 1;
        while (!cursor.step()) ++steps;
        EXPECT_EQ(stored, whole) << total;
        EXPECT_EQ(cursor.mIndex, total);
        EXPECT_EQ(steps,
                  total == 0 ? 1 : static_cast<int>((total + kStorageChunkLength - 1) / kStorageChunkLength));
    }
}

// Long runs are deciphered in lanes joined by their sums; every length and
// every start index (chunks that are not a multiple of the keystream's period)
// must still undo the enciphering byte for byte.
TEST(QorDecipherCursor, LanesUndoEncipheringAtEveryLengthAndStart) {
    for (size_t total : {size_t(159), size_t(160), size_t(161), size_t(1000), size_t(40007)}) {
        const std::vector<uint8_t> plain = patterned(total);
        for (uint32_t chunk : {37u, 160u, 4096u, kStorageChunkLength}) {
            std::vector<uint8_t> bytes = plain;
            encipherData("ui/title.bin", bytes.data(), bytes.size());
            QorDecipherCursor cursor;
            cursor.init("ui/title.bin", bytes.data(), static_cast<uint32_t>(total));
            cursor.mChunkLength = chunk;
            while (!cursor.step()) {
            }
            EXPECT_EQ(bytes, plain) << total << " bytes in chunks of " << chunk;
        }
    }
}

// A plan's blocks may run on any thread in any order within a pass.
TEST(QorDecipherPlan, BlocksInAnyOrderUndoEnciphering) {
    for (uint32_t total : {1000u, 65536u + 77u, 393216u}) {
        const std::vector<uint8_t> plain = patterned(total);
        for (int blocks : {1, 3, QorDecipherPlan::kMaxBlocks}) {
            std::vector<uint8_t> bytes = plain;
            encipherData("\x80\xff", bytes.data(), bytes.size());
            QorDecipherCursor cursor;
            cursor.init("\x80\xff", bytes.data(), total);
            QorDecipherPlan plan;
            plan.init(cursor.mState, bytes.data(), total, 0, blocks);
            for (int b = plan.blockCount() - 1; b >= 0; --b) plan.sum(b);
            plan.join();
            for (int b = plan.blockCount() - 1; b >= 0; --b) plan.decipher(b);
            EXPECT_EQ(bytes, plain) << total << " bytes in " << blocks << " blocks";
        }
    }
}
