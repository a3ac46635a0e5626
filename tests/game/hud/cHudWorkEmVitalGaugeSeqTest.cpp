#include "engine/math/Matrix.h"
#include "engine/objseq/QorObjSeq.h"
#include "game/hud/cHudWorkEmVitalGauge.h"
#include "game/work/cActWork.h"
#include "tests/game/hud/HudFixture.h"

#include <string>
#include <vector>

namespace {

using EmGaugePtr = QorTSharedPointer<cHudWorkEmVitalGauge>;

const QorColor kEmGaugeWhite{1.0f, 1.0f, 1.0f, 1.0f};
const QorColor kEmGaugeRed{1.0f, 0.0f, 0.0f, 1.0f};
const QorColor kEmGaugeYellow{1.0f, 1.0f, 0.0f, 1.0f};
const QorColor kEmGaugePurple{125.0f / 255.0f, 75.0f / 255.0f, 250.0f / 255.0f, 1.0f};

class EmVitalGaugeSeq : public HudFixture {
public:
    void SetUp() override {
        HudFixture::SetUp();
        static const std::string layout = tools::makeSampleEmVitalGaugeLayout();
        addSequenceResource(tools::kSampleEmVitalGaugeKey, layout);
    }

    // The bar's matrix: shrunk towards its left end, then centred on the gauge.
    static math::Matrix barMatrix(float width, float barWidth) {
        return math::multiply(math::scaling(width, 1.0f, 1.0f),
                              math::translation(-barWidth / 2.0f, 0.0f, 0.0f));
    }
};

TEST_F(EmVitalGaugeSeq, EachKindDrawsItsBaseAndBarsCentredOnTheInterfaceAtPriority64) {
    EXPECT_EQ(cHudWorkEmVitalGauge::sMyDTI.getParent(), &cHudWork::sMyDTI);
    struct Case {
        int32_t kind;
        float barWidth;
        const char* slots[4];
        QorColor colors[4];
    };
    const Case cases[] = {
        {0, 136.0f, {"ザコ_下地", nullptr, nullptr, "ザコ_ゲージ"}, {kEmGaugeWhite, {}, {}, kEmGaugeWhite}},
        {1,
         188.0f,
         {"ボス_下地", "ボス_ゲージ", "ボス_ゲージ", "ボス_ゲージ"},
         {kEmGaugeWhite, kEmGaugeRed, kEmGaugeYellow, kEmGaugePurple}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EmGaugePtr gauge = addTopLevel(new cHudWorkEmVitalGauge(c.kind, 0, 0, 0, 7));
        EXPECT_EQ(gauge->mNodeType, 7u);
        EXPECT_EQ(gauge->mVisible, 0);
        EXPECT_FALSE(gauge->isOpen());
        EXPECT_EQ(gauge->mInheritFlags & 0x58, 0) << "own colours, own speed";
        for (uint32_t slot = 0; slot < 4; ++slot) {
            SCOPED_TRACE(slot);
            QorObjSeq* seq = gauge->mBarSeqs[slot];
            if (!c.slots[slot]) {
                EXPECT_EQ(seq, nullptr);
                continue;
            }
            ASSERT_NE(seq, nullptr);
            EXPECT_EQ(seq->getResourceKey(), 0x231C982Cu);
            EXPECT_EQ(seq->getSequenceId(), calcNameHash(c.slots[slot]));
            EXPECT_EQ(seq->getDrawPriority(), 64);
            EXPECT_EQ(seq->getDrawList(), scene->mRenderingInfo->getInterfaceGraph());
            EXPECT_EQ(seq->mParentParams, &gauge->mLayoutParams);
            EXPECT_EQ(seq->mLocalMatrix.getMatrix(), math::translation(-c.barWidth / 2.0f, 0.0f, 0.0f));
            EXPECT_EQ(seq->mModColor, c.colors[slot]);
            EXPECT_NE(seq->findNode(calcNameHash("Root")), nullptr);
        }
    }
}

TEST_F(EmVitalGaugeSeq, AValueScalesItsBarTowardsTheLeftEndAndColoursTheCommonBar) {
    struct Case {
        float ratio, total, width;
        QorColor color;
    };
    const Case cases[] = {
        {0.5f, 40.0f, 0.5f, kEmGaugeYellow}, {0.0001f, 40.0f, 1.0f / 1920.0f, kEmGaugeYellow},
        {0.0f, 40.0f, 0.0f, kEmGaugeYellow}, {1.5f, 31.0f, 1.0f, kEmGaugeYellow},
        {0.5f, 30.0f, 0.5f, kEmGaugeRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.ratio << ", total " << c.total);
        EmGaugePtr gauge = addTopLevel(new cHudWorkEmVitalGauge(0, 0, 0, 0));
        gauge->setValue(0, c.ratio, c.total);
        const QorObjSeq& bar = *gauge->mBarSeqs[3];
        EXPECT_EQ(bar.mLocalMatrix.getMatrix(), barMatrix(c.width, 136.0f));
        EXPECT_EQ(bar.mModColor, c.color);
        EXPECT_EQ(gauge->mBarSeqs[0]->mLocalMatrix.getMatrix(), math::translation(-68.0f, 0.0f, 0.0f))
            << "the base keeps its width";
    }
    // What the bar's left end and right end come to on the gauge.
    EmGaugePtr gauge = addTopLevel(new cHudWorkEmVitalGauge(0, 0, 0, 0));
    gauge->setValue(0, 0.25f, 40.0f);
    const math::Matrix& m = gauge->mBarSeqs[3]->mLocalMatrix.getMatrix();
    EXPECT_FLOAT_EQ(0.0f * m.m[0][0] + m.m[3][0], -68.0f);
    EXPECT_FLOAT_EQ(136.0f * m.m[0][0] + m.m[3][0], -34.0f);
}

TEST_F(EmVitalGaugeSeq, ABossWithTwoGaugesKeepsSlotOneEmptyAndItsColours) {
    QorTSharedPointer<cActWork> boss(new cActWork());
    boss->hitInitialize(cHitWork::HitInitializeParams(cHitWork::kHitKindBoss, nullptr, 0, nullptr, 0,
                                                      std::vector<float>{100.0f, 50.0f}, nullptr, 0));
    auto* gauge = QorDTI::castTo<cHudWorkEmVitalGauge>(boss->mVitalGauge.get());
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->getParent(), hudRoot());
    boss->setVital(25.0f, 100.0f);
    boss->update();
    EXPECT_EQ(gauge->mBarSeqs[1]->mLocalMatrix.getMatrix(), barMatrix(0.0f, 188.0f));
    EXPECT_EQ(gauge->mBarSeqs[3]->mLocalMatrix.getMatrix(), barMatrix(boss->getGaugeRatio(0), 188.0f));
    EXPECT_EQ(gauge->mBarSeqs[2]->mLocalMatrix.getMatrix(), barMatrix(boss->getGaugeRatio(1), 188.0f));
    EXPECT_EQ(gauge->mBarSeqs[1]->mModColor, kEmGaugeRed) << "no total recolours a boss bar";
    EXPECT_EQ(gauge->mBarSeqs[2]->mModColor, kEmGaugeYellow);
    EXPECT_EQ(gauge->mBarSeqs[3]->mModColor, kEmGaugePurple);
    boss->end();
    step(2);
    EXPECT_TRUE(boss->mVitalGauge.isNull());
}

} // namespace
