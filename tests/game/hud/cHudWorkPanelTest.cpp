#include "game/hud/cHudWorkPanel.h"

#include "tests/game/hud/HudFixture.h"

#include <string>
#include <vector>

namespace {

using PanelPiece = QorTSharedPointer<cHudWorkPanel>;

class PanelDisplay : public HudFixture {
public:
    void SetUp() override {
        HudFixture::SetUp();
        static const std::string layout = tools::makeSamplePanelLayout();
        addSequenceResource(tools::kSamplePanelLayoutKey, layout);
    }

    static std::vector<uint32_t> looks(const PanelPiece& panel) {
        std::vector<uint32_t> ids;
        for (uint32_t i = 0; i < 4; ++i) ids.push_back(panel->mSequences[1 + i]->getSequenceId());
        return ids;
    }
    static uint32_t look(const char* prefix, const char* corner) {
        return calcNameHash((std::string(prefix) + corner).c_str());
    }
    static float layoutX(const PanelPiece& panel) { return panel->mLayout.mLocalMatrix.getPosition().x; }
    // Frames until the piece is held again.
    int framesUntilHidden(const PanelPiece& panel, int limit = 400) {
        int frames = 0;
        while (frames < limit && !panel->mSkip) {
            step();
            ++frames;
        }
        return frames;
    }
};

TEST_F(PanelDisplay, TheVariantsPlaceTheirSequencesAndTheCockpitsWaitsHidden) {
    EXPECT_STREQ(cHudWorkPanel::sMyDTI.getName(), "cHudWorkPanel");
    EXPECT_EQ(cHudWorkPanel::sMyDTI.getParent(), &cHudWork::sMyDTI);
    struct Row {
        int32_t variant;
        uint32_t sequences;
        float y;
        uint8_t skip;
    };
    for (const Row& row : {Row{0, 8, 540.0f, 1}, Row{1, 5, 365.0f, 0}}) {
        SCOPED_TRACE(row.variant);
        PanelPiece panel = addTopLevel(
            static_cast<cHudWorkPanel*>(cHudWorkPanel::sMyDTI.createWithArgs(row.variant, 0, 0, 0)));
        EXPECT_EQ(panel->mSkip, row.skip);
        EXPECT_EQ(panel->mActivated, row.variant);
        // The piece follows its owner's colours and time scale.
        EXPECT_EQ(panel->mInheritFlags & 0x58, 0x58);
        for (uint32_t i = 0; i < cHudWorkPanel::kSeqCount; ++i) {
            SCOPED_TRACE(i);
            const QorObjSeq* seq = panel->mSequences[i].get();
            ASSERT_EQ(seq != nullptr, i < row.sequences);
            if (!seq) continue;
            const math::Vector3 p = seq->mLocalMatrix.getPosition();
            EXPECT_EQ((std::vector<float>{p.x, p.y, p.z}), (std::vector<float>{-839.0f, row.y, 0.0f}));
            EXPECT_EQ(seq->getDrawPriority(), 224);
            EXPECT_EQ(seq->mInheritFlags & 0x50, 0);
        }
        EXPECT_EQ(panel->mSequences[0]->getSequenceId(), calcNameHash("zoreパネル_ベース"));
    }
}

TEST_F(PanelDisplay, APickUpSlidesInShowsTheNewPanelWithFlashesAndHidesAgain) {
    gameManager->mPanelFlags = 0b1001;
    PanelPiece panel = addTopLevel(new cHudWorkPanel);
    panel->playPanelGet(2);
    EXPECT_EQ(panel->mSkip, 0);
    step();
    EXPECT_EQ(panel->mActivated, 1);
    EXPECT_EQ(looks(panel), (std::vector<uint32_t>{look("パネル取得_", "左上"), look("パネル_", "右上"),
                                                   look("パネル_", "左下"), look("パネル取得_", "右下")}));
    EXPECT_FLOAT_EQ(panel->mLayout.mModColor.a, 0.1f);
    EXPECT_FLOAT_EQ(layoutX(panel), 3.6f);
    step(9);
    EXPECT_EQ(layoutX(panel), 0.0f);
    EXPECT_EQ(looks(panel)[2], look("パネル_", "左下"));
    step();
    // The appearance.
    EXPECT_EQ(looks(panel)[2], look("パネル取得_", "左下"));
    const QorMatrix& flashB = panel->mSequences[cHudWorkPanel::kSeqFlashB]->mLocalMatrix;
    EXPECT_EQ((std::vector<float>{flashB.get(0, 0), flashB.get(1, 1), flashB.get(2, 2), flashB.get(3, 0),
                                  flashB.get(3, 1), flashB.get(3, 2)}),
              (std::vector<float>{-1.0f, -1.0f, 1.0f, 876.0f, 456.0f, 0.0f}));
    EXPECT_EQ(panel->mSequences[cHudWorkPanel::kSeqFlashA]->mVisible, 1);
    step(149);
    EXPECT_EQ(layoutX(panel), 0.0f);
    step();
    EXPECT_FLOAT_EQ(panel->mLayout.mModColor.a, 0.875f);
    EXPECT_FLOAT_EQ(layoutX(panel), 8.0f);
    EXPECT_EQ(framesUntilHidden(panel), 8);
    EXPECT_EQ(panel->mPickupArgs.get(), nullptr);
    EXPECT_FLOAT_EQ(layoutX(panel), 64.0f);
}

TEST_F(PanelDisplay, APickUpCutShortStillHidesThePieceAndTheFlash) {
    PanelPiece panel = addTopLevel(new cHudWorkPanel);
    panel->playPanelGet(0);
    step(12);
    EXPECT_EQ(panel->mSequences[cHudWorkPanel::kSeqFlashA]->mVisible, 1);
    panel->stopCoroutines(cHudWork::kGroupSecondary);
    EXPECT_EQ(panel->mSkip, 1);
    EXPECT_EQ(panel->mPickupArgs.get(), nullptr);
    EXPECT_EQ(panel->mSequences[cHudWorkPanel::kSeqFlashA]->mVisible, 0);
}

TEST_F(PanelDisplay, ASecondPickUpRunsBesideTheFirstWhichHidesThePieceWhenItEnds) {
    PanelPiece panel = addTopLevel(new cHudWorkPanel);
    panel->playPanelGet(0);
    const QorTask::QorCoArgs::SPtr first = panel->mPickupArgs;
    step(50);
    panel->playPanelGet(1);
    const QorTask::QorCoArgs::SPtr second = panel->mPickupArgs;
    EXPECT_EQ(panel->mActionHash, 0u);
    step(11);
    EXPECT_FALSE(first->isEnd());
    EXPECT_EQ(looks(panel)[1], look("パネル取得_", "右上"));
    // The first ends where it would alone and hides the piece.
    EXPECT_EQ(framesUntilHidden(panel), 169 - 61);
    EXPECT_TRUE(first->isEnd());
    EXPECT_FALSE(second->isEnd());
    EXPECT_EQ(panel->mPickupArgs.get(), nullptr);
}

TEST_F(PanelDisplay, ThePieceRunsAtItsOwnersTimeScale) {
    PanelPiece panel = addTopLevel(new cHudWorkPanel);
    QorObjParams slow;
    slow.mSpeed = 0.5f;
    panel->mParentParams = &slow;
    panel->playPanelGet(3);
    step(19);
    EXPECT_GT(layoutX(panel), 0.0f);
    step();
    EXPECT_EQ(layoutX(panel), 0.0f);
    panel->stopCoroutines(cHudWork::kGroupSecondary);
    panel->mParentParams = nullptr;
}

TEST_F(PanelDisplay, FlashAFadesAfterItsAnimation) {
    PanelPiece panel = addTopLevel(new cHudWorkPanel);
    panel->playPanelGet(1);
    step(11);
    QorObjSeq* flash = panel->mSequences[cHudWorkPanel::kSeqFlashA].get();
    int frames = 0;
    while (frames < 40 && flash->mModColor.a == 1.0f) {
        step();
        ++frames;
    }
    // 15 frames of animation, then the fade.
    EXPECT_GE(frames, 15);
    EXPECT_LE(frames, 16);
    EXPECT_FLOAT_EQ(flash->mModColor.a, 0.95f);
    step(19);
    EXPECT_EQ(flash->mModColor.a, 0.0f);
    EXPECT_EQ(flash->mVisible, 1);
    step();
    EXPECT_EQ(flash->mVisible, 0);
}

TEST_F(PanelDisplay, OtherIndexesAndTheCompactVariant) {
    PanelPiece panel = addTopLevel(new cHudWorkPanel);
    for (const int32_t index : {-1, 4}) {
        panel->playPanelGet(index);
        EXPECT_EQ(panel->mSkip, 1);
        EXPECT_EQ(panel->mPickupArgs.get(), nullptr);
    }
    // Without flashes the pick-up shows the panel and waits all the same.
    PanelPiece compact = addTopLevel(new cHudWorkPanel(1, 0, 0, 0));
    compact->playPanelGet(2);
    step(11);
    EXPECT_EQ(looks(compact)[2], look("パネル取得_", "左下"));
    EXPECT_EQ(framesUntilHidden(compact), 169 - 11);

    gameManager->mPanelFlags = 0b0110;
    compact->refreshPanels();
    EXPECT_EQ(looks(compact), (std::vector<uint32_t>{look("パネル_", "左上"), look("パネル取得_", "右上"),
                                                     look("パネル取得_", "左下"), look("パネル_", "右下")}));
}

} // namespace
