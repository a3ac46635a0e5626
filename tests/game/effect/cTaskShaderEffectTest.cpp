#include "game/effect/cTaskShaderEffect.h"

#include <gtest/gtest.h>

TEST(ShaderEffect, FiltersZeroToFiveStartAndStopOthersAreRefused) {
    QorTSharedPointer<cTaskShaderEffect> effect(new cTaskShaderEffect);
    EXPECT_TRUE(effect->startFilter(5, 0.5f));
    EXPECT_TRUE(effect->getFilter(5)->active);
    EXPECT_EQ(effect->getFilter(5)->value, 0.5f);
    EXPECT_TRUE(effect->stopFilter(5));
    EXPECT_FALSE(effect->getFilter(5)->active);
    for (int32_t index : {-1, 6}) {
        EXPECT_FALSE(effect->startFilter(index, 1.0f)) << index;
        EXPECT_FALSE(effect->stopFilter(index)) << index;
        EXPECT_EQ(effect->getFilter(index), nullptr);
    }
}
