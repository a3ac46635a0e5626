#include "game/data/Pl00SeqBodyData.h"

#include <gtest/gtest.h>

#include <vector>

TEST(Pl00SeqBodyData, FormsFillTheFourHashes) {
    const uint32_t a = 0xA, b = 0xB, c = 0xC, d = 0xD;
    const struct {
        Pl00SeqBodyData record;
        std::vector<uint32_t> hashes;
    } cases[] = {
        {Pl00SeqBodyData(a, b, c, d), {a, b, c, d}},
        {Pl00SeqBodyData(a), {a, a, a, a}},
        {Pl00SeqBodyData(a, b, Pl00SeqBodyData::Alternating{}), {a, b, a, b}},
        {Pl00SeqBodyData(a, b, Pl00SeqBodyData::Paired{}), {a, a, b, b}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(std::vector<uint32_t>(std::begin(c.record.mHashes), std::end(c.record.mHashes)), c.hashes);
        // The player picks 2 * s1 + s2.
        for (int32_t s1 = 0; s1 < 2; ++s1)
            for (int32_t s2 = 0; s2 < 2; ++s2) EXPECT_EQ(c.record.getHash(s1, s2), c.hashes[2 * s1 + s2]);
    }
}
