#include "game/hud/cHudWorkVoravWarm.h"

#include "engine/objseq/QorObjSeq.h"
#include "engine/objseq/QorResObjSeq.h"
#include "engine/resource/QorSResPool.h"
#include "game/text/TextStylePresets.h"
#include "game/text/cTaskTextSprite.h"
#include "tests/game/hud/HudFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

constexpr uint8_t kWarmKeyConfirm = 20, kWarmKeyCancel = 21;

struct VoravWarm : HudFixture {
    void SetUp() override {
        HudFixture::SetUp();
        useText();
        addSequenceResource(cHudWorkVoravWarm::kBandResource, tools::makeSampleBlackPictureWriter().file());
        KeyboardMap& keys = application->getKeyboardMap();
        clearButtonMap(keys.mButtons);
        addButtonCode(keys.mButtons, cHudWorkVoravWarm::kButtonConfirm, kWarmKeyConfirm);
        addButtonCode(keys.mButtons, cHudWorkVoravWarm::kButtonCancel, kWarmKeyCancel);
        warm = addTopLevel(new cHudWorkVoravWarm);
    }
    void TearDown() override {
        warm->detach(false);
        warm.reset();
        HudFixture::TearDown();
    }
    // The key goes down for one frame.
    void tap(uint8_t code) {
        keyboard().mCurrent[code] = 1;
        step();
        keyboard().mCurrent[code] = 0;
    }
    std::vector<float> band() const {
        const QorObjSeq* seq = warm->mBandSeq;
        const QorMatrix& m = seq->mLocalMatrix;
        return {seq->mModColor.r, seq->mModColor.g, seq->mModColor.b, seq->mModColor.a,
                m.getRow(0).x, m.getRow(1).y, m.getRow(2).z};
    }
    std::string label() const { return warm->mTextTask->mShownLabel.getText(); }

    cHudWorkVoravWarm::SPtr warm;
};

TEST_F(VoravWarm, BuildsHiddenWithTheBandAndTheTalkText) {
    EXPECT_STREQ(cHudWorkVoravWarm::sMyDTI.getName(), "cHudWorkVoravWarm");
    EXPECT_EQ(cHudWorkVoravWarm::sMyDTI.getParent(), &cHudWork::sMyDTI);
    EXPECT_EQ(warm->mVisible, 0);
    EXPECT_EQ(warm->mInheritFlags, QorObjParams().mInheritFlags) << "the inheritance is kept";
    QorObjSeq* band = warm->mBandSeq;
    EXPECT_EQ(band->getDrawPriority(), 244);
    EXPECT_EQ(band->getSequenceId(), calcNameHash("BlackBg"));
    QorObjSeq::QorNode* root = band->findNode(calcNameHash("Root"));
    ASSERT_NE(root, nullptr);
    EXPECT_NE(root->mSprite->mShaderSet.get(), nullptr) << "ObjInterface";
    EXPECT_EQ(warm->mTextTask->mDrawPriority, 244);
    EXPECT_EQ(warm->mTextTask->mFileName, QorString("Talk"));
    EXPECT_EQ(warm->mTextTask->mParentParams, warm.get());
    EXPECT_EQ(warm->mTextTask->mTextSprite->mStyle.size, getTextStylePreset(17).size);
    EXPECT_EQ(label(), "");
    warm->getTween().setChannel(QorTween::kPositionX, 7.0f);
    step(3);
    EXPECT_EQ(warm->mVisible, 0) << "hidden until started";
    EXPECT_EQ(warm->mLocalMatrix.getPosition().x, 7.0f) << "the post-process still runs";
}

TEST_F(VoravWarm, TheBandOpensInFiveFramesThenWaitsForConfirmOrCancel) {
    struct Case {
        uint8_t index;
        uint8_t key;
        const char* label;
    };
    for (const Case c : {Case{1, kWarmKeyConfirm, "TALK_ROOM_RESULT_2"}, Case{0, kWarmKeyCancel, "TALK_ROOM_RESULT_1"}}) {
        SCOPED_TRACE(int(c.index));
        cues.clear();
        warm->detach(false);
        warm = addTopLevel(new cHudWorkVoravWarm);
        const auto record = warm->startActionMove(c.index);
        EXPECT_EQ(warm->mActionArgs, record);
        step();
        EXPECT_EQ(warm->mVisible, 0) << "one idle step";
        EXPECT_TRUE(cues.empty());
        step();
        EXPECT_EQ(warm->mVisible, 1);
        EXPECT_EQ(cues, (std::vector<uint64_t>{cHudWorkVoravWarm::kOpenCue}));
        EXPECT_THAT(band(), testing::Pointwise(testing::FloatNear(1e-6f),
                                               std::vector<float>{0, 0, 0, 0.15058824f, 240, 5.6f, 1}));
        step(4);
        EXPECT_EQ(band(), (std::vector<float>{0, 0, 0, 0.7529412f, 240, 28, 1}));
        EXPECT_EQ(label(), "") << "the line comes the step after the opening";
        step();
        EXPECT_EQ(label(), c.label);
        EXPECT_EQ(warm->mTextTask->mHorizontalAlign, 1);
        EXPECT_EQ(warm->mTextTask->mVerticalAlign, 1);
        step(30);
        EXPECT_FALSE(record->isEnd()) << "no press, no end";
        tap(c.key);
        EXPECT_TRUE(record->isEnd());
        EXPECT_EQ(cues, (std::vector<uint64_t>{cHudWorkVoravWarm::kOpenCue, cHudWorkVoravWarm::kCloseCue}));
    }
}

TEST_F(VoravWarm, APressDuringTheOpeningCompletesTheBandAndClosesAtOnce) {
    const auto record = warm->startActionMove(0);
    step(2);
    tap(kWarmKeyConfirm);
    EXPECT_EQ(band(), (std::vector<float>{0, 0, 0, 0.7529412f, 240, 28, 1}));
    EXPECT_EQ(label(), "TALK_ROOM_RESULT_1");
    EXPECT_TRUE(record->isEnd());
    EXPECT_EQ(cues, (std::vector<uint64_t>{cHudWorkVoravWarm::kOpenCue, cHudWorkVoravWarm::kCloseCue}));
}

} // namespace
