#include "game/work/effect/cEffWorkFlash.h"
#include "game/frame/cRenderingInfo.h"
#include "tests/game/work/effect/EffectFixture.h"

#include <vector>

namespace {

using Eff::Flash::cEffWorkFlash;

// Layer 18 in the tree, a current rendering info and the black picture.
struct Flash : EffectFixture {
    void SetUp() override {
        EffectFixture::SetUp();
        QorSApplication::getInstance()->addTask(context.getTaskRoot(cEffWorkFlash::kLayer));
        load({"", cEffWorkFlash::kResource, 0x000000ffu, 8.0f, {"BlackBg", "BlackBgUi"}});
        info = new cRenderingInfo;
        setCurrentRenderingInfo(info.get());
    }
    void TearDown() override {
        setCurrentRenderingInfo(nullptr);
        info.reset();
        QorSSceneContext::QorTaskRoot* root = context.getTaskRoot(cEffWorkFlash::kLayer);
        root->removeAllChildren();
        root->detach(false);
        EffectFixture::TearDown();
    }
    // The level each update shows, until the flash is detached (at most 200).
    std::vector<float> levels(cEffWorkFlash* flash) {
        std::vector<float> out;
        QorObjSeq* seq = nullptr;
        for (int update = 0; update < 200 && flash->getParent(); ++update) {
            frame();
            if (!seq) seq = sequenceOf(flash);
            if (!flash->getParent()) break;
            EXPECT_EQ(seq->mModColor.a, seq->mAddColor.a);
            out.push_back(seq->mModColor.a);
        }
        return out;
    }
    cRenderingInfo::SPtr info;
};

TEST_F(Flash, TheBlackPictureTurnsWhiteOverTheScreen) {
    QorTSharedPointer<cEffWorkFlash> flash = Eff::Flash::create(10.0f, 20.0f);
    EXPECT_EQ(flash->getDTI(), &cEffWork::sMyDTI);
    EXPECT_EQ(flash->getParent(), context.getTaskRoot(18));
    EXPECT_EQ(flash->mParentParams, info->getInterfacePassParams());
    const math::Vector3 at = flash->getPos();
    EXPECT_EQ(at.x * at.x + at.y * at.y + at.z * at.z, 0.0f);
    frame();
    QorObjSeq* seq = sequenceOf(flash.get());
    ASSERT_NE(seq, nullptr);
    EXPECT_EQ(seq->mParentParams, flash.get());
    EXPECT_EQ(seq->getResourceKey(), 0x40C8D10Eu);
    EXPECT_EQ(seq->getSequenceId(), 0xE089ED93u) << "BlackBg";
    EXPECT_EQ(seq->getDrawPriority(), 212);
    EXPECT_NE(seq->getPlayer(), nullptr);
    EXPECT_EQ(seq->mAddColor.r + seq->mAddColor.g + seq->mAddColor.b, 3.0f);
    frame();
    EXPECT_EQ(flash->mLocalMatrix.get(0, 0), 240.0f);
    EXPECT_EQ(flash->mLocalMatrix.get(1, 1), 135.0f);
}

TEST_F(Flash, ItRisesByTheFadeInStepThenFallsByTheFadeOutStepToZero) {
    QorTSharedPointer<cEffWorkFlash> flash = Eff::Flash::create(10.0f, 20.0f);
    const std::vector<float> shown = levels(flash.get());
    ASSERT_GE(shown.size(), 30u);
    for (size_t i = 0; i < 10; ++i) EXPECT_NEAR(shown[i], 0.1f * float(i), 1e-5f) << "frame " << i + 1;
    EXPECT_NEAR(shown[10], 1.0f, 1e-5f);
    EXPECT_GE(shown[10], 1.0f) << "1 or slightly above";
    for (size_t i = 11; i + 1 < shown.size(); ++i)
        EXPECT_NEAR(shown[i], shown[i - 1] - 0.05f, 1e-5f) << "frame " << i + 1;
    EXPECT_EQ(shown.back(), 0.0f);
    EXPECT_NEAR(double(shown.size()), 31.0, 1.0) << "level 0 about frame 31";
}

TEST_F(Flash, ACountOfZeroOrLessTakesTheWholeWayInOneFrame) {
    struct Case {
        float fadeIn, fadeOut;
        std::vector<float> shown;
    };
    const Case cases[] = {
        {0.0f, 2.0f, {0.0f, 1.0f, 0.5f, 0.0f}},
        {2.0f, 0.0f, {0.0f, 0.5f, 1.0f, 0.0f}},
        {-3.0f, -3.0f, {0.0f, 1.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fadeIn << " " << c.fadeOut);
        QorTSharedPointer<cEffWorkFlash> flash = Eff::Flash::create(c.fadeIn, c.fadeOut);
        EXPECT_EQ(levels(flash.get()), c.shown);
    }
}

} // namespace
