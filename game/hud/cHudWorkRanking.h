#pragma once
// The base menu's ranking page: for one stage the current slot's ten best
// scores and ten best times beside the masked stage picture and the stage's
// name. A highlight moves over the twenty entries; confirming one that holds
// a record shows that run's result card (cHudWorkResult alone) between the
// overlay's "ベース_イン" and "ベース_アウト". The base menu keeps one board
// and, for each visit of the page:
//
//     ranking->mVisible = 1;
//     ranking->setStage(missionIndex);          // stage of the area-table row
//     ranking->startActionMove();
//     while (ranking->isActionBusy()) CO_SLEEP(0);   // until Cancel
//     ranking->mVisible = 0;
//
// The board's resources (appendResIds) are loaded before it is made; the
// card's are loaded when it is asked for.

#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorString.h"
#include "engine/objseq/QorObjSeq.h"
#include "game/hud/cHudWork.h"
#include "game/hud/cHudWorkResult.h"

#include <cstdint>
#include <string>
#include <vector>

class cTaskTextSprite;

class cHudWorkRanking : public cHudWork {
    WORK_DECLARE_DTI(cHudWorkRanking)

    using SPtr = QorTSharedPointer<cHudWorkRanking>;

    static constexpr uint32_t kLayoutResource = 0x024FC7F4u;
    static constexpr uint32_t kOverlayResource = 0xB88A9D1Cu;
    static constexpr uint32_t kPictureResource = 0xA1F05F50u;
    // Stages 24 to 28.
    static constexpr uint32_t kDlcPictureResources[5] = {0x292309F1u, 0x759FFE8Fu, 0x9BDE78DEu, 0xC21CF32Du,
                                                         0x4F618440u};
    static constexpr int32_t kPriority = 224, kFramePriority = 225, kNamePriority = 226,
                             kOverlayPriority = 240;
    static constexpr int32_t kHeadStyle = 12, kRankStyle = 13, kValueStyle = 14;
    static constexpr uint8_t kMaskReference = 17;
    // The drawing layer of the result card, the board's own.
    static constexpr int32_t kCardLayer = 18;
    // The ranking blocks of a game slot: ten scores, then ten times, 16 bytes each.
    static constexpr uint32_t kEntrySize = 16, kRanks = 10;
    static constexpr uint64_t kNoTime = ~uint64_t(0);
    // The card's first creation value and the rank a time entry shows.
    static constexpr int32_t kScoreCard = 1, kTimeCard = 2, kTimeRank = 5;
    static constexpr uint64_t kCursorCue = 0x80003A38A5D6ull, kDecideCue = 0x80004C1762A8ull,
                              kCancelCue = 0x800059E98716ull, kRefuseCue = 0x80009C020E5Eull,
                              kOverlayCue = 0x800099D03F7Dull;

    // The node sub-sequences, in array order.
    enum Node : uint32_t {
        kBackground,
        kPictureMask,
        kPictureEffect,
        kStageFrame,
        kTable,
        kScoreHead,
        kTimeHead,
        kScoreRows,
        kTimeRows = kScoreRows + kRanks,
        kPicture = kTimeRows + kRanks,
        kOverlay,
        kNodeCount
    };
    enum Column : int32_t { kScoreColumn, kTimeColumn };

    struct Entry {
        uint32_t score = 0;
        uint64_t time = kNoTime;
    };
    struct Row {
        QorObjSeq::SPtr sequence;
        cTaskTextSprite* rank = nullptr;
        cTaskTextSprite* value = nullptr;
    };

    cHudWorkRanking();
    cHudWorkRanking(int32_t a, int32_t b, int32_t c, int32_t d);
    ~cHudWorkRanking() override;

    // Adds the board's and the overlay's resources.
    static void appendResIds(std::vector<uint32_t>& ids);
    // The entry of the stage in the current slot; an empty one when there is
    // no save manager.
    static Entry readEntry(int32_t stage, int32_t column, int32_t row);
    // "02：30：50", or "02:30:50" in traditional Chinese; dashes for no time.
    static std::string formatTime(uint64_t ticks, int32_t language);

    // The stage of the stage-area table's row (0 past the table); the
    // highlight on score rank 1.
    void setStage(int32_t areaIndex);
    void startActionMove();
    bool isActionBusy() const { return mActionArgs && !mActionArgs->isEnd(); }
    int32_t getStage() const { return mStage; }

    void refresh(int32_t stage);
    void showPicture(int32_t stage);
    void selectRow(int32_t column, int32_t row, bool selected);
    // The card's values for the entry: a score entry's rank by the stage's
    // thresholds, a time entry's rank 5, the grade by the stored time.
    cHudWorkResult::ResultValues getResultValues(int32_t column, int32_t row) const;

    CO_FUNC_PROTO(coActionMove, );
    CO_FUNC_PROTO(coActionResult, int32_t column = kScoreColumn; int32_t row = 0;);

    QorTSharedPointer<QorCoArgs> mActionArgs;
    QorObjSeq* mBoard = nullptr;
    QorObjSeq::SPtr mNodes[kNodeCount];
    QorString mSeqName{"main"};
    // "RankingScore", "RankingTime", the stage name.
    cTaskTextSprite* mHeads[3] = {};
    // Score ranks 1 to 10, then time ranks 1 to 10.
    Row mRows[2 * kRanks];
    int32_t mStage = 0;

private:
    void build();
    void showStageName(int32_t stage);
    cTaskTextSprite* addText(int32_t style, int32_t priority, const char* file, QorObjParams* parent);
};
