#include "game/hud/cHudWorkResult.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/objseq/QorObjSeq.h"
#include "engine/platform/Audio.h"
#include "engine/sound/QorSSoundEng.h"
#include "game/hud/cHudWorkLogo.h"
#include "game/text/cTaskTextSprite.h"
#include "tests/game/hud/HudFixture.h"
#include "tools/SoundBankWriter.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr uint8_t kResultDecideKey = 27, kResultCancelKey = 36;
using Result = cHudWorkResult;

struct ResultScreen : HudFixture {
    void SetUp() override {
        HudFixture::SetUp();
        useText();
        addResultScreenResources();
        KeyboardMap& keys = application->getKeyboardMap();
        clearButtonMap(keys.mButtons);
        addButtonCode(keys.mButtons, Decide, kResultDecideKey);
        addButtonCode(keys.mButtons, Cancel, kResultCancelKey);
    }
    void TearDown() override {
        card.reset();
        HudFixture::TearDown();
    }

    void make(const Result::ResultValues& values, int32_t cardOnly = 0) {
        card = new Result(cardOnly, 0, 0, 0);
        card->attachToUiRoot(18);
        card->setup(values);
        card->startActionMain();
    }
    // One frame; the cues it played go on the timeline with its number.
    void frame() {
        const size_t before = cues.size();
        step();
        ++frameNo;
        for (size_t i = before; i < cues.size(); ++i) timeline.emplace_back(cues[i], frameNo);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) frame();
    }
    void tap(uint8_t key) {
        keyboard().mCurrent[key] = 1;
        frame();
        keyboard().mCurrent[key] = 0;
    }
    // Frames until the cue plays (its frame number), or -1 past the limit.
    int runToCue(uint64_t cue, int limit = 1000) {
        const size_t seen = timeline.size();
        for (int i = 0; i < limit; ++i) {
            frame();
            for (size_t j = seen; j < timeline.size(); ++j)
                if (timeline[j].first == cue) return timeline[j].second;
        }
        return -1;
    }
    // The frames of every play of the cue.
    std::vector<int> framesOf(uint64_t cue) const {
        std::vector<int> found;
        for (const auto& [played, at] : timeline)
            if (played == cue) found.push_back(at);
        return found;
    }
    // The shown score: the visible digits' sequences, highest first.
    std::string score() const {
        std::string shown;
        for (int i = 7; i >= 0; --i) {
            const QorObjSeq* digit = card->mScoreDigits[i].get();
            if (!digit || !digit->mVisible) continue;
            for (uint32_t d = 0; d < 10; ++d)
                if (digit->getSequenceId() == calcNameHash(std::to_string(d).c_str())) shown += char('0' + d);
        }
        return shown;
    }
    // "mmsshh" from the time digits.
    std::string time() const {
        std::string shown;
        for (int i = 5; i >= 0; --i)
            for (uint32_t d = 0; d < 10; ++d)
                if (card->mTimeDigits[i]->getSequenceId() == calcNameHash(std::to_string(d).c_str()))
                    shown += char('0' + d);
        return shown;
    }
    static bool shown(const QorObjSeq::SPtr& picture) { return picture && picture->mVisible; }
    void setSlot(uint32_t slot, bool assist) {
        save->setCurrentSlot(slot);
        save->getCurrentGameData()[Save::kSlotSwitchOffset] = assist ? 1u << 3 : 0;
    }

    Result::SPtr card;
    int frameNo = 0;
    std::vector<std::pair<uint64_t, int>> timeline;
};

TEST(ResultLookups, TablesByLanguageKindAndRank) {
    for (const auto& [language, id] : {std::pair{0, 0x54631E44u},
                                       {10, 0x15D9ADC8u},
                                       {1, 0x25C67B33u},
                                       {7, 0x25C67B33u},
                                       {2, 0x0E32538Du},
                                       {11, 0xD25BD8ABu},
                                       {12, 0x25C67B33u}})
        EXPECT_EQ(Result::getLanguageResId(language), id) << language;
    for (const auto& [rank, id] :
         {std::pair{0, 0x03F44EAEu}, {4, 0x7CC5DDE6u}, {5, 0xE5BFEAE0u}, {6, 0u}, {-1, 0u}})
        EXPECT_EQ(Result::getRankCardResId(rank), id) << rank;
    EXPECT_EQ(Result::getDlcStageNameResId(24, 0), 0xB23669F9u);
    EXPECT_EQ(Result::getDlcStageNameResId(24, 1), 0xEE657BA1u) << "the default column";
    EXPECT_EQ(Result::getDlcStageNameResId(23, 0), 0u);
    EXPECT_EQ(Result::getDlcStageNameResId(29, 0), 0u);
}

TEST_F(ResultScreen, CharacterPicturesFollowKindAndHardGame) {
    setSlot(0, false);
    for (const auto& [kind, id] : {std::pair{0, 0x2CDDE00Cu},
                                   {1, 0x2CDDE00Cu},
                                   {2, 0xA5AF9820u},
                                   {4, 0xAA791D68u},
                                   {10, 0x6946BC16u},
                                   {13, 0xA5AF9820u},
                                   {19, 0xAA791D68u},
                                   {22, 0x3F54C09Au},
                                   {23, 0xFE225F48u},
                                   {24, 0x14DFC2FDu},
                                   {28, 0xBA31FC30u},
                                   {29, 0x2CDDE00Cu}})
        EXPECT_EQ(Result::getSequenceId(kind), id) << kind;
    setSlot(10, false);
    EXPECT_EQ(Result::getSequenceId(4), 0x28145AC4u);
    EXPECT_EQ(Result::getSequenceId(19), 0x28145AC4u);
    EXPECT_EQ(Result::getSequenceId(10), 0xE6E1F972u);
    // The preload lists, in English.
    std::vector<uint32_t> ids;
    Result::appendCommonResIds(ids);
    Result::appendResIds(ids, 5, 5);
    Result::appendDlcStageNameResId(ids, 23);
    Result::appendDlcStageNameResId(ids, 24);
    EXPECT_EQ(ids, (std::vector<uint32_t>{0x25C67B33u, 0x90771BE8u, 0x234AD57Cu, 0xE5BFEAE0u, 0xEE657BA1u}));
}

TEST_F(ResultScreen, TheScoreHidesLeadingZerosAndTheTimeShowsSixFigures) {
    make({.kind = 1});
    for (const auto& [value, text] :
         {std::pair{int64_t(1203), "1203"}, {12345678, "12345678"}, {0, "0"}, {5, "5"}, {-7, "0"}}) {
        card->showScore(value);
        EXPECT_EQ(score(), text) << value;
    }
    card->showTime(2, 30, 50);
    EXPECT_EQ(time(), "023050");
    EXPECT_TRUE(std::all_of(std::begin(card->mTimeDigits), std::end(card->mTimeDigits), shown));
}

TEST_F(ResultScreen, WithoutPressesEachCountRunsNinetyFramesAndRestsThirty) {
    make({.kind = 1, .score = 9000, .bonus = 4500, .rank = 2, .playTime = 18061, .bonusGrade = 3});
    frame();
    EXPECT_EQ(score(), "0") << "the count starts at 0";
    frames(44);
    EXPECT_EQ(score(), std::to_string(int(std::trunc(9000.0f * (1.0f - 46.0f / 90.0f)))));
    const int scoreEnd = runToCue(Result::kCountEndCue);
    EXPECT_EQ(score(), "9000");
    const int timeEnd = runToCue(Result::kCountEndCue);
    EXPECT_EQ(time(), "023050");
    const int stamp = runToCue(Result::kStampCue);
    EXPECT_TRUE(shown(card->mStamp));
    EXPECT_EQ(card->mStamp->getSequenceId(), calcNameHash("ボーナス1.5_リザルト"));
    const int bonusStart = runToCue(Result::kCountLoopCue);
    const int bonusEnd = runToCue(Result::kCountEndCue);
    EXPECT_EQ(score(), "13500");
    const int move = runToCue(Result::kMoveCue);
    frames(50);
    EXPECT_EQ(framesOf(Result::kCountLoopCue), (std::vector<int>{1, scoreEnd + 30, bonusStart}));
    EXPECT_EQ(scoreEnd, 1 + 90);
    EXPECT_EQ(timeEnd, scoreEnd + 30 + 90);
    EXPECT_EQ(stamp, timeEnd + 30);
    EXPECT_EQ(framesOf(Result::kStampSecondCue), (std::vector<int>{stamp + 34}));
    // The stamp's player reports its end in the step after its last frame.
    EXPECT_EQ(bonusStart, stamp + int(tools::kSampleResultStampFrames) + 1 + 30);
    EXPECT_EQ(bonusEnd, bonusStart + 90);
    EXPECT_EQ(move, bonusEnd + 30);
    EXPECT_EQ(framesOf(Result::kMoveSecondCue), (std::vector<int>{move + 44}));
    EXPECT_FALSE(card->mResultLayout->mVisible);
    EXPECT_EQ(card->mMoveLayout->getSequenceId(), calcNameHash("レイアウト_遷移演出"));
}

TEST_F(ResultScreen, DecideSkipsACountOnlyAfterThePhaseHasBegun) {
    make({.kind = 1, .score = 9000, .playTime = 18061});
    frames(10);
    tap(kResultDecideKey);
    EXPECT_EQ(score(), "9000") << "the count jumps to its value";
    EXPECT_EQ(framesOf(Result::kCountEndCue), (std::vector<int>{11}));
    // A skipped count rests 15 frames, with no Decide cutting that short.
    frames(10);
    tap(kResultDecideKey);
    const int timeStart = runToCue(Result::kCountLoopCue);
    EXPECT_EQ(timeStart, 11 + 15);
    tap(kResultDecideKey);
    EXPECT_EQ(framesOf(Result::kCountEndCue), (std::vector<int>{11, 27})) << "the time count skipped";
    EXPECT_EQ(runToCue(Result::kMoveCue), 27 + 15) << "no stamp and no bonus count";
}

TEST_F(ResultScreen, AHeldDecideDoesNotSkipThePhaseItOpens) {
    make({.kind = 1, .score = 0, .playTime = 600});
    frame();
    EXPECT_EQ(score(), "0");
    EXPECT_TRUE(framesOf(Result::kCountLoopCue).empty()) << "a score of 0 has no count";
    EXPECT_EQ(framesOf(Result::kCountEndCue), (std::vector<int>{1}));
    frames(5);
    // Decide cuts the rest short; still triggered as the time count begins,
    // it does not skip that count.
    tap(kResultDecideKey);
    const int timeStart = runToCue(Result::kCountLoopCue);
    EXPECT_EQ(timeStart, 8) << "begun in the frame after the press";
    EXPECT_EQ(runToCue(Result::kCountEndCue), timeStart + 90);
}

TEST_F(ResultScreen, AHalfGradeCountsDownToTheTotalAndNoBonusNoCount) {
    make({.kind = 1, .score = 8000, .bonus = -4000, .rank = 1, .playTime = 120, .bonusGrade = 1});
    runToCue(Result::kStampCue);
    EXPECT_EQ(card->mStamp->getSequenceId(), calcNameHash("ボーナス0.5_リザルト"));
    runToCue(Result::kCountLoopCue);
    std::vector<int> shownValues;
    for (int i = 0; i < 90; ++i) {
        frame();
        shownValues.push_back(std::stoi(score()));
    }
    EXPECT_EQ(shownValues.front(), 7955) << "one frame in";
    EXPECT_TRUE(std::is_sorted(shownValues.rbegin(), shownValues.rend())) << "downwards";
    EXPECT_EQ(shownValues.back(), 4000);

    card->end();
    timeline.clear();
    make({.kind = 1, .score = 8000, .bonus = 0, .rank = 1, .playTime = 120, .bonusGrade = 2});
    const int stamp = runToCue(Result::kStampCue);
    EXPECT_EQ(runToCue(Result::kMoveCue), stamp + int(tools::kSampleResultStampFrames) + 1 + 30);
    EXPECT_EQ(framesOf(Result::kCountLoopCue).size(), 2u);
}

TEST_F(ResultScreen, TheCardShowsRankRecordsNameAndWaits) {
    setSlot(0, false);
    make({.kind = 1,
          .score = 9000,
          .bonus = 4500,
          .rank = 4,
          .newBestScore = true,
          .playTime = 18061,
          .bonusGrade = 3});
    const int move = runToCue(Result::kMoveCue);
    ASSERT_GT(move, 0);
    EXPECT_EQ(runToCue(Result::kMoveRankXCue), move + 54);
    ASSERT_EQ(framesOf(Result::kJingleRankX), framesOf(Result::kMoveRankXCue)) << "the jingle at the card";
    ASSERT_NE(card->mRankCard, nullptr);
    EXPECT_EQ(card->mRankCard->getResourceKey(), 0x7CC5DDE6u);
    EXPECT_EQ(card->mRankCard->getDrawPriority(), Result::kCardPriority);
    for (const QorObjSeq::SPtr& node : card->mRankNodes) {
        ASSERT_TRUE(node);
        EXPECT_FALSE(node->mVisible) << "before the reveal";
        EXPECT_EQ(node->getDrawPriority(), Result::kCardNodePriority);
    }
    // The logo hangs on the card's "ロゴ" node.
    const cHudWorkLogo* logo = nullptr;
    for (const auto& child : card->getChildList())
        if (auto* found = dynamic_cast<const cHudWorkLogo*>(child.get())) logo = found;
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->mParentParams, card->mRankCard->findNode(calcNameHash("ロゴ")));
    EXPECT_EQ(score(), "13500");
    EXPECT_EQ(time(), "023050");
    EXPECT_TRUE(card->mShadow->mVisible);
    EXPECT_EQ(card->mCardTextLayout->findNode(calcNameHash("ステージ名"))->mSubSequence->getSequenceId(),
              calcNameHash("ピラー周辺"));
    EXPECT_EQ(card->mCardTextLayout->findNode(calcNameHash("ボーナス_カード"))->mSubSequence->getSequenceId(),
              calcNameHash("ボーナス1.5_カード"));
    EXPECT_EQ(card->mCardFrameLayout->findNode(calcNameHash("枠_HARDMODE")), nullptr) << "normal game";
    EXPECT_EQ(card->mCardTextLayout->findNode(calcNameHash("HARDMODE")), nullptr);
    EXPECT_EQ(card->mAssistText, nullptr);
    const int reveal = runToCue(Result::kRevealRankXCue);
    EXPECT_EQ(reveal, framesOf(Result::kJingleRankX)[0] + 12);
    EXPECT_EQ(card->mRankEffect->getSequenceId(), calcNameHash("ランク演出"));
    EXPECT_EQ(runToCue(Result::kBestCue), reveal + 6 + 41);
    EXPECT_TRUE(std::all_of(std::begin(card->mRankNodes), std::end(card->mRankNodes), shown));
    EXPECT_TRUE(shown(card->mBestScoreFrame));
    EXPECT_FALSE(shown(card->mBestTimeFrame));
    EXPECT_EQ(card->mBestScoreMark->getSequenceId(), calcNameHash("BEST"));
    EXPECT_EQ(card->mBestScoreMark->mParentParams, card->mBestScoreFrame->findNode(calcNameHash("BEST")));
    frames(30);
    EXPECT_TRUE(card->isActionBusy()) << "waits for the player";
    tap(kResultCancelKey);
    EXPECT_FALSE(card->isActionBusy());
    EXPECT_TRUE(framesOf(Result::kCancelCue).empty()) << "silent outside card-only mode";
    card->stopJingle();
}

TEST_F(ResultScreen, StageNamesByKindHardModeMarkAndAssist) {
    struct Case {
        int32_t kind;
        const char* sequence;
    };
    for (const Case& c : {Case{0, nullptr}, {23, "VSボスラッシュ"}, {29, nullptr}, {24, nullptr}}) {
        SCOPED_TRACE(c.kind);
        make({.kind = c.kind, .rank = 0}, 1);
        frames(3);
        QorObjSeq* name = card->mCardTextLayout->findNode(calcNameHash("ステージ名"))->mSubSequence.get();
        EXPECT_EQ(name->mVisible != 0, c.sequence != nullptr);
        if (c.sequence) {
            EXPECT_EQ(name->getSequenceId(), calcNameHash(c.sequence));
        }
        if (c.kind == 24) {
            ASSERT_NE(card->mDlcStageName, nullptr);
            EXPECT_EQ(card->mDlcStageName->getResourceKey(), 0xEE657BA1u);
            EXPECT_EQ(card->mDlcStageName->mParentParams,
                      card->mCardTextLayout->findNode(calcNameHash("ステージ名")));
            EXPECT_EQ(card->mDlcStageName->getDrawPriority(), Result::kCardTextPriority);
        } else {
            EXPECT_EQ(card->mDlcStageName, nullptr);
        }
        card->end();
    }
    // A hard game with the assist mark: both hard-mode nodes and the mark.
    setSlot(12, true);
    make({.kind = 1}, 1);
    ASSERT_NE(card->mAssistText, nullptr);
    EXPECT_FALSE(card->mAssistText->mVisible) << "until the card";
    EXPECT_STREQ(card->mAssistText->mShownLabel.getText(), "SaveAssist");
    EXPECT_EQ(card->mAssistText->mParentParams, static_cast<QorObjParams*>(card.get()));
    const math::Vector3 at = card->mAssistText->mLocalMatrix.getPosition();
    EXPECT_EQ(at.x, 920.0f);
    EXPECT_EQ(at.y, -356.0f);
    EXPECT_NEAR(
        std::atan2(card->mAssistText->mLocalMatrix.get(0, 1), card->mAssistText->mLocalMatrix.get(0, 0)),
        0.20071286f, 1e-6f);
    frame();
    EXPECT_TRUE(card->mAssistText->mVisible);
    EXPECT_NE(card->mCardFrameLayout->findNode(calcNameHash("枠_HARDMODE")), nullptr);
    EXPECT_NE(card->mCardTextLayout->findNode(calcNameHash("HARDMODE")), nullptr);
    card->end();
    setSlot(12, false);
    make({.kind = 1}, 1);
    EXPECT_EQ(card->mAssistText, nullptr);
}

TEST_F(ResultScreen, TheCardAloneShowsItsRankAtOnceAndTakesDecideOrCancel) {
    for (const auto& [key, cue] :
         {std::pair{kResultDecideKey, Result::kDecideCue}, {kResultCancelKey, Result::kCancelCue}}) {
        timeline.clear();
        frameNo = 0;
        make({.kind = 2, .score = 100, .rank = 5, .playTime = 7200, .newBestTime = true}, 1);
        frame();
        EXPECT_FALSE(card->mResultLayout->mVisible);
        EXPECT_FALSE(card->mResultTextLayout->mVisible);
        EXPECT_EQ(card->mRankCard->getResourceKey(), 0xE5BFEAE0u);
        EXPECT_TRUE(std::all_of(std::begin(card->mRankNodes), std::end(card->mRankNodes), shown));
        EXPECT_EQ(score(), "100");
        EXPECT_EQ(time(), "010000");
        EXPECT_EQ(runToCue(Result::kBestCue), 1 + 20 + 12);
        EXPECT_TRUE(framesOf(Result::kCountLoopCue).empty());
        EXPECT_TRUE(framesOf(Result::kRevealCue).empty());
        EXPECT_TRUE(shown(card->mBestTimeFrame));
        frame();
        tap(key);
        EXPECT_FALSE(card->isActionBusy());
        EXPECT_EQ(framesOf(cue).size(), 1u);
        card->end();
    }
}

TEST_F(ResultScreen, TheLoopStopsWithAFadeOf3AndTheJingleWith30) {
    QorSSoundEng* sound = QorSSoundEng::create();
    ASSERT_NE(sound->getAudioOutput(), nullptr);
    sound->getAudioOutput()->closeDevice();
    // Long tones under the loop's and the jingle's sound ids.
    std::vector<tools::SoundBankEntry> tones(2);
    tones[0].wave.soundId = uint32_t(Result::kCountLoopCue);
    tones[1].wave.soundId = uint32_t(Result::kJingleRankX);
    for (tools::SoundBankEntry& tone : tones) tone.wave.body.assign(480000, 4000);
    const std::string bytes = tools::writeSoundBank(tones);
    QorSharedBuffer::SPtr bank(QorSharedBuffer::createCopy(bytes.data(), uint32_t(bytes.size())));
    ASSERT_TRUE(sound->registerBank(bank.get()));
    const auto loopPlayer = [sound]() -> QorSSoundEng::QorPlayer* {
        for (QorSSoundEng::QorPlayer* player : sound->getPlayers(0))
            if (player->getSoundId() == uint32_t(Result::kCountLoopCue)) return player;
        return nullptr;
    };
    make({.kind = 1, .score = 9000, .rank = 4, .playTime = 120}, 0);
    frames(2);
    ASSERT_NE(loopPlayer(), nullptr);
    EXPECT_FALSE(loopPlayer()->getFlags() & QorSSoundEng::QorPlayer::kStopping) << "loops while counting";
    runToCue(Result::kCountEndCue);
    ASSERT_NE(loopPlayer(), nullptr);
    EXPECT_TRUE(loopPlayer()->getFlags() & QorSSoundEng::QorPlayer::kStopping);
    EXPECT_EQ(loopPlayer()->getFadeOutTime(), Result::kLoopFade);
    runToCue(Result::kJingleRankX);
    ASSERT_TRUE(card->mJingle);
    EXPECT_FALSE(card->mJingle->getFlags() & QorSSoundEng::QorPlayer::kStopping);
    card->stopJingle();
    EXPECT_TRUE(card->mJingle->getFlags() & QorSSoundEng::QorPlayer::kStopping);
    EXPECT_EQ(card->mJingle->getFadeOutTime(), Result::kJingleFade);
    card->end();
    card.reset();
    step();
    QorSSoundEng::destroy();
}

} // namespace
