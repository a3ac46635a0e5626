#include "game/frame/cScene.h"
#include "tests/game/work/WorkFixture.h"

#include <gtest/gtest.h>

using SceneView = WorkFixture;

TEST_F(SceneView, BoxesAndPointsAgainstTheViewAroundTheCamera) {
    EXPECT_EQ(scene->getViewWidth(), 480u);
    camera->mPos = {241, 0, 0};
    EXPECT_TRUE(scene->isRectInView({0, 0}, 3, 0)) << "touching the left edge";
    camera->mPos = {242, 0, 0};
    EXPECT_FALSE(scene->isRectInView({0, 0}, 3, 0));
    camera->mPos = {239, 0, 0};
    EXPECT_TRUE(scene->isRectInView({-2, 0}, 3, 0));
    EXPECT_FALSE(scene->isRectInView({-2, 0}, -3, 0)) << "a negative width shrinks the box";

    camera->mPos = {1000, 500, 0};
    struct Case {
        float x, y;
        bool xIn, yIn, posIn;
    };
    for (const Case& c : {Case{1224, 631, true, true, true}, Case{776, 369, true, true, true},
                          Case{1225, 632, false, false, true}, Case{1240, 635, false, false, true},
                          Case{1241, 636, false, false, false}}) {
        EXPECT_EQ(scene->isXInView(c.x), c.xIn) << c.x;
        EXPECT_EQ(scene->isYInView(c.y), c.yIn) << c.y;
        EXPECT_EQ(scene->isPosInView({c.x, c.y}), c.posIn) << c.x;
    }
    EXPECT_EQ(scene->getViewLeft().x, 760.0f);
    EXPECT_EQ(scene->getViewRight().x, 1240.0f);
    EXPECT_EQ(scene->getViewTop(), 365.0f);
    EXPECT_EQ(scene->getViewBottom(), 635.0f);
    EXPECT_TRUE(scene->isYRangeInView(640, 12));
    EXPECT_FALSE(scene->isYRangeInView(642, 12));
}
