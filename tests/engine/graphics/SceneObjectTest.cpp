#include "engine/graphics/QorSceneGraph.h"
#include "engine/graphics/QorTextureSet.h"

#include <gtest/gtest.h>

TEST(SceneObject, SetTextureSetTakesTheSetAndClearsTheFlag) {
    using TextureSet = QorSGraEng::QorTextureSet;
    QorSceneGraph::QorSO so(2);
    TextureSet::SPtr first(new TextureSet());
    TextureSet::SPtr second(new TextureSet());
    QorTWeakPointer<TextureSet> watchFirst(first.get());

    so.mTextureSetFlag = 1;
    so.setTextureSet(first.get());
    EXPECT_EQ(so.mTextureSet, first);
    EXPECT_EQ(so.mTextureSetFlag, 0);
    EXPECT_EQ(first->getRefCount(), 2);

    so.setTextureSet(first.get()); // the set it already holds
    EXPECT_EQ(first->getRefCount(), 2);

    first.reset();
    so.mTextureSetFlag = 1;
    so.setTextureSet(second.get()); // releases the set it held
    EXPECT_TRUE(watchFirst.isNull());
    EXPECT_EQ(so.mTextureSet, second);
    EXPECT_EQ(so.mTextureSetFlag, 0);

    so.mTextureSetFlag = 1;
    so.setTextureSet(nullptr);
    EXPECT_FALSE(so.mTextureSet);
    EXPECT_EQ(so.mTextureSetFlag, 0);
}
