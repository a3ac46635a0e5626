#include "game/app/cScrollSprite.h"

#include "engine/runtime/QorSApplication.h"
#include "engine/scene/QorSSceneContext.h"

#include <gtest/gtest.h>

TEST(ScrollSprite, PointSampledInTheWorldGraphAndGoneWithItsTask) {
    QorSApplication::create();
    QorSSceneContext::create();
    {
        QorSOSprite::SPtr sprite;
        {
            cScrollSprite::SPtr orphan(new cScrollSprite);
            EXPECT_FALSE(orphan->getSprite()->isLinked()) << "no scene context: in no draw list";
        }
        QorSSceneContext::QorContext scene;
        QorSSceneContext::getInstance()->makeCurrent(&scene);
        cScrollSprite::SPtr task(new cScrollSprite);
        sprite = task->getSprite();
        ASSERT_TRUE(sprite);
        EXPECT_TRUE(sprite->isLinked());
        EXPECT_EQ(sprite->mMinFilter, 0);
        EXPECT_EQ(sprite->mMagFilter, 0);
        EXPECT_EQ(sprite->mColorBlendMode, 1);
        EXPECT_EQ(sprite->mAlphaBlendMode, 10);
        EXPECT_EQ(sprite->mParentParams, static_cast<QorObjParams*>(task.get()));
        task.reset();
        EXPECT_FALSE(sprite->isLinked()) << "the sprite leaves the world graph with its task";
        EXPECT_EQ(sprite->mParentParams, nullptr);
        QorSSceneContext::getInstance()->makeCurrent(nullptr);
    }
    QorSSceneContext::destroy();
    QorSApplication::destroy();
}
