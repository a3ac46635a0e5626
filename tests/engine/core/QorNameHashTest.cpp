#include "engine/core/QorNameHash.h"

#include <gtest/gtest.h>

TEST(QorNameHash, KnownValues) {
    EXPECT_EQ(calcNameHash(nullptr), 0u);
    EXPECT_EQ(calcNameHash(""), 0xCDE723A5u);
    EXPECT_EQ(calcNameHash("a"), 0x684ED74Eu);
    EXPECT_EQ(calcNameHash("abc"), 0x92EC89B7u);
    EXPECT_EQ(calcNameHash("main"), 0x06D4550Eu);
    EXPECT_EQ(calcNameHash("\xE3\x81\x82"), 0x7D9A4DEBu);
    static_assert(constNameHash("abc") == 0x92EC89B7u);
}
