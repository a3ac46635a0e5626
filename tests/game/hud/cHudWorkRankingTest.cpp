#include "game/hud/cHudWorkRanking.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorSharedInstance.h"
#include "engine/graphics/QorSOSprite.h"
#include "engine/objseq/QorObjSeq.h"
#include "engine/platform/Audio.h"
#include "engine/sound/QorSSoundEng.h"
#include "game/hud/cHudWorkResult.h"
#include "game/sound/AmbienceTable.h"
#include "game/text/cTaskTextSprite.h"
#include "tests/game/hud/HudFixture.h"
#include "tools/SoundBankWriter.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Ranking = cHudWorkRanking;

// Keyboard code of a logical button: one key each.
uint8_t rankingKey(int32_t button) {
    return uint8_t(button + 1);
}

// The first stage-area row of the stage.
int32_t rankingAreaOf(int32_t stage) {
    for (uint32_t i = 0; const cStageAreaEntry* row = getStageAreaEntry(i); ++i)
        if (row->mission == stage) return int32_t(i);
    return -1;
}

struct RankingBoard : HudFixture {
    void SetUp() override {
        HudFixture::SetUp();
        useText();
        addSequenceResource(tools::kSampleRankingLayoutKey, tools::makeSampleRankingLayout());
        addSequenceResource(tools::kSampleRankingOverlayKey, tools::makeSampleRankingOverlay());
        addSequenceResource(tools::kSampleStagePicturesKey, tools::makeSampleStagePictures());
        addResultScreenResources();
        KeyboardMap& keys = application->getKeyboardMap();
        clearButtonMap(keys.mButtons);
        for (int32_t button = 0; button < 52; ++button)
            addButtonCode(keys.mButtons, button, rankingKey(button));
    }
    void TearDown() override {
        board.reset();
        HudFixture::TearDown();
    }

    void make(int32_t stage = 1) {
        if (board) board->end();
        board = new Ranking;
        board->attachToUiRoot(Ranking::kCardLayer);
        board->mVisible = 1;
        board->setStage(rankingAreaOf(stage));
    }
    // Entry `row` of a column of the stage in the slot.
    void store(uint32_t slot, int32_t stage, int32_t column, int32_t row, uint32_t score, uint64_t time) {
        uint8_t* entry = save->getGameData(slot) + Save::kRankingOffset +
                         Save::kRankingStride * uint32_t(stage) + 16 * uint32_t(column * 10 + row);
        storeUnaligned<uint32_t>(entry, score);
        storeUnaligned<uint64_t>(entry + 8, time);
    }
    // Stage 1's two first runs, the other entries empty.
    void storeStageOne(uint32_t slot = 0) {
        for (int32_t column : {0, 1})
            for (int32_t row = 0; row < 10; ++row) store(slot, 1, column, row, 0, Ranking::kNoTime);
        store(slot, 1, 0, 0, 600000, 18061);
        store(slot, 1, 1, 0, 600000, 18061);
    }
    void tap(int32_t button) {
        keyboard().mCurrent[rankingKey(button)] = 1;
        step();
        keyboard().mCurrent[rankingKey(button)] = 0;
    }
    std::string value(int32_t index) const { return board->mRows[index].value->mShownText.getText(); }
    // The rows (0-19) that play the selected sequence.
    std::vector<int32_t> selectedRows() const {
        std::vector<int32_t> found;
        for (int32_t i = 0; i < 20; ++i)
            if (board->mRows[i].sequence->getSequenceId() == calcNameHash("_スコア_選択")) found.push_back(i);
        return found;
    }
    QorObjSeq* node(uint32_t index) const { return board->mNodes[index].get(); }
    size_t count(uint64_t cue) const { return size_t(std::count(cues.begin(), cues.end(), cue)); }
    cHudWorkResult* card() const {
        for (const auto& child : scene->mContext.getTaskRoot(Ranking::kCardLayer)->getChildList())
            if (auto* found = dynamic_cast<cHudWorkResult*>(child.get())) return found;
        return nullptr;
    }
    // Frames until the test holds; the number run, or -1 past the limit.
    template <class Test> int stepUntil(Test test, int limit = 200) {
        for (int i = 1; i <= limit; ++i) {
            step();
            if (test()) return i;
        }
        return -1;
    }

    Ranking::SPtr board;
};

TEST_F(RankingBoard, ShowsTheSlotsRecordsInTheLanguagesTimeFormat) {
    storeStageOne();
    make();
    EXPECT_EQ(value(0), "600000");
    EXPECT_EQ(value(10), "02：30：50");
    EXPECT_EQ(value(1), "-------");
    EXPECT_EQ(value(11), "--：--：--");
    suffix->setLanguage(10);
    board->setStage(rankingAreaOf(1));
    EXPECT_EQ(value(10), "02:30:50");
    EXPECT_EQ(value(11), "--:--:--");
    // A slot index past 19 reads slot 0.
    suffix->setLanguage(1);
    save->setCurrentSlot(25);
    board->setStage(rankingAreaOf(1));
    EXPECT_EQ(value(0), "600000");
    struct Case {
        uint64_t ticks;
        int32_t language;
        const char* text;
    };
    for (const Case& c : {Case{719999, 1, "99：59：99"},
                          {~uint64_t(0) - 1, 1, "99：59：99"},
                          {719998, 10, "99:59:97"},
                          {119, 1, "00：00：98"},
                          {Ranking::kNoTime, 0, "--：--：--"},
                          {Ranking::kNoTime, -1, "--：--：--"}})
        EXPECT_EQ(Ranking::formatTime(c.ticks, c.language), c.text) << c.ticks;
}

TEST_F(RankingBoard, SetStageShowsTheNameAndTheMaskedPictureAndHighlightsScoreRankOne) {
    make();
    const QorObjSeq::SPtr first = board->mNodes[Ranking::kPicture];
    EXPECT_EQ(board->getStage(), 1);
    EXPECT_EQ(std::string(board->mHeads[2]->mShownText.getText()), "Stage 1");
    EXPECT_EQ(std::string(board->mHeads[0]->mShownText.getText()), "SCORE");
    EXPECT_EQ(board->mHeads[0]->mModColor.r, 0.0f) << "heads are black";
    QorObjSeq* picture = node(Ranking::kPicture);
    EXPECT_EQ(picture->getResourceKey(), Ranking::kPictureResource);
    EXPECT_EQ(picture->getSequenceId(), calcNameHash("st01"));
    QorObjSeq::QorNode* mask = node(Ranking::kPictureMask)->findNode(calcNameHash("マスク"));
    ASSERT_TRUE(mask && mask->mSprite);
    EXPECT_EQ(picture->mParentParams, mask);
    const QorSOSprite* root = picture->findNode(calcNameHash("Root"))->mSprite.get();
    EXPECT_EQ(
        std::vector<int32_t>({root->mStencilTest, root->mStencilFunc, root->mStencilRef, root->mStencilMask,
                              root->mStencilFailOp, root->mStencilDepthFailOp, root->mStencilPassOp}),
        std::vector<int32_t>({1, 5, 17, 255, 0, 0, 0}));
    const QorSOSprite* stamp = mask->mSprite.get();
    EXPECT_EQ(std::vector<int32_t>({stamp->mStencilTest, stamp->mStencilFunc, stamp->mStencilRef,
                                    stamp->mStencilMask, stamp->mStencilFailOp, stamp->mStencilDepthFailOp,
                                    stamp->mStencilPassOp}),
              std::vector<int32_t>({1, 0, 17, 255, 2, 0, 0}));
    EXPECT_EQ(selectedRows(), std::vector<int32_t>{0});
    EXPECT_EQ(board->mRows[0].rank->mModColor.r, 1.0f);
    EXPECT_EQ(board->mRows[0].value->mModColor.r, 0.0f);
    EXPECT_EQ(board->mRows[1].rank->mModColor.r, 0.0f);
    EXPECT_EQ(board->mRows[1].value->mModColor.r, 1.0f);
    EXPECT_EQ(node(Ranking::kBackground)->getSequenceId(), calcNameHash("背景")) << "a normal slot";

    struct Case {
        int32_t stage;
        uint32_t slot;
        uint32_t resource;
        const char* sequence;
        const char* file;
        const char* label;
    };
    for (const Case& c :
         {Case{19, 0, Ranking::kPictureResource, "st19", "BaseMenu", "StageNameSt19"},
          {19, 10, Ranking::kPictureResource, "st19_アナザーzore", "BaseMenu", "StageNameSt19"},
          {23, 0, Ranking::kPictureResource, "st23", "BaseMenu", "StageNameSt23"},
          {24, 0, 0x292309F1u, "DLC", "DLC1_2", nullptr},
          {28, 10, 0x4F618440u, "DLC", "DLC2", nullptr}}) {
        SCOPED_TRACE(c.stage);
        save->setCurrentSlot(c.slot);
        board->setStage(rankingAreaOf(c.stage));
        EXPECT_EQ(node(Ranking::kPicture)->getResourceKey(), c.resource);
        EXPECT_EQ(node(Ranking::kPicture)->getSequenceId(), calcNameHash(c.sequence));
        EXPECT_EQ(std::string(board->mHeads[2]->mFileName.getText()), c.file);
        // The sample has no downloadable stages' text files.
        if (c.label) {
            EXPECT_EQ(std::string(board->mHeads[2]->mShownLabel.getText()), c.label);
        }
    }
    EXPECT_TRUE(first->mEnded) << "a replaced picture ends";
    board->showPicture(29);
    EXPECT_EQ(node(Ranking::kPicture)->getSequenceId(), calcNameHash("st23"));

    std::vector<uint32_t> ids;
    Ranking::appendResIds(ids);
    EXPECT_EQ(ids, (std::vector<uint32_t>{0x024FC7F4u, 0xB88A9D1Cu}));
}

TEST_F(RankingBoard, AHardSlotOrNoSaveManagerGivesTheHardBackground) {
    for (const bool withSave : {true, false}) {
        SCOPED_TRACE(withSave);
        if (withSave)
            save->setCurrentSlot(10);
        else
            Save::cManager::destroy();
        board = new Ranking;
        EXPECT_EQ(node(Ranking::kBackground)->getSequenceId(), calcNameHash("背景_ハード"));
        EXPECT_EQ(node(Ranking::kPictureEffect)->getSequenceId(), calcNameHash("ステージ画像効果_ハード"));
        EXPECT_FALSE(board->mVisible) << "hidden until the page opens";
    }
    board.reset();
    save = Save::cManager::create();
}

TEST_F(RankingBoard, TheHighlightWrapsBothWaysWithTheCursorCue) {
    make();
    board->startActionMove();
    step();
    struct Case {
        int32_t button;
        int32_t row;
    };
    for (const Case& c : {Case{MenuLeft, 10}, {MenuUp, 19}, {MenuRight, 9}, {MenuDown, 0}, {MenuRight, 10}}) {
        SCOPED_TRACE(c.button);
        tap(c.button);
        EXPECT_EQ(selectedRows(), std::vector<int32_t>{c.row});
    }
    EXPECT_EQ(count(Ranking::kCursorCue), 5u);
    EXPECT_TRUE(board->isActionBusy());
    tap(Cancel);
    EXPECT_EQ(count(Ranking::kCancelCue), 1u);
    EXPECT_FALSE(board->isActionBusy());
}

TEST_F(RankingBoard, ConfirmingAnEmptyEntryIsRefused) {
    storeStageOne();
    make();
    board->startActionMove();
    step();
    tap(MenuDown);
    tap(Decide);
    EXPECT_EQ(count(Ranking::kRefuseCue), 1u);
    EXPECT_EQ(count(Ranking::kDecideCue), 0u);
    step(20);
    EXPECT_EQ(card(), nullptr);
    EXPECT_TRUE(board->isActionBusy());
}

TEST_F(RankingBoard, AnEntrysCardCarriesItsRankAndTheGradeOfItsTime) {
    struct Case {
        int32_t column;
        uint32_t score;
        uint64_t time;
        int32_t rank;
        int32_t grade;
    };
    // Stage 1: scores 680000, 590000 and 240000; times 3:30 and 6:00.
    for (const Case& c : {Case{0, 600000, 18061, 3, 3},
                          {0, 680000, 25200, 4, 3},
                          {0, 590000, 25201, 3, 2},
                          {0, 240000, 43200, 2, 2},
                          {0, 239999, 43201, 1, 1},
                          {1, 600000, 18061, 5, 3},
                          {1, 1, 43201, 5, 1}}) {
        SCOPED_TRACE(testing::Message() << c.score << " " << c.time);
        store(0, 1, c.column, 0, c.score, c.time);
        make();
        const cHudWorkResult::ResultValues values = board->getResultValues(c.column, 0);
        EXPECT_EQ(values.kind, 1);
        EXPECT_EQ(values.score, int32_t(c.score));
        EXPECT_EQ(values.bonus, 0);
        EXPECT_EQ(values.rank, c.rank);
        EXPECT_EQ(values.playTime, c.time);
        EXPECT_EQ(values.bonusGrade, c.grade);
        EXPECT_FALSE(values.newBestScore || values.newBestTime);
    }
}

TEST_F(RankingBoard, AStoredRunsCardOpensAndClosesBehindTheOverlayWhileTheBoardWaits) {
    storeStageOne();
    make();
    board->startActionMove();
    step();
    tap(MenuLeft);
    cues.clear();
    tap(Decide);
    EXPECT_EQ(cues, (std::vector<uint64_t>{Ranking::kDecideCue, Ranking::kOverlayCue}));
    QorObjSeq* overlay = node(Ranking::kOverlay);
    EXPECT_TRUE(overlay->mVisible);
    EXPECT_EQ(overlay->getSequenceId(), calcNameHash("ベース_イン"));
    EXPECT_EQ(card(), nullptr) << "made once the overlay has closed";
    ASSERT_GT(stepUntil([&] { return card() != nullptr; }), 0);
    cHudWorkResult* shown = card();
    EXPECT_EQ(shown->mCreateArg0, Ranking::kTimeCard);
    EXPECT_EQ(shown->mValues.rank, Ranking::kTimeRank);
    EXPECT_EQ(shown->mValues.playTime, 18061u);
    EXPECT_EQ(overlay->getSequenceId(), calcNameHash("ベース_アウト"));
    // The board takes no input while the card is up.
    tap(MenuDown);
    EXPECT_EQ(selectedRows(), std::vector<int32_t>{10});
    step(40);
    cues.clear();
    tap(Decide);
    EXPECT_FALSE(shown->isActionBusy());
    step();
    EXPECT_EQ(cues, (std::vector<uint64_t>{cHudWorkResult::kDecideCue, Ranking::kOverlayCue}));
    EXPECT_EQ(overlay->getSequenceId(), calcNameHash("ベース_イン"));
    ASSERT_GT(stepUntil([&] { return card() == nullptr; }), 0);
    EXPECT_EQ(overlay->getSequenceId(), calcNameHash("ベース_アウト"));
    ASSERT_GT(stepUntil([&] { return !overlay->mVisible; }), 0);
    EXPECT_TRUE(board->isActionBusy()) << "back on the board";
    tap(MenuDown);
    EXPECT_EQ(selectedRows(), std::vector<int32_t>{11});
    tap(Cancel);
    EXPECT_FALSE(board->isActionBusy());
}

TEST_F(RankingBoard, AfterTheCardItsJingleStopsOverThirtyFrames) {
    QorSSoundEng* sound = QorSSoundEng::create();
    ASSERT_NE(sound->getAudioOutput(), nullptr);
    sound->getAudioOutput()->closeDevice();
    // A long tone under the rank-X jingle's sound id.
    std::vector<tools::SoundBankEntry> tones(1);
    tones[0].wave.soundId = uint32_t(cHudWorkResult::kJingleRankX);
    tones[0].wave.body.assign(480000, 4000);
    const std::string bytes = tools::writeSoundBank(tones);
    QorSharedBuffer::SPtr bank(QorSharedBuffer::createCopy(bytes.data(), uint32_t(bytes.size())));
    ASSERT_TRUE(sound->registerBank(bank.get()));
    storeStageOne();
    store(0, 1, 0, 0, 700000, 18061);
    make();
    board->startActionMove();
    step();
    tap(Decide);
    ASSERT_GT(stepUntil([&] { return card() && card()->mJingle; }), 0);
    cWork::PlayerHandle jingle = card()->mJingle;
    step(40);
    tap(Decide);
    EXPECT_FALSE(jingle->getFlags() & QorSSoundEng::QorPlayer::kStopping) << "the card leaves it playing";
    step();
    EXPECT_TRUE(jingle->getFlags() & QorSSoundEng::QorPlayer::kStopping);
    EXPECT_EQ(jingle->getFadeOutTime(), cHudWorkResult::kJingleFade);
    board->end();
    board.reset();
    step();
    {
        QorSharedInstanceLock lock;
        jingle.reset();
    }
    QorSSoundEng::destroy();
}

} // namespace
