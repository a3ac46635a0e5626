#include "game/work/effect/cEffWorkScreen.h"
#include "game/frame/cRenderingInfo.h"
#include "tests/game/work/effect/EffectFixture.h"

namespace {

// Layer 18 in the tree, a current rendering info with its screen graph, and
// the black picture with its interface form.
struct ScreenPanel : EffectFixture {
    void SetUp() override {
        EffectFixture::SetUp();
        QorSApplication::getInstance()->addTask(context.getTaskRoot(cEffWorkScreen::kLayer));
        load({"", cEffWorkScreen::kResource, 0x000000ffu, 8.0f, {"BlackBg", "BlackBgUi"}});
        info = new cRenderingInfo;
        info->mGraphs[1].mGraph = new QorSceneGraph;
        setCurrentRenderingInfo(info.get());
    }
    void TearDown() override {
        setCurrentRenderingInfo(nullptr);
        info.reset();
        QorSSceneContext::QorTaskRoot* root = context.getTaskRoot(cEffWorkScreen::kLayer);
        root->removeAllChildren();
        root->detach(false);
        EffectFixture::TearDown();
    }
    cRenderingInfo::SPtr info;
};

TEST_F(ScreenPanel, APanelCoversTheScreenInItsColourInTheScreenGraph) {
    const QorColor black{0.0f, 0.0f, 0.0f, 1.0f};
    QorTSharedPointer<cEffWorkScreen> panel = cEffWorkScreen::create(black, 62);
    EXPECT_EQ(panel->getParent(), context.getTaskRoot(18));
    EXPECT_EQ(panel->mParentParams, info->getInterfacePassParams());
    EXPECT_EQ(panel->mActionHash, 0x126DB8D0u) << "coStay";
    frame();
    QorObjSeq* seq = sequenceOf(panel.get());
    ASSERT_NE(seq, nullptr);
    EXPECT_EQ(seq->mParentParams, panel.get());
    EXPECT_EQ(seq->getDrawList(), info->getInterfaceGraph());
    EXPECT_EQ(seq->getDrawPriority(), 240);
    EXPECT_EQ(seq->getSampler1() + seq->getSampler2(), 2) << "scene-object value 1";
    EXPECT_EQ(seq->getSequenceId(), calcNameHash("BlackBgUi"));
    EXPECT_NE(seq->getPlayer(), nullptr);
    EXPECT_EQ(panel->mLocalMatrix.get(0, 0), 240.0f);
    EXPECT_EQ(panel->mLocalMatrix.get(1, 1), 135.0f);
    EXPECT_EQ(seq->getWorldAddColor(), black);
}

TEST_F(ScreenPanel, APanelStaysItsFramesOfItsOwnTimeThenGoesWithItsPicture) {
    struct Case {
        const char* what;
        float duration, timeScale;
        // Updates it is still in the tree after; the next one detaches it.
        int updates;
    };
    const Case cases[] = {
        {"62 frames", 62, 1, 63},
        {"half its time scale takes twice the frames", 4, 0.5f, 9},
        {"duration 0", 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QorTSharedPointer<cEffWorkScreen> panel =
            cEffWorkScreen::create({0.0f, 0.0f, 0.0f, 1.0f}, c.duration);
        panel->mSpeed = c.timeScale;
        for (int i = 0; i < c.updates; ++i) frame();
        EXPECT_EQ(panel->getParent(), context.getTaskRoot(18));
        const QorObjSeq::SPtr seq(sequenceOf(panel.get()));
        ASSERT_FALSE(seq.isNull());
        EXPECT_TRUE(seq->isWorldVisible());
        frame();
        EXPECT_EQ(panel->getParent(), nullptr);
        EXPECT_EQ(seq->getParent(), panel.get()) << "it leaves the tree with the panel";
    }
}

TEST_F(ScreenPanel, APanelMadeByItsDescriptorIsClearAndLastsNoTime) {
    QorTSharedPointer<cEffWorkScreen> panel(
        QorDTI::castTo<cEffWorkScreen>(cEffWorkScreen::sMyDTI.createWithArgs(1, 2, 3, 4)));
    ASSERT_FALSE(panel.isNull());
    EXPECT_EQ(panel->mCreateArg3, 4);
    EXPECT_EQ(panel->mColor, QorColor{});
    EXPECT_EQ(panel->mDuration, 0.0f);
    const math::Vector3 position = panel->getPos();
    EXPECT_EQ(position.x + position.y + position.z, 0.0f);
    EXPECT_EQ(panel->mActionHash, calcNameHash("coStay"));
    EXPECT_STREQ(cEffWorkScreen::sMyDTI.getName(), "cEffWorkScreen");
    EXPECT_EQ(cEffWorkScreen::sMyDTI.getParent(), &cEffWork::sMyDTI);
}

} // namespace
