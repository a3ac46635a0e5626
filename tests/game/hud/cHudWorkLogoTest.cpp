#include "game/hud/cHudWorkLogo.h"

#include "engine/objseq/QorObjSeq.h"
#include "engine/objseq/QorResObjSeq.h"
#include "engine/resource/QorSResPool.h"
#include "tests/game/hud/HudFixture.h"

#include <vector>

namespace {

struct Logo : HudFixture {
    void SetUp() override {
        HudFixture::SetUp();
        static const std::string layout = tools::makeSampleLogoWriter().file();
        for (const uint32_t key : tools::kSampleLogoLayouts) addSequenceResource(key, layout);
    }
    static uint32_t playing(const QorObjSeq* seq) { return seq->getSequenceId(); }
};

TEST_F(Logo, PicksTheLayoutOfTheLanguageAndPlaysTheLogoAtItsPriority) {
    EXPECT_STREQ(cHudWorkLogo::sMyDTI.getName(), "cHudWorkLogo");
    EXPECT_EQ(cHudWorkLogo::sMyDTI.getParent(), &cHudWork::sMyDTI);
    struct Case {
        int8_t language;
        uint32_t layout;
    };
    for (const Case c : {Case{0, 0x061BC508u}, Case{10, 0xCEEAB49Cu}, Case{1, 0xD252A2A7u}, Case{9, 0xD252A2A7u},
                         Case{11, 0xD252A2A7u}, Case{12, 0xD252A2A7u}}) {
        SCOPED_TRACE(int(c.language));
        suffix->setLanguage(c.language);
        auto logo = addTopLevel(new cHudWorkLogo);
        EXPECT_EQ(logo->mLogoLayoutId, c.layout);
        EXPECT_EQ(logo->mLogoSeq->getDrawPriority(), 224);
        EXPECT_EQ(playing(logo->mLogoSeq), calcNameHash("ロゴ"));
        logo->detach(false);
    }
    auto last = addTopLevel(new cHudWorkLogo(0, -2, 0, 0));
    EXPECT_EQ(last->mLogoSeq->getDrawPriority(), -2);
    EXPECT_EQ(uint32_t(last->mLogoSeq->getDrawPriority()), 0xFFFFFFFEu) << "last in the unsigned order";
    last->detach(false);
}

TEST_F(Logo, ALanguageChangeEndsTheOldSequenceAndStartsTheNewLayoutFromItsBeginning) {
    auto logo = addTopLevel(new cHudWorkLogo);
    step(10);
    QorObjSeq* old = logo->mLogoSeq;
    EXPECT_GT(old->getPlayer()->mTime, 0.0f);
    suffix->setLanguage(10);
    EXPECT_EQ(old->mEnded, 1);
    ASSERT_NE(logo->mLogoSeq, old);
    EXPECT_EQ(logo->mLogoLayoutId, 0xCEEAB49Cu);
    EXPECT_EQ(playing(logo->mLogoSeq), calcNameHash("ロゴ"));
    EXPECT_EQ(logo->mLogoSeq->getPlayer()->mTime, 0.0f);
    EXPECT_EQ(logo->mLogoSeq->getDrawPriority(), 224);
    step();
    logo->detach(false);
}

TEST_F(Logo, FollowsItsParentsVisibilityAndColourWithItsLayoutsShaderSet) {
    QorObjParams parent;
    auto logo = addTopLevel(new cHudWorkLogo);
    logo->mParentParams = &parent;
    const uint16_t all = QorObjParams().mInheritFlags;
    EXPECT_EQ(logo->mInheritFlags, all);
    EXPECT_EQ(logo->mLogoSeq->mInheritFlags, all);
    QorObjSeq::QorNode* root = logo->mLogoSeq->findNode(calcNameHash("Root"));
    ASSERT_NE(root, nullptr);
    // No set of the piece's own: the node keeps the one its layout names.
    auto* sets = dynamic_cast<QorResObjSeq*>(QorSResPool::getInstance()->find(cHudWork::kInterfaceShaderResource));
    ASSERT_NE(sets, nullptr);
    EXPECT_EQ(root->mSprite->mShaderSet.get(), sets->findShaderSet(tools::kSampleHudShaderSets[0]));
    // Without the post-process group the tween writes nothing.
    logo->getTween().setChannel(QorTween::kPositionX, 7.0f);
    parent.mModColor = {1.0f, 1.0f, 1.0f, 0.25f};
    step();
    EXPECT_EQ(logo->mLocalMatrix.getPosition().x, 0.0f);
    EXPECT_EQ(logo->mLogoSeq->getWorldModColor().a, 0.25f);
    EXPECT_TRUE(logo->mLogoSeq->isWorldVisible());
    parent.mVisible = 0;
    step();
    EXPECT_FALSE(logo->mLogoSeq->isWorldVisible());
    logo->detach(false);
}

TEST_F(Logo, ItsLanguageCallbackGoesWithItAndAGoneResolverIsLeftAlone) {
    auto logo = addTopLevel(new cHudWorkLogo);
    logo->detach(false);
    logo.reset();
    suffix->setLanguage(10); // would reach the destroyed piece were its entry kept

    auto outliving = addTopLevel(new cHudWorkLogo);
    EXPECT_EQ(outliving->mSuffixLink.get(), suffix.get());
    setCurrentSuffix(nullptr);
    suffix.reset();
    EXPECT_EQ(outliving->mSuffixLink.get(), nullptr);
    outliving->detach(false);
    outliving.reset();
}

} // namespace
