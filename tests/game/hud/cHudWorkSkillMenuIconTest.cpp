#include "game/hud/cHudWorkSkillMenuIcon.h"

#include "engine/core/QorLittleEndian.h"
#include "game/hud/cHudWorkSkillMenu.h"
#include "tests/game/hud/HudFixture.h"

#include <vector>

namespace {

using SPIcon = QorTSharedPointer<cHudWorkSPSkillMenuIcon>;
using HealingIcon = QorTSharedPointer<cHudWorkHealingSkillMenuIcon>;
using SP = cHudWorkSPSkillMenuIcon;

class SkillMenuIcon : public HudFixture {
public:
    void SetUp() override {
        HudFixture::SetUp();
        static const std::string layout = tools::makeSampleSkillMenuLayout();
        addSequenceResource(tools::kSampleSkillMenuLayoutKey, layout);
        menu = new cHudWorkSkillMenu;
    }

    SPIcon makeSP() { return addTopLevel(new cHudWorkSPSkillMenuIcon(menu.get())); }

    // Slot `slot` current, with the assist bit of `assistSlot` set (none for -1).
    void useSlot(uint32_t slot, int32_t assistSlot = -1) {
        save->setCurrentSlot(slot);
        if (assistSlot >= 0) save->getGameData(uint32_t(assistSlot))[Save::kSlotSwitchOffset] |= 8;
    }

    static std::vector<uint8_t> shown(const SPIcon& icon) {
        std::vector<uint8_t> flags;
        for (const QorObjSeq::SPtr& seq : icon->mSequences) flags.push_back(seq->mVisible);
        return flags;
    }
    // x, y, z of the layout block and its alpha.
    static std::vector<float> layoutAt(const QorObjParams& layout) {
        const math::Vector3 p = layout.mLocalMatrix.getPosition();
        return {p.x, p.y, p.z, layout.mModColor.a};
    }
    static float maskY(const SPIcon& icon) {
        return icon->mSequences[SP::kSeqMask]->mLocalMatrix.getPosition().y;
    }
    static std::vector<int32_t> stencil(QorObjSeq* seq, const char* node) {
        const QorObjSeq::QorNode* n = seq->findNode(calcNameHash(node));
        const QorSOSprite* s = n ? n->mSprite.get() : nullptr;
        if (!s) return {};
        return {s->mStencilTest,   s->mStencilFunc,        s->mStencilRef,   s->mStencilMask,
                s->mStencilFailOp, s->mStencilDepthFailOp, s->mStencilPassOp};
    }

    QorTSharedPointer<cHudWorkSkillMenu> menu;
};

TEST_F(SkillMenuIcon, TheLayoutRuleReadsTheCurrentSlotEveryTime) {
    struct Case {
        uint32_t slot;
        int32_t assistSlot;
        bool hard;
    };
    for (const Case& c : {Case{12, -1, true}, Case{12, 12, false}, Case{12, 3, true}, Case{3, -1, false},
                          Case{3, 3, false}, Case{9, -1, false}, Case{10, -1, true}, Case{19, -1, true},
                          Case{25, -1, true}, Case{25, 0, false}}) {
        save->resetAll();
        useSlot(c.slot, c.assistSlot);
        EXPECT_EQ(isHardSkillMenuLayout(), c.hard) << c.slot << " " << c.assistSlot;
        EXPECT_EQ(isAssistMode(),
                  c.assistSlot >= 0 && c.assistSlot == int32_t(save->resolveSlotIndex(c.slot)))
            << c.slot;
    }
    // Only bit 3 of the word counts.
    save->resetAll();
    useSlot(12);
    storeUnaligned<uint32_t>(save->getCurrentGameData() + Save::kSlotSwitchOffset, ~8u);
    EXPECT_TRUE(isHardSkillMenuLayout());

    Save::cManager::destroy();
    EXPECT_FALSE(isAssistMode());
    EXPECT_FALSE(isHardSkillMenuLayout());
    save = Save::cManager::create();
}

TEST_F(SkillMenuIcon, TheSpecialSkillIconIsBuiltHiddenWithItsStencilRoles) {
    SPIcon icon = makeSP();
    EXPECT_EQ(icon->getDTI(), &cHudWork::sMyDTI);
    EXPECT_EQ(icon->mMenu, menu.get());
    EXPECT_EQ(icon->mDisplayState, SP::kShowUndecided);
    EXPECT_EQ(icon->mLayout.mVisible, 0);
    EXPECT_EQ(icon->mLayout.mParentParams, static_cast<QorObjParams*>(icon.get()));
    // The icon follows the menu's block: nothing of its inheritance is cleared.
    EXPECT_EQ(icon->mInheritFlags, 0xFFFF);
    EXPECT_EQ(shown(icon), std::vector<uint8_t>(9, 0));
    const char* const animations[SP::kSeqCount] = {"必殺技_ゲージMAX_オフ",
                                                   "必殺技_BG",
                                                   "必殺技_ゲージマスク",
                                                   "必殺技_ゲージ",
                                                   "必殺技_アイコン_オン",
                                                   "必殺技_アイコン_オフ",
                                                   "必殺技_枠内側光彩",
                                                   "必殺技_ゲージ_シャドウ",
                                                   "必殺技_枠"};
    for (uint32_t i = 0; i < SP::kSeqCount; ++i) {
        const QorObjSeq::SPtr& seq = icon->mSequences[i];
        EXPECT_EQ(seq->getSequenceId(), calcNameHash(animations[i])) << i;
        EXPECT_EQ(seq->getDrawPriority(), 224);
        EXPECT_EQ(seq->mParentParams, &icon->mLayout);
    }

    struct Case {
        uint32_t seq;
        const char* node;
        std::vector<int32_t> settings;
    };
    for (const Case& c : {Case{SP::kSeqMask, "Root", {1, 0, 101, 255, 2, 0, 0}},
                          Case{SP::kSeqGauge, "Root", {1, 5, 101, 255, 0, 0, 0}},
                          Case{SP::kSeqInnerGlow, "内側光彩", {1, 5, 101, 255, 0, 0, 0}},
                          Case{SP::kSeqShadow, "Root", {1, 3, 101, 255, 0, 0, 0}},
                          Case{SP::kSeqIconOff, "Root", {1, 3, 101, 255, 0, 0, 0}}})
        EXPECT_EQ(stencil(icon->mSequences[c.seq].get(), c.node), c.settings) << c.seq;
    // The others keep the fresh sprite's test off.
    for (const uint32_t i : {SP::kSeqMax, SP::kSeqBack, SP::kSeqIconOn, SP::kSeqFrame})
        EXPECT_EQ(stencil(icon->mSequences[i].get(), "Root").at(0), 0) << i;
}

TEST_F(SkillMenuIcon, TheGaugeMovesTheMaskOrShowsTheMaxLayer) {
    SPIcon icon = makeSP();
    menu->setSPGauge(1.0f);
    step();
    EXPECT_EQ(icon->mDisplayState, SP::kShowMax);
    EXPECT_EQ(shown(icon), (std::vector<uint8_t>{1, 0, 0, 0, 0, 0, 0, 0, 0}));
    // Full at once: the mask was never placed.
    EXPECT_TRUE(icon->mSequences[SP::kSeqMask]->mLocalMatrix.isIdentity());

    menu->setSPGauge(0.999f);
    step();
    EXPECT_EQ(shown(icon), (std::vector<uint8_t>{0, 1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_NEAR(maskY(icon), -0.118f, 1e-5f);
    menu->setSPGauge(0.0f);
    step();
    const math::Vector3 empty = icon->mSequences[SP::kSeqMask]->mLocalMatrix.getPosition();
    EXPECT_EQ((std::vector<float>{empty.x, empty.y, empty.z}), (std::vector<float>{0.0f, -118.0f, 0.0f}));
    menu->setSPGauge(0.5f);
    step();
    EXPECT_EQ(maskY(icon), -59.0f);

    // Full again: the MAX layer alone, the mask where the last frame left it.
    menu->setSPGauge(1.0f);
    step(3);
    EXPECT_EQ(shown(icon), (std::vector<uint8_t>{1, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(maskY(icon), -59.0f);
    // The menu clamps what it is given.
    menu->setSPGauge(-2.0f);
    EXPECT_EQ(menu->getSPGauge(), 0.0f);
    menu->setSPGauge(5.0f);
    EXPECT_EQ(menu->getSPGauge(), 1.0f);
}

TEST_F(SkillMenuIcon, TheNormalOpenSlidesInAndTheCloseSlidesOutFading) {
    SPIcon icon = makeSP();
    icon->startActionOpen();
    EXPECT_EQ(icon->mActionHash, calcNameHash("coActionOpen"));
    step(12);
    EXPECT_EQ(icon->mLayout.mVisible, 0);
    step();
    EXPECT_EQ(icon->mLayout.mVisible, 1);
    std::vector<float> at = layoutAt(icon->mLayout);
    EXPECT_FLOAT_EQ(at[0], 25.0f);
    EXPECT_FLOAT_EQ(at[3], 1.0f / 6.0f);
    step(5);
    EXPECT_TRUE(icon->mLayout.mLocalMatrix.isIdentity());
    EXPECT_EQ(icon->mLayout.mModColor.a, 1.0f);

    icon->playSelectOn();
    EXPECT_EQ(icon->mSequences[SP::kSeqMax]->getSequenceId(), calcNameHash("必殺技_ゲージMAX_オン"));
    icon->startActionClose();
    EXPECT_EQ(icon->mActionHash, calcNameHash("coActionClose"));
    // Full opacity for the first half, then fading while it slides on.
    const float xs[] = {3.75f, 7.5f, 11.25f, 15.0f, 18.75f, 22.5f, 26.25f};
    const float alphas[] = {1.0f, 1.0f, 1.0f, 1.0f, 0.75f, 0.5f, 0.25f};
    for (int i = 0; i < 7; ++i) {
        step();
        at = layoutAt(icon->mLayout);
        EXPECT_FLOAT_EQ(at[0], xs[i]) << i;
        EXPECT_FLOAT_EQ(at[3], alphas[i]) << i;
        EXPECT_EQ(icon->mLayout.mVisible, 1) << i;
    }
    step();
    EXPECT_EQ(icon->mLayout.mVisible, 0);
    EXPECT_EQ(layoutAt(icon->mLayout), (std::vector<float>{30.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(icon->mSequences[SP::kSeqMax]->getSequenceId(), calcNameHash("必殺技_ゲージMAX_オフ"));
}

TEST_F(SkillMenuIcon, TheHardOpenGrowsAndTheHardCloseShrinksKeepingTheMaxAnimation) {
    useSlot(12);
    SPIcon icon = makeSP();
    icon->startActionOpen();
    EXPECT_EQ(icon->mActionHash, calcNameHash("coActionOpenHard"));
    step(10);
    EXPECT_EQ(icon->mLayout.mVisible, 0);
    step();
    EXPECT_EQ(icon->mLayout.mVisible, 1);
    const QorMatrix& m = icon->mLayout.mLocalMatrix;
    EXPECT_EQ(m.get(0, 0), 0.25f);
    EXPECT_EQ(m.get(1, 1), 0.25f);
    EXPECT_EQ(m.get(2, 2), 1.0f);
    EXPECT_EQ(icon->mLayout.mModColor.a, 0.25f);
    step(3);
    EXPECT_TRUE(m.isIdentity());
    EXPECT_EQ(icon->mLayout.mModColor.a, 1.0f);

    icon->playSelectOn();
    icon->startActionClose();
    EXPECT_EQ(icon->mActionHash, calcNameHash("coActionCloseHard"));
    step(4);
    EXPECT_EQ(m.get(0, 0), 0.5f);
    EXPECT_EQ(icon->mLayout.mModColor.a, 1.0f);
    step(4);
    EXPECT_EQ(icon->mLayout.mVisible, 0);
    EXPECT_EQ((std::vector<float>{m.get(0, 0), m.get(1, 1), m.get(2, 2)}),
              (std::vector<float>{0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(icon->mLayout.mModColor.a, 0.0f);
    EXPECT_EQ(icon->mSequences[SP::kSeqMax]->getSequenceId(), calcNameHash("必殺技_ゲージMAX_オン"));
}

TEST_F(SkillMenuIcon, ACloseDuringTheOpensWaitNeverShowsTheIcon) {
    SPIcon icon = makeSP();
    icon->startActionOpen();
    step(5);
    icon->startActionClose();
    step();
    EXPECT_FLOAT_EQ(layoutAt(icon->mLayout)[0], 3.75f);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(icon->mLayout.mVisible, 0) << i;
        step();
    }
    EXPECT_EQ(layoutAt(icon->mLayout), (std::vector<float>{30.0f, 0.0f, 0.0f, 0.0f}));
}

TEST_F(SkillMenuIcon, TheHealingIconSlidesFromTheOtherSideAndSitsOutTheHardLayout) {
    HealingIcon icon = addTopLevel(new cHudWorkHealingSkillMenuIcon);
    EXPECT_EQ(icon->getDTI(), &cHudWork::sMyDTI);
    EXPECT_EQ(icon->mInheritFlags, 0xFFFF);
    EXPECT_EQ(icon->mLayout.mVisible, 0);
    EXPECT_EQ(icon->mSequence->mVisible, 1);
    EXPECT_EQ(icon->mSequence->getDrawPriority(), 224);
    EXPECT_EQ(icon->mSequence->getSequenceId(), calcNameHash("ヒーリング_オフ"));

    icon->startActionOpen();
    step(13);
    EXPECT_EQ(icon->mLayout.mVisible, 1);
    EXPECT_FLOAT_EQ(layoutAt(icon->mLayout)[0], -25.0f);
    step(5);
    EXPECT_TRUE(icon->mLayout.mLocalMatrix.isIdentity());
    icon->playSelectOn();
    EXPECT_EQ(icon->mSequence->getSequenceId(), calcNameHash("ヒーリング_オン"));
    icon->startActionClose();
    step();
    EXPECT_FLOAT_EQ(layoutAt(icon->mLayout)[0], -3.75f);
    step(7);
    EXPECT_EQ(icon->mLayout.mVisible, 0);
    EXPECT_EQ(layoutAt(icon->mLayout), (std::vector<float>{-30.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(icon->mSequence->getSequenceId(), calcNameHash("ヒーリング_オフ"));
    icon->playSelectOn();
    icon->playSelectOff();
    EXPECT_EQ(icon->mSequence->getSequenceId(), calcNameHash("ヒーリング_オフ"));

    // The hard layout ignores both requests.
    HealingIcon hidden = addTopLevel(new cHudWorkHealingSkillMenuIcon);
    useSlot(15);
    hidden->startActionOpen();
    step(20);
    hidden->startActionClose();
    EXPECT_EQ(hidden->mActionHash, 0u);
    EXPECT_EQ(hidden->mLayout.mVisible, 0);
    EXPECT_TRUE(hidden->mLayout.mLocalMatrix.isIdentity());
}

} // namespace
