#include "game/hud/cHudWorkIndicator.h"

#include "engine/graphics/QorSOSprite.h"
#include "tests/game/hud/HudFixture.h"

#include <string>
#include <vector>

namespace {

using IndicatorPiece = QorTSharedPointer<cHudWorkIndicator>;

class Indicator : public HudFixture {
public:
    void SetUp() override {
        HudFixture::SetUp();
        static const std::string effects = tools::makeSampleIndicatorEffects();
        static const std::string labelJa =
            tools::makeSampleIndicatorLabels(tools::kSampleIndicatorLabelKeys[0]);
        static const std::string label =
            tools::makeSampleIndicatorLabels(tools::kSampleIndicatorLabelKeys[1]);
        addSequenceResource(tools::kSampleIndicatorEffectKey, effects);
        addSequenceResource(tools::kSampleIndicatorLabelKeys[0], labelJa);
        addSequenceResource(tools::kSampleIndicatorLabelKeys[1], label);
        indicator = addTopLevel(new cHudWorkIndicator);
    }

    static uint32_t hashOf(const char* name) { return calcNameHash(name); }
    QorObjSeq& effect(uint32_t i) const { return *indicator->mEffectSeq[i]; }
    uint32_t label() const { return indicator->mLabelSeq->getSequenceId(); }
    float alpha(uint32_t i) const { return effect(i).mModColor.a; }
    void expectReset() const {
        EXPECT_EQ(indicator->getShowing(), cHudWorkIndicator::kNone);
        for (uint32_t i = 0; i < cHudWorkIndicator::kEffectCount; ++i) {
            EXPECT_EQ(effect(i).mVisible, 0) << i;
            EXPECT_EQ(alpha(i), 1.0f) << i;
        }
    }
    static QorSOSprite* sprite(QorObjSeq& seq, const char* node) {
        QorObjSeq::QorNode* found = seq.findNode(calcNameHash(node));
        return found ? found->mSprite.get() : nullptr;
    }

    IndicatorPiece indicator;
};

TEST_F(Indicator, TheLanguagePicksTheLabelAndTheSequencesSitOnTheInterface) {
    EXPECT_EQ(cHudWorkIndicator::sMyDTI.getParent(), &cHudWork::sMyDTI);
    const std::vector<std::pair<std::vector<uint8_t>, uint32_t>> rows = {
        {{0}, 0x5F9E0990u},
        {{2}, 0x8412BAA5u},
        {{3}, 0x33FCBDBBu},
        {{4}, 0xDE28FFAFu},
        {{5}, 0x87AB8811u},
        {{6}, 0x235A43B2u},
        {{1, 7, 8, 9, 10, 11, 12}, 0x0BE98257u}};
    for (const auto& [languages, resource] : rows)
        for (const uint8_t language : languages)
            EXPECT_EQ(cHudWorkIndicator::labelResourceForLanguage(language), resource) << int(language);

    EXPECT_EQ(indicator->getShowing(), cHudWorkIndicator::kNone);
    EXPECT_EQ(indicator->mLabelSeq->getResourceKey(), 0x0BE98257u);
    EXPECT_EQ(indicator->mLabelSeq->getDrawPriority(), 224);
    for (uint32_t i = 0; i < cHudWorkIndicator::kEffectCount; ++i) {
        EXPECT_EQ(effect(i).getResourceKey(), 0x8737E376u);
        EXPECT_EQ(effect(i).getDrawPriority(), 223);
        EXPECT_EQ(effect(i).getEmissionSpace(), indicator.get());
        EXPECT_EQ(effect(i).getSequenceId(), 0u) << "nothing starts before a request";
    }
    // The piece keeps its own colours and time scale.
    EXPECT_EQ(indicator->mInheritFlags & 0x58, 0);

    suffix->setLanguage(0);
    IndicatorPiece japanese = addTopLevel(new cHudWorkIndicator);
    EXPECT_EQ(japanese->mLabelSeq->getResourceKey(), 0x5F9E0990u);
}

TEST_F(Indicator, OverDriveFadesInHoldsAndFadesOut) {
    indicator->playAction(cHudWorkIndicator::kOverDrive);
    EXPECT_EQ(indicator->getShowing(), cHudWorkIndicator::kOverDrive);
    step();
    EXPECT_EQ(indicator->mVisible, 1);
    EXPECT_EQ(effect(3).getSequenceId(), hashOf("OVERDRIVE_Xイン"));
    EXPECT_EQ(effect(3).mVisible, 1);
    step(6);
    EXPECT_EQ(effect(2).getSequenceId(), hashOf("OVERDRIVE_Xループ"));
    EXPECT_EQ(label(), hashOf("OVER DRIVE_イン"));
    step(9);
    EXPECT_EQ(label(), hashOf("OVER DRIVE_レイアウト"));
    step(2);
    EXPECT_EQ(effect(0).getSequenceId(), 0u);
    // Effects 2 and 0 come in by a tenth a frame.
    for (int frame = 1; frame <= 10; ++frame) {
        step();
        EXPECT_NEAR(alpha(0), 0.1f * float(frame), 1e-5f) << frame;
        EXPECT_NEAR(alpha(2), 0.1f * float(frame), 1e-5f) << frame;
    }
    EXPECT_EQ(effect(0).getSequenceId(), hashOf("OVERDRIVE_BG"));
    EXPECT_EQ(effect(1).getSequenceId(), hashOf("OVERDRIVE_BGループ"));
    EXPECT_EQ(effect(1).mVisible, 1);
    step(60);
    EXPECT_EQ(label(), hashOf("OVER DRIVE_レイアウト"));
    EXPECT_EQ(alpha(0), 1.0f);
    step();
    EXPECT_EQ(label(), hashOf("OVER DRIVE_アウト"));
    EXPECT_EQ(effect(1).getSequenceId(), hashOf("OVERDRIVE_Xイン"));
    EXPECT_EQ(effect(1).mVisible, 0);
    EXPECT_NEAR(alpha(0), 14.0f / 15.0f, 1e-5f);
    EXPECT_NEAR(alpha(2), 14.0f / 15.0f, 1e-5f);
    step(14);
    EXPECT_EQ(alpha(0), 0.0f);
    EXPECT_EQ(indicator->getShowing(), cHudWorkIndicator::kOverDrive);
    step();
    EXPECT_EQ(indicator->mVisible, 0);
    expectReset();
    EXPECT_EQ(label(), hashOf("OVER DRIVE_アウト")) << "the end step leaves the label";
    EXPECT_TRUE(cues.empty());
}

TEST_F(Indicator, LevelUpCutsOffTheOthersAndCannotBeCutOff) {
    indicator->playAction(cHudWorkIndicator::kOverDrive);
    step(25);
    ASSERT_GT(alpha(0), 0.0f);
    ASSERT_LT(alpha(0), 1.0f);
    indicator->playAction(cHudWorkIndicator::kLevelUp);
    // The end step of OVER DRIVE has run at once.
    for (uint32_t i = 0; i < cHudWorkIndicator::kEffectCount; ++i) {
        EXPECT_EQ(effect(i).mVisible, 0) << i;
        EXPECT_EQ(alpha(i), 1.0f) << i;
    }
    EXPECT_EQ(indicator->getShowing(), cHudWorkIndicator::kLevelUp);
    const uint32_t levelUpAction = indicator->mActionHash;
    EXPECT_EQ(levelUpAction, hashOf("coActionLevelUp"));
    step();
    EXPECT_EQ(cues, std::vector<uint64_t>{0x8000773E2810ull});
    EXPECT_EQ(effect(1).getSequenceId(), hashOf("LEVELUP_フラッシュイン"));
    EXPECT_EQ(effect(1).mVisible, 1);
    EXPECT_EQ(label(), hashOf("LEVEL UP_イン"));
    // Every request during LEVEL UP is dropped.
    for (const int32_t type : {0, 1, 2}) indicator->playAction(type);
    EXPECT_EQ(indicator->mActionHash, levelUpAction);
    step(12);
    EXPECT_EQ(effect(0).getSequenceId(), hashOf("LEVELUP_BGループ"));
    EXPECT_EQ(label(), hashOf("LEVEL UP_レイアウト"));
    step(30);
    EXPECT_EQ(label(), hashOf("LEVEL UP_アウト"));
    EXPECT_NEAR(alpha(0), 14.0f / 15.0f, 1e-5f);
    EXPECT_EQ(alpha(1), 1.0f);
    step(14);
    EXPECT_EQ(indicator->getShowing(), cHudWorkIndicator::kLevelUp);
    step();
    EXPECT_EQ(indicator->mVisible, 0);
    expectReset();
    EXPECT_EQ(cues.size(), 1u);
}

TEST_F(Indicator, OtherTypesDoNothingAndOverDriveRestartsItself) {
    const uint32_t action = indicator->mActionHash;
    for (const int32_t type : {3, -1, 200}) indicator->playAction(type);
    EXPECT_EQ(indicator->mActionHash, action);
    EXPECT_EQ(indicator->getShowing(), cHudWorkIndicator::kNone);

    indicator->playAction(cHudWorkIndicator::kOverDrive);
    step(30);
    ASSERT_EQ(effect(0).mVisible, 1);
    indicator->playAction(cHudWorkIndicator::kOverDrive);
    EXPECT_EQ(effect(0).mVisible, 0);
    step();
    EXPECT_EQ(indicator->getShowing(), cHudWorkIndicator::kOverDrive);
    EXPECT_EQ(effect(3).mVisible, 1);
    step(17);
    EXPECT_EQ(effect(0).mVisible, 0) << "from its start again";
    step();
    EXPECT_EQ(effect(0).mVisible, 1);
}

TEST_F(Indicator, AHeldRequestWaitsShowingAndAnEmptyUpGoesOut) {
    indicator->setHold(true);
    indicator->playAction(cHudWorkIndicator::kLevelUp);
    step(5);
    EXPECT_EQ(indicator->getShowing(), cHudWorkIndicator::kLevelUp);
    EXPECT_TRUE(cues.empty());
    EXPECT_EQ(effect(1).getSequenceId(), 0u);
    indicator->setHold(false);
    step();
    EXPECT_EQ(cues, std::vector<uint64_t>{0x8000773E2810ull});
    EXPECT_EQ(effect(1).getSequenceId(), hashOf("LEVELUP_フラッシュイン"));
    step(60);
    ASSERT_EQ(indicator->getShowing(), cHudWorkIndicator::kNone);

    indicator->setEmptyWarning(true);
    indicator->playAction(cHudWorkIndicator::kEmpty);
    step(3);
    EXPECT_EQ(label(), hashOf("EMPTY_レイアウト"));
    indicator->setHold(true);
    step();
    EXPECT_EQ(label(), hashOf("EMPTY_アウト"));
    EXPECT_NEAR(alpha(0), 14.0f / 15.0f, 1e-5f);
}

TEST_F(Indicator, EmptyStaysWhileTheWarningLastsInsideItsMasks) {
    indicator->setEmptyWarning(true);
    indicator->playAction(cHudWorkIndicator::kEmpty);
    step();
    EXPECT_EQ(cues, std::vector<uint64_t>{0x80003F660502ull});
    const char* const played[] = {"EMPTY_BG", "EMPTY_ループマスク", "EMPTY_フレームループ",
                                  "EMPTY_フラッシュイン"};
    for (uint32_t i = 0; i < cHudWorkIndicator::kEffectCount; ++i) {
        EXPECT_EQ(effect(i).getSequenceId(), hashOf(played[i])) << i;
        EXPECT_EQ(effect(i).mVisible, 1) << i;
    }
    // The masks stamp 89 and draw nothing; the loops draw where it is.
    struct Row {
        uint32_t effect;
        const char* node;
        std::vector<int32_t> stencil; // test, compare, reference, mask, fail, depth fail, pass
    };
    const Row rows[] = {{1, "ループマスク00", {1, 0, 89, 255, 2, 0, 0}},
                        {1, "ループマスク01", {1, 0, 89, 255, 2, 0, 0}},
                        {2, "ループ00", {1, 5, 89, 255, 0, 0, 0}},
                        {2, "ループ01", {1, 5, 89, 255, 0, 0, 0}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.node);
        const QorSOSprite* s = sprite(effect(row.effect), row.node);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ((std::vector<int32_t>{s->mStencilTest, s->mStencilFunc, s->mStencilRef, s->mStencilMask,
                                        s->mStencilFailOp, s->mStencilDepthFailOp, s->mStencilPassOp}),
                  row.stencil);
    }
    step(200);
    EXPECT_EQ(label(), hashOf("EMPTY_レイアウト"));
    EXPECT_EQ(indicator->getShowing(), cHudWorkIndicator::kEmpty);
    indicator->setEmptyWarning(false);
    step();
    EXPECT_EQ(label(), hashOf("EMPTY_アウト"));
    for (const uint32_t i : {0u, 2u, 3u}) EXPECT_NEAR(alpha(i), 14.0f / 15.0f, 1e-5f) << i;
    EXPECT_EQ(alpha(1), 1.0f);
    step(15);
    EXPECT_EQ(indicator->mVisible, 0);
    expectReset();
}

} // namespace
