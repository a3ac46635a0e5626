#include "game/hud/cHudWorkSaveLoad.h"

#include "engine/graphics/QorSceneGraph.h"
#include "engine/objseq/QorObjSeq.h"
#include "game/hud/cHudWorkLogo.h"
#include "game/text/TextStylePresets.h"
#include "game/text/cTaskTextSprite.h"
#include "tests/game/hud/HudFixture.h"

#include <bit>
#include <vector>

namespace {

struct SaveLoad : HudFixture {
    void SetUp() override {
        HudFixture::SetUp();
        useText();
        addSequenceResource(tools::kSampleSaveLoadIndicatorKey, tools::makeSampleSaveLoadIndicator());
        addSequenceResource(tools::kSampleTitlePictureKey, tools::makeSampleTitlePicture(true));
        addSequenceResource(tools::kSampleTitlePictureNoLogoKey, tools::makeSampleTitlePicture(false));
        for (const uint32_t key : tools::kSampleLogoLayouts)
            addSequenceResource(key, tools::makeSampleLogoWriter().file());
        indicator = addTopLevel(new cHudWorkSaveLoad);
    }
    void TearDown() override {
        indicator->detach(false);
        indicator.reset();
        HudFixture::TearDown();
    }
    static bool isEnded(const QorObjSeq& seq) { return seq.mEnded != 0; }
    static bool isEnded(const QorTask& task) { return task.mEnd != 0; }
    template <class T> std::vector<T*> children() const {
        std::vector<T*> found;
        for (const auto& child : indicator->getChildList())
            if (auto* t = dynamic_cast<T*>(child.get()); t && !isEnded(*t)) found.push_back(t);
        return found;
    }
    // The live sequences the work made, by the sequence each plays.
    std::vector<uint32_t> shownSequences() const {
        std::vector<uint32_t> ids;
        for (QorObjSeq* seq : children<QorObjSeq>()) ids.push_back(seq->getSequenceId());
        return ids;
    }
    static std::vector<float> effectVector(QorObjSeq* seq) {
        const QorSceneGraph::QorUniformValueBlock* block =
            seq->getNodeList().at(0)->mSprite->getUniformMap()->findBlock(
                calcNameHash(kHudEffectVectorUniform));
        if (!block) return {};
        std::vector<float> values;
        for (int i = 0; i < 4; ++i) values.push_back(std::bit_cast<float>(block->getValues()[i]));
        return values;
    }

    cHudWorkSaveLoad::SPtr indicator;
};

TEST_F(SaveLoad, SavingShowsOneIndicatorAndOneTextHoweverOftenItStarts) {
    EXPECT_EQ(indicator->getDTI(), &cHudWork::sMyDTI) << "no descriptor of its own";
    indicator->startSave();
    step();
    indicator->startSave();
    step();
    EXPECT_EQ(shownSequences(), (std::vector<uint32_t>{calcNameHash("セーブ")}));
    QorObjSeq* seq = indicator->mIndicatorSeq;
    ASSERT_NE(seq, nullptr);
    EXPECT_EQ(uint32_t(seq->getDrawPriority()), 0xFFFFFFFFu);
    EXPECT_EQ(seq->getDrawList(), scene->getInterfaceSceneGraph());
    const std::vector<cTaskTextSprite*> texts = children<cTaskTextSprite>();
    ASSERT_EQ(texts.size(), 1u);
    const cTaskTextSprite* text = texts[0];
    EXPECT_EQ(text, indicator->mTextSprite);
    EXPECT_STREQ(text->mShownText.getText(), "SAVING…");
    EXPECT_EQ((std::vector<int32_t>{text->mHorizontalAlign, text->mVerticalAlign, text->mDrawPriority}),
              (std::vector<int32_t>{2, 1, -1}));
    EXPECT_EQ(text->mTextSprite->mStyle.size, getTextStylePreset(8).size);
    EXPECT_EQ(text->mFileName, QorString(""));
    EXPECT_EQ(text->mParentParams, seq->findNode(calcNameHash("テキスト（右揃え）_SAVING…")));
    EXPECT_TRUE(indicator->isActionRunning());

    indicator->requestFinish();
    step();
    EXPECT_FALSE(indicator->isActionRunning());
    EXPECT_TRUE(shownSequences().empty());
    EXPECT_TRUE(children<cTaskTextSprite>().empty());
    EXPECT_EQ(indicator->mIndicatorSeq, nullptr);
    EXPECT_EQ(indicator->mTextSprite, nullptr);
}

TEST_F(SaveLoad, AFinishBeforeTheFirstStepStillBuildsThenRemovesAndEndingTheWorkRemovesToo) {
    indicator->startSave();
    indicator->requestFinish();
    EXPECT_TRUE(indicator->isActionRunning());
    std::vector<QorTSharedPointer<QorTaskNode>> made;
    // The work's own step alone: the walk would take the ended children away.
    indicator->update();
    EXPECT_FALSE(indicator->isActionRunning());
    for (const auto& child : indicator->getChildList()) made.emplace_back(child.get());
    ASSERT_EQ(made.size(), 2u) << "the sequence and the text were made";
    EXPECT_EQ(dynamic_cast<QorObjSeq&>(*made[0]).mEnded, 1);
    EXPECT_EQ(dynamic_cast<cTaskTextSprite&>(*made[1]).mEnd, 1);

    indicator->startLoad(tools::kSampleTitlePictureKey);
    step();
    ASSERT_NE(indicator->mLogo, nullptr);
    QorTSharedPointer<cHudWorkLogo> logo(indicator->mLogo);
    QorTSharedPointer<QorObjSeq> picture(indicator->mPictureSeq);
    indicator->end();
    step();
    EXPECT_EQ(logo->mEnd, 1) << "the end step ran as the work went";
    EXPECT_EQ(picture->mEnded, 1);
}

TEST_F(SaveLoad, LoadingWithoutAPictureShowsTheIconAndWritesNoVector) {
    indicator->startLoad(0);
    step(3);
    EXPECT_EQ(shownSequences(), (std::vector<uint32_t>{calcNameHash("ロード_アイコン")}));
    EXPECT_EQ(indicator->mIndicatorSeq->getDrawPriority(), -2);
    EXPECT_EQ(indicator->mPictureSeq, nullptr);
    EXPECT_EQ(indicator->mLogo, nullptr);
    EXPECT_TRUE(effectVector(indicator->mIndicatorSeq).empty());
}

TEST_F(SaveLoad, LoadingShowsThePictureWithTheLogoOnItsNodeAndSweepsItsPhase) {
    struct Case {
        uint32_t picture;
        bool node;
    };
    for (const Case c :
         {Case{tools::kSampleTitlePictureKey, true}, Case{tools::kSampleTitlePictureNoLogoKey, false}}) {
        SCOPED_TRACE(c.node);
        indicator->mNodeType = 7;
        indicator->startLoad(c.picture);
        step();
        EXPECT_EQ(shownSequences(),
                  (std::vector<uint32_t>{calcNameHash("eye"), calcNameHash("ロード_ライン")}));
        QorObjSeq* picture = indicator->mPictureSeq;
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getResourceKey(), c.picture);
        EXPECT_EQ(picture->getDrawPriority(), -2);
        EXPECT_EQ(indicator->mLineSeq->getDrawPriority(), -2);
        const std::vector<cHudWorkLogo*> logos = children<cHudWorkLogo>();
        ASSERT_EQ(logos.size(), 1u);
        const cHudWorkLogo* logo = logos[0];
        EXPECT_EQ(logo, indicator->mLogo);
        EXPECT_EQ((std::vector<int32_t>{logo->mCreateArg0, logo->mCreateArg1, logo->mCreateArg2,
                                        logo->mCreateArg3}),
                  (std::vector<int32_t>{0, -2, 0, 0}));
        EXPECT_EQ(logo->mInheritFlags & QorObjParams::kInheritAddColor, 0);
        EXPECT_NE(logo->mInheritFlags & QorObjParams::kInheritModColor, 0);
        EXPECT_EQ(logo->mNodeType, 7u);
        EXPECT_EQ(logo->mRootIndex, cHudWork::kHudLayer);
        const QorObjParams* anchor = picture->findNode(calcNameHash("タイトルロゴ"));
        EXPECT_EQ(logo->mParentParams, c.node ? anchor : static_cast<const QorObjParams*>(indicator.get()));
        EXPECT_EQ(effectVector(picture), (std::vector<float>{1.0f, 2.0f, 0.025f, 6.0f}));
        step(58);
        EXPECT_EQ(effectVector(picture)[0], 59.0f);
        step();
        EXPECT_EQ(effectVector(picture)[0], 0.0f) << "wraps at 60";
        indicator->requestFinish();
        step();
        EXPECT_TRUE(shownSequences().empty());
        EXPECT_TRUE(children<cHudWorkLogo>().empty());
    }
    // At 120 frames a second one sweep takes 120 frames.
    indicator->startLoad(tools::kSampleTitlePictureKey);
    step(119, 0.5f);
    EXPECT_EQ(effectVector(indicator->mPictureSeq)[0], 59.5f);
    step(1, 0.5f);
    EXPECT_EQ(effectVector(indicator->mPictureSeq)[0], 0.0f);
}

TEST_F(SaveLoad, StartingAnActionStopsTheOther) {
    indicator->startSave();
    step();
    const QorTSharedPointer<QorTask::QorCoArgs> save = indicator->mActionArgs;
    indicator->startLoad(0);
    EXPECT_TRUE(save->isEnd());
    EXPECT_EQ(indicator->mIndicatorSeq, nullptr) << "the save's end step ran";
    step();
    EXPECT_TRUE(indicator->isActionRunning());
    EXPECT_EQ(shownSequences(), (std::vector<uint32_t>{calcNameHash("ロード_アイコン")}));
    EXPECT_TRUE(children<cTaskTextSprite>().empty());
}

} // namespace
