#include "game/effect/cTaskShaderEffect.h"
#include "engine/objseq/QorObjSeq.h"
#include "engine/scene/QorSSceneContext.h"

#include <gtest/gtest.h>

TEST(ShaderEffect, RequestsWaitForTheSetUp) {
    QorTSharedPointer<cTaskShaderEffect> effect(new cTaskShaderEffect);
    effect->setup(nullptr);
    EXPECT_FALSE(effect->isInitialised()) << "no scene-context service";
    EXPECT_FALSE(effect->startFilter(1, 0.0f));

    QorSSceneContext::create();
    effect->setup(nullptr);
    QorSSceneContext::destroy();
    ASSERT_TRUE(effect->isInitialised());
    for (int32_t slot = 0; slot < cTaskShaderEffect::kSlotCount; ++slot) {
        QorObjSeq* sequence = effect->getSlotSequence(slot);
        ASSERT_NE(sequence, nullptr);
        EXPECT_EQ(sequence->getParent(), effect.get());
        EXPECT_EQ(sequence->getDrawPriority(), 0);
    }
    EXPECT_EQ(effect->getSlotSequence(3), nullptr);
    EXPECT_TRUE(effect->startFilter(1, 0.0f));
}

TEST(ShaderEffect, FiltersZeroToFiveStartAndStopOthersAreRefused) {
    QorSSceneContext::create();
    QorTSharedPointer<cTaskShaderEffect> effect(new cTaskShaderEffect);
    effect->setup(nullptr);
    QorSSceneContext::destroy();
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
