#include "game/hud/cHudWorkCokBeginEnd.h"

#include "tests/game/hud/HudFixture.h"

#include <cstring>

namespace {

struct CokBeginEnd : HudFixture {
    void SetUp() override {
        HudFixture::SetUp();
        saved = cHudWorkCokBegin::sOpenFrames;
        cHudWorkCokBegin::sOpenFrames = 5.0f;
    }
    void TearDown() override {
        cHudWorkCokBegin::sOpenFrames = saved;
        HudFixture::TearDown();
    }
    // Steps until the banner has opened; -1 past the limit.
    static int stepsToOpen(HudFixture& fixture, const cHudWorkCokBeginEnd& banner, float speed) {
        for (int steps = 0; steps < 100; ++steps) {
            if (!banner.isOpening()) return steps;
            fixture.step(1, speed);
        }
        return -1;
    }
    float saved = 0.0f;
};

TEST_F(CokBeginEnd, EachTypeMakesItsBannerOnLayer19AndOthersMakeNone) {
    struct Case {
        uint8_t type;
        const char* className;
    };
    const Case cases[] = {{0, "cHudWorkCokBegin"},
                          {1, "cHudWorkCokBegin"},
                          {2, "cHudWorkCokEnd"},
                          {3, "cHudWorkCokContinue"},
                          {4, nullptr},
                          {255, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        const cHudWorkCokBeginEnd::SPtr banner = createCokBeginEndHud(c.type);
        if (!c.className) {
            EXPECT_EQ(banner, nullptr);
            continue;
        }
        ASSERT_NE(banner, nullptr);
        EXPECT_STREQ(banner->getDTI()->getName(), c.className);
        EXPECT_EQ(banner->mCreateArg0, c.type);
        EXPECT_EQ(banner->getParent(), hudRoot());
        EXPECT_EQ(banner->mRootIndex, 19);
        EXPECT_EQ(banner->mParentParams, scene->getInterfacePassParams());
        EXPECT_FALSE(banner->isOpening()) << "not before open";
        banner->detach(false);
    }
}

TEST_F(CokBeginEnd, TheOpeningLastsItsFramesOfTheBannersOwnTimeAndOnlyTheOwnerEndsIt) {
    struct Case {
        float speed, parentScale;
        int steps;
    };
    // Its last step comes in frame 5, the sixth; slow motion of the layer does
    // not stretch a banner (its parent block runs slow), the application's speed shortens it.
    const Case cases[] = {{1.0f, 1.0f, 6}, {2.0f, 1.0f, 4}, {1.0f, 0.25f, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.speed << " " << c.parentScale);
        scene->getInterfacePassParams()->mSpeed = c.parentScale;
        const cHudWorkCokBeginEnd::SPtr banner = createCokBeginEndHud(0);
        banner->open();
        EXPECT_TRUE(banner->isOpening());
        EXPECT_EQ(stepsToOpen(*this, *banner, c.speed), c.steps);
        step(3);
        EXPECT_EQ(banner->getParent(), hudRoot()) << "a banner never ends by itself";
        banner->open();
        EXPECT_TRUE(banner->isOpening()) << "opens again";
        banner->end();
        step();
        EXPECT_EQ(banner->getParent(), nullptr);
    }
    scene->getInterfacePassParams()->mSpeed = 1.0f;
}

} // namespace
