#include "game/hud/cHudWorkCokMain.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/objseq/QorResObjSeq.h"
#include "engine/resource/QorSResPool.h"
#include "engine/sound/QorSSoundEng.h"
#include "tests/game/hud/HudFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Piece = QorTSharedPointer<cHudWorkCokMain>;

uint32_t hashOf(const std::string& name) {
    return calcNameHash(name.c_str());
}

class CokMain : public HudFixture {
public:
    void SetUp() override {
        HudFixture::SetUp();
        static const std::string layout = tools::makeSampleCokLayout();
        addSequenceResource(tools::kSampleCokLayoutKey, layout);
        setObtained(0b1001);
    }

    void setObtained(uint32_t bits) {
        storeUnaligned(getCurrentSlotData() + Save::kObtainedExWeaponsOffset, bits);
    }

    // A piece whose vital gauge has finished filling up to 672.
    Piece make() {
        Piece piece = addTopLevel(new cHudWorkCokMain);
        for (int i = 0; i < 200 && piece->mVitalShown != piece->mVitalTarget; ++i) step();
        cues.clear();
        return piece;
    }

    static float maskX(const Piece& piece, uint32_t mask) {
        return piece->mMasks[mask]->mLocalMatrix.getPosition().x;
    }
    static uint32_t playing(const Piece& piece, uint32_t entry) {
        return piece->mNodes[entry] ? piece->mNodes[entry]->getSequenceId() : 0;
    }
    static QorSOSprite* sprite(QorObjSeq* seq, const char* node) {
        QorObjSeq::QorNode* found = seq ? seq->findNode(calcNameHash(node)) : nullptr;
        return found ? found->mSprite.get() : nullptr;
    }
    static QorSceneGraph::QorShaderSet* interfaceSet(uint32_t hash) {
        auto* resource =
            dynamic_cast<QorResObjSeq*>(QorSResPool::getInstance()->find(cHudWork::kInterfaceShaderResource));
        return resource ? resource->findShaderSet(hash) : nullptr;
    }
    int countCues(uint64_t cue) const { return int(std::count(cues.begin(), cues.end(), cue)); }
};

TEST_F(CokMain, MasksAreMadeAndDrawnBeforeTheLayoutAndStampTheirReferences) {
    EXPECT_STREQ(cHudWorkCokMain::sMyDTI.getName(), "cHudWorkCokMain");
    EXPECT_EQ(cHudWorkCokMain::sMyDTI.getParent(), &cHudWork::sMyDTI);
    Piece piece(static_cast<cHudWorkCokMain*>(cHudWorkCokMain::sMyDTI.createWithArgs(1, 2, 3, 4)));
    EXPECT_EQ(piece->mCreateArg1, 2);
    piece->attachToHudLayer();
    std::vector<QorTaskNode*> children;
    for (const auto& child : piece->getChildList())
        children.push_back(static_cast<QorTaskNode*>(child.get()));
    ASSERT_GE(children.size(), 5u);
    for (uint32_t i = 0; i < cHudWorkCokMain::kMaskCount; ++i) EXPECT_EQ(children[i], piece->mMasks[i].get());
    EXPECT_EQ(children[4], piece->mLayout.get());
    const math::Vector3 at = piece->mLayout->mLocalMatrix.getPosition();
    EXPECT_EQ((std::vector<float>{at.x, at.y, at.z}), (std::vector<float>{0.0f, 192.0f, 0.0f}));

    step();
    // The first four sprites drawn at 224 are the masks'.
    const auto& lists = scene->mRenderingInfo->getInterfaceGraph()->getDrawLists();
    ASSERT_TRUE(lists.count(224));
    const QorSceneGraph::QorSO* head = lists.at(224).get();
    const QorSceneGraph::QorSO* drawn = head->getPrevious();
    for (uint32_t i = 0; i < cHudWorkCokMain::kMaskCount; ++i, drawn = drawn->getPrevious()) {
        SCOPED_TRACE(i);
        EXPECT_EQ(drawn, sprite(piece->mMasks[i].get(), "Root"));
    }

    const uint8_t references[] = {98, 99, 100, 97};
    const uint32_t animations[] = {hashOf("HPゲージ_マスク"), hashOf("HPゲージ_マスク"),
                                   hashOf("HPゲージ_マスク"), hashOf("Wゲージ_マスク")};
    for (uint32_t i = 0; i < cHudWorkCokMain::kMaskCount; ++i) {
        SCOPED_TRACE(i);
        const QorObjSeq* mask = piece->mMasks[i].get();
        EXPECT_EQ(mask->getSequenceId(), animations[i]);
        EXPECT_EQ(mask->mParentParams, static_cast<QorObjParams*>(piece->mLayout.get()));
        EXPECT_EQ(mask->getDrawPriority(), 224);
        const QorSOSprite* root = sprite(piece->mMasks[i].get(), "Root");
        ASSERT_NE(root, nullptr);
        EXPECT_EQ((std::vector<int32_t>{root->mStencilTest, root->mStencilFunc, root->mStencilRef,
                                        root->mStencilMask, root->mStencilFailOp, root->mStencilDepthFailOp,
                                        root->mStencilPassOp}),
                  (std::vector<int32_t>{1, 0, references[i], 255, 2, 0, 0}));
    }
}

TEST_F(CokMain, TheGaugePartsReadTheMasksThroughTheStencil) {
    Piece piece = addTopLevel(new cHudWorkCokMain);
    struct Row {
        uint32_t entry;
        const char* node;
        int32_t compare;
        int32_t reference;
    };
    for (const Row& row :
         {Row{cHudWorkCokMain::kEntryVital, "Root", 3, 98}, Row{cHudWorkCokMain::kEntryDamage, "Root", 5, 98},
          Row{cHudWorkCokMain::kEntryBase, "ベース", 3, 100},
          Row{cHudWorkCokMain::kEntryEnergy, "Root", 3, 97}}) {
        SCOPED_TRACE(row.entry);
        const QorSOSprite* reader = sprite(piece->mNodes[row.entry].get(), row.node);
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ((std::vector<int32_t>{reader->mStencilTest, reader->mStencilFunc, reader->mStencilRef,
                                        reader->mStencilMask, reader->mStencilFailOp,
                                        reader->mStencilDepthFailOp, reader->mStencilPassOp}),
                  (std::vector<int32_t>{1, row.compare, row.reference, 255, 0, 0, 0}));
    }
    // The entries run at full speed in their own colours, the skill gauge
    // with the interface set and the others with the alternative one.
    for (uint32_t entry = 0; entry < cHudWorkCokMain::kEntryDigits; ++entry) {
        SCOPED_TRACE(entry);
        QorObjSeq* seq = piece->mNodes[entry].get();
        ASSERT_NE(seq, nullptr);
        EXPECT_EQ(seq->mInheritFlags & 0x58, 0);
        const uint32_t set = entry == cHudWorkCokMain::kEntrySkill ? 0xEE5D2410u : 0x0E52FF82u;
        EXPECT_EQ(sprite(seq, "Root")->mShaderSet.get(), interfaceSet(set));
    }
}

TEST_F(CokMain, ASingleObtainedWeaponShowsTheSecondBaseWithoutNeighbours) {
    struct Row {
        uint32_t obtained;
        const char* base;
        uint8_t neighboursShown;
    };
    for (const Row& row : {Row{0b1, "ベース2", 0}, Row{0, "ベース2", 0}, Row{0b1001, "ベース", 1}}) {
        SCOPED_TRACE(row.obtained);
        setObtained(row.obtained);
        Piece piece = addTopLevel(new cHudWorkCokMain);
        EXPECT_EQ(playing(piece, cHudWorkCokMain::kEntryBase), hashOf(row.base));
        EXPECT_EQ(piece->mNodes[cHudWorkCokMain::kEntryWeaponLeft]->mVisible, row.neighboursShown);
        EXPECT_EQ(piece->mNodes[cHudWorkCokMain::kEntryWeaponRight]->mVisible, row.neighboursShown);
        EXPECT_NE(sprite(piece->mNodes[cHudWorkCokMain::kEntryBase].get(), "ベース"), nullptr);
        piece->detach(false);
    }
}

TEST_F(CokMain, TheScoreDigitsFollowTheLayoutsTwoAtTheirPitch) {
    Piece piece = addTopLevel(new cHudWorkCokMain);
    EXPECT_EQ(piece->mNodes[10], piece->mNodes[cHudWorkCokMain::kEntryScore1]);
    EXPECT_EQ(piece->mNodes[11], piece->mNodes[cHudWorkCokMain::kEntryScore2]);
    const QorObjParams* score = piece->mLayout->findNode(hashOf("スコア"));
    const float pitch = tools::kSampleCokScoreX[1] - tools::kSampleCokScoreX[0];
    for (uint32_t j = 2; j < 7; ++j) {
        SCOPED_TRACE(j);
        const QorObjSeq* digit = piece->mNodes[10 + j].get();
        ASSERT_NE(digit, nullptr);
        EXPECT_EQ(digit->mParentParams, score);
        EXPECT_EQ(digit->mLocalMatrix.getPosition().x, tools::kSampleCokScoreX[0] + float(j) * pitch);
        EXPECT_EQ(digit->getDrawPriority(), 224);
        EXPECT_EQ(digit->getSequenceId(), hashOf("スコア0"));
        EXPECT_EQ(digit->mInheritFlags & 0x58, 0);
    }

    for (const auto& [score, digits] :
         {std::pair{1234567u, "7654321"}, {42u, "2400000"}, {99999999u, "9999999"}}) {
        SCOPED_TRACE(score);
        piece->setScore(score, true);
        for (uint32_t i = 0; i < 7; ++i)
            EXPECT_EQ(playing(piece, 10 + i), hashOf(std::string("スコア") + digits[i])) << i;
    }
}

TEST_F(CokMain, TheScoreRollsByOddStepsWithoutOvershooting) {
    struct Step {
        uint32_t distance;
        uint32_t step;
    };
    for (const Step& row : {Step{100000, 12343},
                            {99999, 1231},
                            {10000, 1231},
                            {1000, 129},
                            {999, 17},
                            {100, 17},
                            {10, 3},
                            {9, 1},
                            {0, 0}}) {
        EXPECT_EQ(cHudWorkCokMain::calcScoreStep(row.distance, 0), row.step) << row.distance;
        EXPECT_EQ(cHudWorkCokMain::calcScoreStep(5, 5 + row.distance), row.step) << row.distance;
    }

    Piece piece = make();
    piece->setScore(150, false);
    std::vector<uint32_t> shown;
    for (int i = 0; i < 45; ++i) {
        step();
        shown.push_back(piece->mScoreShown);
    }
    std::vector<uint32_t> expected = {17, 34, 51};
    while (expected.back() + 3 <= 141) expected.push_back(expected.back() + 3);
    while (expected.back() < 150) expected.push_back(expected.back() + 1);
    ASSERT_EQ(expected.size(), 42u);
    expected.resize(45, 150);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(playing(piece, 10), hashOf("スコア0"));
    EXPECT_EQ(playing(piece, 11), hashOf("スコア5"));
    EXPECT_EQ(playing(piece, 12), hashOf("スコア1"));

    // Rolling down works the same way.
    piece->setScore(140, false);
    step();
    EXPECT_EQ(piece->mScoreShown, 147u);
}

TEST_F(CokMain, ADamageLeavesTheTrailForFortyFramesThenItFallsFasterAndFaster) {
    Piece piece = make();
    ASSERT_EQ(piece->mVitalShown, 672.0f);
    piece->setVital(300.0f, false);
    EXPECT_EQ(maskX(piece, cHudWorkCokMain::kMaskVital), 300.0f);
    for (int i = 0; i < 40; ++i) {
        step();
        ASSERT_EQ(maskX(piece, cHudWorkCokMain::kMaskTrail), 672.0f) << i;
    }
    step();
    EXPECT_EQ(maskX(piece, cHudWorkCokMain::kMaskTrail), 672.0f - 0.1328125f);
    int steps = 1;
    while (piece->mVitalTrail != 300.0f && steps < 400) {
        step();
        ++steps;
    }
    EXPECT_EQ(steps, 211);
    EXPECT_EQ(maskX(piece, cHudWorkCokMain::kMaskTrail), 300.0f);
    EXPECT_EQ(piece->mSubActionHash, calcNameHash("coAnimDamage"));
    EXPECT_TRUE(cues.empty());
}

TEST_F(CokMain, ANewChangeDuringTheWaitStartsAgainFromTheCurrentValues) {
    Piece piece = make();
    piece->setVital(300.0f, false);
    step(20);
    piece->setVital(250.0f, false);
    EXPECT_EQ(piece->mVitalTrail, 300.0f) << "the trail restarts where the bar was";
    EXPECT_EQ(maskX(piece, cHudWorkCokMain::kMaskVital), 250.0f);
    step(40);
    EXPECT_EQ(piece->mVitalTrail, 300.0f) << "a new wait of 40 frames";
    step();
    EXPECT_EQ(maskX(piece, cHudWorkCokMain::kMaskTrail), 300.0f - 0.1328125f);

    // A rise ends the fall: the trail follows the bar.
    piece->setVital(400.0f, false);
    step();
    EXPECT_EQ(piece->mVitalShown, 252.0625f);
    EXPECT_EQ(piece->mVitalTrail, 252.0625f);
    EXPECT_EQ(piece->mSubActionHash, calcNameHash("coAnimRecovery"));
}

TEST_F(CokMain, ARecoveryAcceleratesFromTwoAFrameAndTicksEveryOtherFrame) {
    Piece piece = make();
    piece->setVital(300.0f, true);
    EXPECT_EQ(piece->mSubActionHash, 0u);
    piece->setVital(672.0f, false);
    std::vector<float> shown;
    std::vector<size_t> tickFrames;
    while (shown.size() < 100 && (shown.empty() || shown.back() != 672.0f)) {
        const size_t before = cues.size();
        step();
        shown.push_back(piece->mVitalShown);
        if (cues.size() > before) tickFrames.push_back(shown.size());
        ASSERT_EQ(piece->mVitalTrail, piece->mVitalShown) << shown.size();
        ASSERT_EQ(maskX(piece, cHudWorkCokMain::kMaskTrail), maskX(piece, cHudWorkCokMain::kMaskVital));
    }
    ASSERT_EQ(shown.size(), 63u);
    EXPECT_EQ((std::vector<float>{shown[0], shown[1], shown[2]}),
              (std::vector<float>{302.0625f, 304.25f, 306.5625f}));
    step(5);
    EXPECT_EQ(countCues(cHudWorkCokMain::kSeRecoveryTick), 32);
    EXPECT_EQ(cues.size(), 32u);
    ASSERT_EQ(tickFrames.size(), 32u);
    EXPECT_EQ((std::vector<size_t>{tickFrames[0], tickFrames[1], tickFrames.back()}),
              (std::vector<size_t>{1, 3, 63}));
}

TEST_F(CokMain, TheFrameIsAtMostSixHundredSeventyTwoAndBarsScaleWithinIt) {
    Piece piece = make();
    piece->setVitalMax(1000.0f);
    piece->setVital(500.0f, true);
    EXPECT_EQ(maskX(piece, cHudWorkCokMain::kMaskFrame), 672.0f);
    EXPECT_EQ(maskX(piece, cHudWorkCokMain::kMaskVital), 336.0f);
    EXPECT_EQ(maskX(piece, cHudWorkCokMain::kMaskTrail), 336.0f);

    // A maximum below the vital pulls every value down to it at once.
    piece->setVital(200.0f, false);
    piece->setVitalMax(150.0f);
    EXPECT_EQ((std::vector<float>{piece->mVitalTarget, piece->mVitalShown, piece->mVitalTrail}),
              (std::vector<float>{150.0f, 150.0f, 150.0f}));
    EXPECT_EQ(maskX(piece, cHudWorkCokMain::kMaskFrame), 150.0f);
    EXPECT_EQ(maskX(piece, cHudWorkCokMain::kMaskTrail), 150.0f);
    step(60);
    EXPECT_EQ(piece->mVitalTrail, 150.0f) << "the damage's fall was ended";

    // Without a maximum the masks stand at 0 rather than at 0 / 0.
    piece->setVitalMax(0.0f);
    for (const uint32_t mask :
         {cHudWorkCokMain::kMaskVital, cHudWorkCokMain::kMaskTrail, cHudWorkCokMain::kMaskFrame})
        EXPECT_EQ(maskX(piece, mask), 0.0f) << mask;
    piece->setVital(10.0f, false);
    EXPECT_EQ(piece->mVitalTarget, 0.0f) << "clamped to the maximum: unchanged";
}

TEST_F(CokMain, TheEnergyMaskScalesTheBarAndDimsItWhenUnusable) {
    Piece piece = make();
    piece->setExEnergyMax(100.0f);
    struct Row {
        float value;
        float x;
    };
    for (const Row& row : {Row{50.0f, 173.0f}, {150.0f, 346.0f}, {-5.0f, 0.0f}, {25.0f, 86.5f}}) {
        piece->setExEnergy(row.value);
        EXPECT_EQ(maskX(piece, cHudWorkCokMain::kMaskEnergy), row.x) << row.value;
    }
    piece->setExEnergyMax(0.0f);
    EXPECT_EQ(maskX(piece, cHudWorkCokMain::kMaskEnergy), 86.5f) << "redrawn only with the next value";
    piece->setExEnergy(50.0f);
    EXPECT_EQ(maskX(piece, cHudWorkCokMain::kMaskEnergy), 0.0f);

    QorObjSeq* energy = piece->mNodes[cHudWorkCokMain::kEntryEnergy].get();
    piece->setExEnergyUsable(false);
    EXPECT_EQ((std::vector<float>{energy->mModColor.r, energy->mModColor.g, energy->mModColor.b,
                                  energy->mModColor.a}),
              (std::vector<float>{0.5f, 0.5f, 0.5f, 1.0f}));
    piece->setExEnergyUsable(true);
    EXPECT_EQ(energy->mModColor.r, 1.0f);
}

TEST_F(CokMain, TheSkillGaugeHoldsAChargeFrameOrShowsItFull) {
    Piece piece = make();
    QorObjSeq* skill = piece->mNodes[cHudWorkCokMain::kEntrySkill].get();
    piece->setSkillGauge(0.999f, false);
    step(5);
    EXPECT_EQ(skill->getSequenceId(), hashOf("スキル_チャージ"));
    EXPECT_EQ(skill->mSpeed, 0.0f);
    EXPECT_EQ(skill->getPlayer()->mTime, 6.0f);
    EXPECT_EQ(sprite(skill, "Root")->mShaderSet.get(), interfaceSet(hashOf("ObjInterface")));

    piece->setSkillGauge(1.0f, true);
    EXPECT_EQ(skill->getSequenceId(), hashOf("スキル_MAX"));
    EXPECT_EQ(skill->mSpeed, 1.0f);
    piece->setSkillGauge(-3.0f, true);
    EXPECT_EQ(skill->getPlayer()->mTime, 0.0f);
    EXPECT_TRUE(cues.empty()) << "immediate changes play nothing";

    // Filling up while playing: the sound once, the charge's end, then MAX.
    piece->setSkillGauge(2.0f, false);
    EXPECT_EQ(cues, (std::vector<uint64_t>{cHudWorkCokMain::kSeSkillFull}));
    step();
    EXPECT_EQ(skill->getSequenceId(), hashOf("スキル_チャージ完了"));
    EXPECT_EQ(skill->mSpeed, 1.0f);
    step(10);
    EXPECT_EQ(skill->getSequenceId(), hashOf("スキル_MAX"));
    piece->setSkillGauge(1.0f, false);
    piece->setSkillGauge(0.5f, false);
    piece->setSkillGauge(1.0f, false);
    EXPECT_EQ(countCues(cHudWorkCokMain::kSeSkillFull), 2) << "again only after a drop below 1";
}

TEST_F(CokMain, AWeaponChangeShowsTheNameItsNeighboursAndSpeaksInTheLanguagesColumn) {
    Piece piece = make();
    piece->setExWeapon(0, true);
    EXPECT_EQ(playing(piece, cHudWorkCokMain::kEntryWeapon), hashOf("アンカーネクサス"));
    EXPECT_EQ(playing(piece, cHudWorkCokMain::kEntryWeaponLeft), hashOf("タイムフリーザー_小"));
    EXPECT_EQ(playing(piece, cHudWorkCokMain::kEntryWeaponRight), hashOf("タイムフリーザー_小"));
    ASSERT_EQ(cues.size(), 2u);
    EXPECT_EQ(cues[0], cHudWorkCokMain::kSeWeaponChange);
    EXPECT_EQ(voiceNumbers(), (std::vector<uint32_t>{511})) << "English speaks column A";

    suffix->setLanguage(0);
    piece->setExWeapon(3, true);
    EXPECT_EQ(voiceNumbers(), (std::vector<uint32_t>{511, 518})) << "Japanese speaks column B";

    // Neighbours are the nearest obtained weapons either way, wrapping round.
    setObtained(0b100101);
    struct Row {
        int32_t index;
        const char* left;
        const char* right;
    };
    for (const Row& row : {Row{2, "アンカーネクサス_小", "ラピッドリッパー_小"},
                           Row{5, "メギドバースト_小", "アンカーネクサス_小"}}) {
        piece->setExWeapon(row.index, false);
        EXPECT_EQ(playing(piece, cHudWorkCokMain::kEntryWeaponLeft), hashOf(row.left)) << row.index;
        EXPECT_EQ(playing(piece, cHudWorkCokMain::kEntryWeaponRight), hashOf(row.right)) << row.index;
    }
    EXPECT_EQ(cues.size(), 4u) << "without the voice nothing plays";
}

TEST_F(CokMain, IndicesOutsideTheTableChangeNothingAndMinusOneShowsNothingNew) {
    Piece piece = make();
    piece->setExWeapon(3, false);
    for (const int32_t index : {7, -2, 100}) {
        piece->setExWeapon(index, true);
        EXPECT_EQ(piece->mExWeapon, 3) << index;
    }
    piece->setExWeapon(-1, true);
    EXPECT_EQ(piece->mExWeapon, -1);
    EXPECT_EQ(playing(piece, cHudWorkCokMain::kEntryWeapon), hashOf("タイムフリーザー"));
    EXPECT_TRUE(cues.empty());
}

TEST_F(CokMain, ASecondChangeFadesTheFirstVoiceOut) {
    QorSSoundEng::create();
    {
        Piece piece = make();
        piece->setExWeapon(0, true);
        const cWork::PlayerHandle first = piece->mVoice;
        ASSERT_FALSE(first.isNull());
        piece->setExWeapon(3, true);
        EXPECT_NE(piece->mVoice.get(), first.get());
        EXPECT_TRUE(first->getFlags() & QorSSoundEng::QorPlayer::kStopping);
        first->update();
        EXPECT_FLOAT_EQ(first->getFadeGain(), 1.0f - 1.0f / 6.0f) << "a fade of six frames";
        piece->detach(false);
    }
    QorSSoundEng::destroy();
}

TEST_F(CokMain, TheLayoutSlidesInAndOutAtTheChosenSpeed) {
    Piece piece = addTopLevel(new cHudWorkCokMain);
    const auto y = [&] { return piece->mLayout->mLocalMatrix.getPosition().y; };
    piece->setShown(1, 0);
    step(23);
    EXPECT_EQ(y(), 8.0f);
    step();
    EXPECT_EQ(y(), 0.0f);
    piece->setShown(0, 1);
    step(15);
    EXPECT_EQ(y(), 180.0f);
    step(2);
    EXPECT_EQ(y(), 192.0f);
    piece->setShown(1, 2);
    step(3);
    EXPECT_EQ(y(), 190.5f);
    piece->setShown(1, 3);
    step(2, 0.5f);
    EXPECT_EQ(y(), 189.5f) << "a frame's worth of time at half speed";
}

using CokMainWithoutLayout = HudFixture;

TEST_F(CokMainWithoutLayout, ThePieceRunsWithNothingToShow) {
    Piece piece = addTopLevel(new cHudWorkCokMain);
    for (const QorObjSeq::SPtr& entry : piece->mNodes) EXPECT_FALSE(entry);
    piece->setShown(1, 0);
    piece->setVital(100.0f, false);
    piece->setExEnergyMax(10.0f);
    piece->setExEnergy(5.0f);
    piece->setExEnergyUsable(false);
    piece->setExWeapon(2, true);
    piece->setScore(77, false);
    piece->setSkillGauge(0.5f, false);
    piece->setSkillGauge(1.0f, false);
    step(60);
    EXPECT_EQ(piece->mScoreShown, 77u);
    EXPECT_EQ(piece->mLayout->mLocalMatrix.getPosition().y, 0.0f);
    EXPECT_EQ(piece->mMasks[cHudWorkCokMain::kMaskEnergy]->mLocalMatrix.getPosition().x, 173.0f);
}

} // namespace
