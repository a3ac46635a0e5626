#include "engine/graphics/QorSceneGraph.h"
#include "engine/graphics/QorTextureSet.h"

#include <gtest/gtest.h>

TEST(SceneObject, SetTextureSetTakesTheSetAndClearsTheFlag) {
    QorSceneGraph::QorSO so;
    auto first = std::make_shared<QorSGraEng::QorTextureSet>();
    auto second = std::make_shared<QorSGraEng::QorTextureSet>();
    std::weak_ptr<QorSGraEng::QorTextureSet> watchFirst = first;

    so.mTextureSetFlag = 1;
    so.setTextureSet(first);
    EXPECT_EQ(so.mTextureSet, first);
    EXPECT_EQ(so.mTextureSetFlag, 0);
    EXPECT_EQ(first.use_count(), 2);

    first.reset();
    so.mTextureSetFlag = 1;
    so.setTextureSet(second); // releases the set it held
    EXPECT_TRUE(watchFirst.expired());
    EXPECT_EQ(so.mTextureSet, second);
    EXPECT_EQ(so.mTextureSetFlag, 0);

    so.mTextureSetFlag = 1;
    so.setTextureSet(nullptr);
    EXPECT_FALSE(so.mTextureSet);
    EXPECT_EQ(so.mTextureSetFlag, 0);
}
