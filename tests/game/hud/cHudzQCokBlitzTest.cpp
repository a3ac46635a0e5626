#include "game/hud/cHudzQCokBlitz.h"

#include "tests/game/hud/HudFixture.h"

#include <vector>

namespace {

using Blitz = QorTSharedPointer<cHudzQCokBlitz>;

class BlitzGauge : public HudFixture {
public:
    void SetUp() override {
        HudFixture::SetUp();
        static const std::string layout = tools::makeSampleBlitzLayout();
        addSequenceResource(tools::kSampleBlitzLayoutKey, layout);
    }

    // A gauge opened by a first value and risen into place.
    Blitz makeOpen(float max, float value) {
        Blitz gauge = addTopLevel(new cHudzQCokBlitz);
        gauge->setMax(max);
        gauge->setValue(value, false);
        step(6);
        return gauge;
    }

    static float maskX(const Blitz& gauge) {
        return gauge->mSequences[cHudzQCokBlitz::kSeqMask]->mLocalMatrix.getPosition().x;
    }
    static std::vector<float> layoutAt(const Blitz& gauge) {
        const math::Vector3 p = gauge->mLayout.mLocalMatrix.getPosition();
        return {p.x, p.y, p.z, gauge->mLayout.mModColor.a};
    }
    static std::vector<uint8_t> shown(const Blitz& gauge) {
        std::vector<uint8_t> flags;
        for (const QorObjSeq::SPtr& seq : gauge->mSequences) flags.push_back(seq->mVisible);
        return flags;
    }
    static std::vector<int32_t> stencil(const Blitz& gauge, uint32_t seq) {
        const QorObjSeq::QorNode* root = gauge->mSequences[seq]->findNode(calcNameHash("Root"));
        const QorSOSprite* s = root ? root->mSprite.get() : nullptr;
        if (!s) return {};
        return {s->mStencilTest,   s->mStencilFunc,        s->mStencilRef,   s->mStencilMask,
                s->mStencilFailOp, s->mStencilDepthFailOp, s->mStencilPassOp};
    }
};

TEST_F(BlitzGauge, StartsFullWithTheMaskWritingAndTheFillReadingTheStencil) {
    EXPECT_STREQ(cHudzQCokBlitz::sMyDTI.getName(), "cHudzQCokBlitz");
    EXPECT_EQ(cHudzQCokBlitz::sMyDTI.getParent(), &cHudWork::sMyDTI);
    Blitz gauge =
        addTopLevel(static_cast<cHudzQCokBlitz*>(cHudzQCokBlitz::sMyDTI.createWithArgs(1, 2, 3, 4)));
    EXPECT_EQ(gauge->mValue, 255.0f);
    EXPECT_EQ(gauge->mMaxValue, 255.0f);
    EXPECT_EQ(gauge->mOpened, 0);
    EXPECT_EQ(maskX(gauge), 250.0f);
    EXPECT_EQ(shown(gauge), (std::vector<uint8_t>{1, 1, 1, 0, 0, 0}));
    for (const QorObjSeq::SPtr& seq : gauge->mSequences) {
        EXPECT_EQ(seq->getDrawPriority(), 224);
        EXPECT_EQ(seq->mParentParams, &gauge->mLayout);
    }
    EXPECT_EQ(gauge->mLayout.mParentParams, static_cast<QorObjParams*>(gauge.get()));
    EXPECT_EQ(gauge->mInheritFlags & 0x58, 0);
    EXPECT_EQ(stencil(gauge, cHudzQCokBlitz::kSeqMask), (std::vector<int32_t>{1, 0, 96, 255, 2, 0, 0}));
    EXPECT_EQ(stencil(gauge, cHudzQCokBlitz::kSeqGauge), (std::vector<int32_t>{1, 3, 96, 255, 0, 0, 0}));
    EXPECT_EQ(stencil(gauge, cHudzQCokBlitz::kSeqBase)[0], 0);
}

TEST_F(BlitzGauge, TheFirstValueOpensItRisingAndFadingIn) {
    Blitz gauge = addTopLevel(new cHudzQCokBlitz);
    gauge->setValue(100.0f, false);
    EXPECT_EQ(gauge->mActionHash, calcNameHash("coActionOpen"));
    // At no speed only the open's first step shows.
    step(1, 0.0f);
    EXPECT_EQ(gauge->mOpened, 1);
    EXPECT_EQ(layoutAt(gauge), (std::vector<float>{0.0f, -20.0f, 0.0f, 0.0f}));
    step();
    EXPECT_EQ(layoutAt(gauge)[1], -16.0f);
    EXPECT_FLOAT_EQ(layoutAt(gauge)[3], 0.2f);
    step(4);
    EXPECT_EQ(layoutAt(gauge), (std::vector<float>{0.0f, 0.0f, 0.0f, 1.0f}));
    step();
    EXPECT_TRUE(gauge->mLayout.mLocalMatrix.isIdentity());
    // Open already: another value only moves the mask.
    gauge->setValue(51.0f, false);
    EXPECT_EQ(gauge->mActionHash, calcNameHash("coActionOpen"));
    EXPECT_EQ(maskX(gauge), 50.0f);
}

TEST_F(BlitzGauge, ReachingTheMaximumFlourishesOnce) {
    Blitz gauge = makeOpen(180.0f, 90.0f);
    EXPECT_EQ(maskX(gauge), 125.0f);
    gauge->setValue(300.0f, false);
    EXPECT_EQ(gauge->mValue, 180.0f);
    EXPECT_EQ(maskX(gauge), 250.0f);
    step();
    EXPECT_EQ(shown(gauge)[cHudzQCokBlitz::kSeqMax], 1);
    EXPECT_EQ(gauge->mSequences[cHudzQCokBlitz::kSeqMax]->getSequenceId(), calcNameHash("ゲージ_MAX回復"));
    step(25);
    EXPECT_EQ(shown(gauge)[cHudzQCokBlitz::kSeqMax], 0);
    // The same value again starts nothing.
    gauge->setValue(180.0f, false);
    step();
    EXPECT_EQ(shown(gauge)[cHudzQCokBlitz::kSeqMax], 0);

    gauge->setValue(-5.0f, false);
    EXPECT_EQ(gauge->mValue, 0.0f);
    EXPECT_TRUE(gauge->mSequences[cHudzQCokBlitz::kSeqMask]->mLocalMatrix.isIdentity());
    gauge->setValue(50.0f, true);
    gauge->setMax(100.0f);
    EXPECT_EQ(maskX(gauge), 125.0f);
    // No maximum: an empty gauge rather than 0 / 0.
    gauge->setMax(0.0f);
    EXPECT_EQ(gauge->mValue, 0.0f);
    EXPECT_TRUE(gauge->mSequences[cHudzQCokBlitz::kSeqMask]->mLocalMatrix.isIdentity());
}

TEST_F(BlitzGauge, ClosingWithTheMaximumFillsAndFlourishesBeforeFadingOut) {
    Blitz gauge = makeOpen(200.0f, 20.0f);
    gauge->close(true);
    step();
    EXPECT_EQ(gauge->mValue, 200.0f);
    EXPECT_EQ(maskX(gauge), 250.0f);
    EXPECT_EQ(shown(gauge)[cHudzQCokBlitz::kSeqMax], 1);
    int frames = 1;
    for (; frames < 60 && shown(gauge)[cHudzQCokBlitz::kSeqMax]; ++frames) {
        EXPECT_EQ(layoutAt(gauge)[3], 1.0f) << frames;
        step();
    }
    // The flourish plays its 20 frames to the end.
    EXPECT_GE(frames, 20);
    EXPECT_LE(frames, 22);
    // The fade's first frame came with the flourish's end.
    EXPECT_FLOAT_EQ(layoutAt(gauge)[3], 0.8f);
    step(4);
    EXPECT_EQ(gauge->mOpened, 1);
    step();
    EXPECT_EQ(gauge->mOpened, 0);
    EXPECT_EQ(layoutAt(gauge), (std::vector<float>{0.0f, -20.0f, 0.0f, 0.0f}));
}

TEST_F(BlitzGauge, ClosingWithoutTheMaximumFadesAtOnceAndTheNextValueReopens) {
    Blitz gauge = makeOpen(200.0f, 20.0f);
    gauge->close(false);
    step();
    EXPECT_EQ(layoutAt(gauge)[1], -4.0f);
    EXPECT_FLOAT_EQ(layoutAt(gauge)[3], 0.8f);
    EXPECT_EQ(gauge->mValue, 20.0f);
    step(5);
    EXPECT_EQ(gauge->mOpened, 0);
    EXPECT_EQ(gauge->mValue, 200.0f);
    EXPECT_EQ(layoutAt(gauge), (std::vector<float>{0.0f, -20.0f, 0.0f, 0.0f}));
    EXPECT_EQ(shown(gauge)[cHudzQCokBlitz::kSeqMax], 0);

    gauge->setValue(30.0f, false);
    step(1, 0.0f);
    EXPECT_EQ(gauge->mOpened, 1);
    EXPECT_EQ(layoutAt(gauge), (std::vector<float>{0.0f, -20.0f, 0.0f, 0.0f}));
    step();
    EXPECT_EQ(layoutAt(gauge)[1], -16.0f);
}

TEST_F(BlitzGauge, TheInfiniteFormOpensAndSwapsThePictures) {
    Blitz gauge = addTopLevel(new cHudzQCokBlitz);
    gauge->setMode(true);
    step(3);
    EXPECT_EQ(gauge->mOpened, 1);
    EXPECT_EQ(gauge->mInfinite, 1);
    EXPECT_EQ(shown(gauge), (std::vector<uint8_t>{1, 0, 0, 0, 1, 1}));
    EXPECT_EQ(maskX(gauge), 250.0f);
    QorObjSeq::QorPlayer* effect = gauge->mSequences[cHudzQCokBlitz::kSeqSwitch]->getPlayer();
    ASSERT_NE(effect, nullptr);
    const float time = effect->mTime;
    EXPECT_GT(time, 0.0f);
    // The same form again restarts nothing.
    gauge->setMode(true);
    EXPECT_EQ(gauge->mSequences[cHudzQCokBlitz::kSeqSwitch]->getPlayer()->mTime, time);

    gauge->setMode(false);
    EXPECT_EQ(gauge->mOpened, 1);
    EXPECT_EQ(shown(gauge), (std::vector<uint8_t>{1, 1, 1, 0, 0, 1}));
}

} // namespace
