#pragma once
// The result screen of a cleared stage or boss fight. It counts the score
// and the clear time up, stamps the time bonus and counts it into the score,
// then turns over to the rank card (stage name, rank, total, time, BEST marks
// of new records, hard-mode mark) and waits for Decide or Cancel. It works
// nothing out itself: rank, bonus and record flags come in with the values.
//
//     cHudWorkResult::appendCommonResIds(ids);          // preload, then:
//     cHudWorkResult::appendResIds(ids, kind, rank);
//     card = new cHudWorkResult;
//     card->attachToUiRoot(18);
//     card->setup(values);
//     card->startActionMain();
//     while (card->isActionBusy()) CO_SLEEP(0);
//     ...
//     card->stopJingle();                              // when the scene leaves
//
// A non-zero first creation value is the card-only mode of the ranking
// board: no count-up, the card with its rank at once, and Decide or Cancel
// sounding their menu cues.
//
// A node's picture here is the sequence hung on the node: showing, hiding,
// playing a digit on or giving a draw priority to a node acts on that
// sequence, and a node without one is skipped.

#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorString.h"
#include "engine/objseq/QorObjSeq.h"
#include "game/hud/cHudWork.h"

#include <array>
#include <cstdint>
#include <vector>

class cTaskTextSprite;

class cHudWorkResult : public cHudWork {
    WORK_DECLARE_DTI(cHudWorkResult)

    using SPtr = QorTSharedPointer<cHudWorkResult>;

    struct ResultValues {
        // Stage kind 0 to 28.
        int32_t kind = 0;
        // Before the time bonus.
        int32_t score = 0;
        // Total minus score; negative with the 0.5 multiplier.
        int32_t bonus = 0;
        // 0 C, 1 B, 2 A, 3 S, 4 X; 5 the ranking board's time entry.
        int32_t rank = 0;
        bool newBestScore = false;
        // In 1/120 s.
        uint64_t playTime = 0;
        // 1 multiplier 0.5, 2 1.0, 3 1.5; 0 none.
        int32_t bonusGrade = 0;
        bool newBestTime = false;
    };

    static constexpr uint32_t kCommonResource = 0x90771BE8u;
    // By rank 0 to 5.
    static constexpr std::array<uint32_t, 6> kRankCards = {0x03F44EAEu, 0x2228B27Cu, 0x405D164Au,
                                                           0x5E917A18u, 0x7CC5DDE6u, 0xE5BFEAE0u};
    static constexpr int32_t kRankX = 4;
    static constexpr int32_t kLayoutPriority = 231, kCardTextPriority = 232, kMarkPriority = 232,
                             kPicturePriority = 230, kCardPriority = 229, kBackdropPriority = 229,
                             kCardNodePriority = 230, kLogoPriority = 233, kAssistPriority = 231;
    static constexpr float kCountFrames = 90.0f, kRestFrames = 30.0f, kSkippedRestFrames = 15.0f;
    static constexpr float kStampSkipTime = 35.0f, kStampSecondCueDelay = 34.0f;
    static constexpr float kMoveFrames = 54.0f, kMoveSecondCueDelay = 44.0f;
    static constexpr float kCardOnlyFrames = 20.0f, kCardFrames = 12.0f;
    static constexpr float kRevealFrames = 6.0f, kRevealRestFrames = 41.0f;
    static constexpr float kJingleFade = 30.0f, kLoopFade = 3.0f;
    static constexpr float kAssistAngle = 0.20071286f, kAssistPos[2] = {920.0f, -356.0f};
    static constexpr uint64_t kCountLoopCue = 0x80000B3CE1F0ull, kCountEndCue = 0x8000246FD60Aull,
                              kStampCue = 0x80004E73AF6Bull, kStampSecondCue = 0x8000E3B71C8Dull,
                              kMoveCue = 0x80002A7E531Bull, kMoveSecondCue = 0x800060CFA18Bull,
                              kMoveRankXCue = 0x8000F3D24308ull, kJingleRankX = 0x8000FEF1E23Dull,
                              kRevealRankXCue = 0x800076A340A7ull, kRevealCue = 0x8000103D5DC8ull,
                              kBestCue = 0x8000FE2928BCull, kDecideCue = 0x80004C1762A8ull,
                              kCancelCue = 0x800059E98716ull;

    cHudWorkResult();
    // A non-zero `cardOnly` shows the card alone.
    cHudWorkResult(int32_t cardOnly, int32_t b, int32_t c, int32_t d);
    ~cHudWorkResult() override;

    // The language resource of the current language, then the common one.
    static void appendCommonResIds(std::vector<uint32_t>& ids);
    // The character picture of the kind and the card of the rank.
    static void appendResIds(std::vector<uint32_t>& ids, int32_t kind, int32_t rank);
    // The stage-name picture of kinds 24 to 28 in the current language.
    static void appendDlcStageNameResId(std::vector<uint32_t>& ids, int32_t kind);
    // The character picture of a stage kind (kinds 4 and 10 by hard game).
    static uint32_t getSequenceId(int32_t kind);
    static uint32_t getLanguageResId();
    static uint32_t getLanguageResId(int32_t language);
    // 0 outside kinds 24 to 28.
    static uint32_t getDlcStageNameResId(int32_t kind, int32_t language);
    // 0 outside ranks 0 to 5.
    static uint32_t getRankCardResId(int32_t rank);
    // Without a save manager, or in slots 10 and up.
    static bool isHardGame();

    // Copies the values and shows the character picture.
    void setup(const ResultValues& values);
    void startActionMain();
    bool isActionBusy() const { return mActionArgs && !mActionArgs->isEnd(); }
    // The rank-X jingle fades out over 30 frames.
    void stopJingle();
    bool isCardOnly() const { return mCreateArg0 != 0; }

    void bindDigitNodes(QorObjSeq* layout);
    // Eight digits, leading zeros hidden; 0 shows one "0".
    void showScore(int64_t value);
    void showTime(uint32_t minutes, uint32_t seconds, uint32_t hundredths);

    CO_FUNC_PROTO(coActionMain, );
    CO_FUNC_PROTO(coActionResult, );
    CO_FUNC_PROTO(coActionMove, );
    CO_FUNC_PROTO(coActionCard, );

    enum Count : uint8_t { kCountScore, kCountTime, kCountBonus };
    // One count-up phase with its sounds and rest.
    CO_FUNC_PROTO(coCount, uint8_t count = kCountScore;);
    CO_FUNC_PROTO(coStamp, );
    // 15 frames after a skip, else 30 that Decide cuts short.
    CO_FUNC_PROTO(coRest, uint8_t skipped = 0;);

    QorTSharedPointer<QorCoArgs> mActionArgs;
    QorObjSeq* mResultLayout = nullptr;
    QorObjSeq* mMoveLayout = nullptr;
    QorObjSeq* mCardFrameLayout = nullptr;
    QorObjSeq* mResultTextLayout = nullptr;
    QorObjSeq* mCardTextLayout = nullptr;
    // Element 0 is the ones digit.
    QorObjSeq::SPtr mScoreDigits[8];
    // "6", "5", "4", "3", "2", "1": hundredths, seconds, minutes, ones first.
    QorObjSeq::SPtr mTimeDigits[6];
    QorObjSeq::SPtr mColons[2];
    QorObjSeq::SPtr mStamp;
    QorObjSeq* mBestScoreMark = nullptr;
    QorObjSeq* mBestTimeMark = nullptr;
    QorObjSeq::SPtr mBestScoreFrame;
    QorObjSeq::SPtr mBestTimeFrame;
    QorObjSeq* mRankCard = nullptr;
    // "ランク", "ランク_ライン", "X用_ランク発光".
    QorObjSeq::SPtr mRankNodes[3];
    QorObjSeq* mRankEffect = nullptr;
    QorObjSeq* mCharaPicture = nullptr;
    QorObjSeq* mShadow = nullptr;
    QorString mSeqName{"main"};
    ResultValues mValues;
    cWork::PlayerHandle mJingle;
    QorObjSeq* mDlcStageName = nullptr;
    cTaskTextSprite* mAssistText = nullptr;

private:
    void build();
    QorObjSeq* createLayer(uint32_t resource, int32_t priority);
    void showCount(uint8_t count, float ratio);
    void showFinalCount(uint8_t count);
    void startLoopCue(cWork::PlayerHandle& loop);
    void playCue(uint64_t cue, float delay = 0.0f);
};
