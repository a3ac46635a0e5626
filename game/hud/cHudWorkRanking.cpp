#include "game/hud/cHudWorkRanking.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorNameHash.h"
#include "engine/core/QorSharedInstance.h"
#include "engine/resource/QorResContainer.h"
#include "engine/resource/QorSFileEng.h"
#include "game/data/MissionRankDB.h"
#include "game/data/SaveManager.h"
#include "game/data/cOZR2Suffix.h"
#include "game/frame/cApplication.h"
#include "game/frame/cRenderingInfo.h"
#include "game/hud/HudInput.h"
#include "game/hud/cHudWorkResult.h"
#include "game/sound/AmbienceTable.h"
#include "game/text/SplitPlayTime.h"
#include "game/text/TextStylePresets.h"
#include "game/text/cTaskTextSprite.h"

#include <cstdio>
#include <string>

WORK_DEFINE_DTI(cHudWorkRanking, cHudWork)

namespace {

struct RankingNames {
    uint32_t layout = calcNameHash("スコアランキング_レイアウト");
    // The board's nodes, in the order of the node array.
    uint32_t boardNodes[5] = {calcNameHash("背景"), calcNameHash("ステージ画像マスク"),
                              calcNameHash("ステージ画像効果"), calcNameHash("ステージ枠"),
                              calcNameHash("スコアランキング")};
    uint32_t heads[2] = {calcNameHash("スコア"), calcNameHash("タイム")};
    uint32_t scoreRows[10];
    uint32_t timeRows[10];
    uint32_t text = calcNameHash("テキスト");
    uint32_t rankText = calcNameHash("テキスト_ランク");
    uint32_t valueText = calcNameHash("テキスト_スコア");
    uint32_t mask = calcNameHash("マスク");
    uint32_t root = calcNameHash("Root");
    uint32_t hardBackground = calcNameHash("背景_ハード");
    uint32_t hardEffect = calcNameHash("ステージ画像効果_ハード");
    uint32_t selected = calcNameHash("_スコア_選択");
    uint32_t unselected = calcNameHash("_スコア_非選択");
    uint32_t overlayIn = calcNameHash("ベース_イン");
    uint32_t overlayOut = calcNameHash("ベース_アウト");
    uint32_t dlc = calcNameHash("DLC");
    uint32_t anotherSt19 = calcNameHash("st19_アナザーzore");

    RankingNames() {
        char name[32];
        for (uint32_t i = 0; i < 10; ++i) {
            std::snprintf(name, sizeof name, "スコア%02u", i + 1);
            scoreRows[i] = calcNameHash(name);
            std::snprintf(name, sizeof name, "タイム%02u", i + 1);
            timeRows[i] = calcNameHash(name);
        }
    }
};
const RankingNames kRankingNames;

constexpr QorColor kRankingBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr QorColor kRankingWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr int32_t kRankingTraditionalChinese = 10;
// Stages 24 to 29 name themselves from their own text files.
constexpr const char* kRankingDlcTextFiles[6] = {"DLC1_2", "DLC3", "DLC4", "DLC5", "DLC2", "DLC6"};

bool isRankingDlcPicture(int32_t stage) {
    return stage >= 24 && stage <= 28;
}

// The stage picture of stages 1 to 29: "st01" to "st23", then "st23" again.
uint32_t rankingPictureName(int32_t stage) {
    char name[16];
    std::snprintf(name, sizeof name, "st%02d", stage < 23 ? stage : 23);
    return calcNameHash(name);
}

QorObjSeq::SPtr rankingSubSequence(QorObjSeq* sequence, uint32_t name) {
    QorObjSeq::QorNode* node = sequence ? sequence->findNode(name) : nullptr;
    return node ? node->mSubSequence : QorObjSeq::SPtr();
}

QorObjParams* rankingNode(QorObjSeq* sequence, uint32_t name) {
    return sequence ? sequence->findNode(name) : nullptr;
}

QorSOSprite* rankingNodeSprite(QorObjSeq* sequence, uint32_t name) {
    QorObjSeq::QorNode* node = sequence ? sequence->findNode(name) : nullptr;
    return node ? node->mSprite.get() : nullptr;
}

void playRankingSequence(QorObjSeq* sequence, uint32_t id, const QorString& name) {
    if (sequence) sequence->playSequence(id, name, 0, 0.0f);
}

struct RankingMoveLocal : QorTask::QorCoLocal {
    int32_t column = cHudWorkRanking::kScoreColumn;
    int32_t row = 0;
    bool held = false;
};

struct RankingResultLocal : QorTask::QorCoLocal {
    QorObjSeq::QorPlayer::SPtr overlay;
    cHudWorkResult::SPtr card;
    QorSFileEng::QorResContainer::SPtr resources;
    QorSFileEng::QorResContainer::SPtr dlcResources;
};

// Loads the ids at once, before anything that draws them is made; the
// container keeps them.
QorSFileEng::QorResContainer::SPtr loadRankingResources(const std::vector<uint32_t>& ids) {
    QorSFileEng::QorResContainer::SPtr container(new QorSFileEng::QorResContainer);
    for (const uint32_t id : ids) container->addKey(id);
    if (QorSFileEng* files = QorSFileEng::getInstance()) {
        files->queueContainer(container.get());
        files->loadQueued(false);
    }
    return container;
}

} // namespace

cHudWorkRanking::cHudWorkRanking() : cHudWork() {
    build();
}

cHudWorkRanking::cHudWorkRanking(int32_t a, int32_t b, int32_t c, int32_t d) : cHudWork(a, b, c, d) {
    build();
}

cHudWorkRanking::~cHudWorkRanking() {
    QorSharedInstanceLock lock;
    mActionArgs.reset();
}

void cHudWorkRanking::appendResIds(std::vector<uint32_t>& ids) {
    ids.push_back(kLayoutResource);
    ids.push_back(kOverlayResource);
}

cTaskTextSprite* cHudWorkRanking::addText(int32_t style, int32_t priority, const char* file,
                                          QorObjParams* parent) {
    QorTSharedPointer<cTaskTextSprite> text(
        new cTaskTextSprite(getTextStylePreset(uint32_t(style)), priority, file, file != nullptr));
    text->mParentParams = parent;
    addChild(text.get());
    return text.get();
}

void cHudWorkRanking::build() {
    mVisible = 0;
    mBoard = createObjSeqUi(kLayoutResource, nullptr);
    mBoard->setDrawPriority(kPriority);
    mBoard->playSequence(kRankingNames.layout, mSeqName, 0, 0.0f);
    for (uint32_t i = 0; i < 5; ++i) mNodes[i] = rankingSubSequence(mBoard, kRankingNames.boardNodes[i]);
    QorObjSeq* table = mNodes[kTable].get();
    mNodes[kScoreHead] = rankingSubSequence(table, kRankingNames.heads[0]);
    mNodes[kTimeHead] = rankingSubSequence(table, kRankingNames.heads[1]);
    for (uint32_t i = 0; i < kRanks; ++i) {
        mNodes[kScoreRows + i] = rankingSubSequence(table, kRankingNames.scoreRows[i]);
        mNodes[kTimeRows + i] = rankingSubSequence(table, kRankingNames.timeRows[i]);
    }
    for (const Node node : {kStageFrame, kPictureEffect})
        if (mNodes[node]) mNodes[node]->setDrawPriority(kFramePriority);
    setStencilWriteSO(kMaskReference, rankingNodeSprite(mNodes[kPictureMask].get(), kRankingNames.mask));

    // The heads, then per rank the score row's texts and the time row's.
    constexpr struct {
        Node node;
        const char* label;
    } kHeads[2] = {{kScoreHead, "RankingScore"}, {kTimeHead, "RankingTime"}};
    for (uint32_t i = 0; i < 2; ++i) {
        mHeads[i] = addText(kHeadStyle, kPriority, "BaseMenu",
                            rankingNode(mNodes[kHeads[i].node].get(), kRankingNames.text));
        mHeads[i]->mLocalMatrix.setTranslation(0.0f, 3.0f, 0.0f);
        mHeads[i]->setLabel(kHeads[i].label, 1, 0);
    }
    mHeads[2] = addText(kHeadStyle, kNamePriority, "BaseMenu",
                        rankingNode(mNodes[kStageFrame].get(), kRankingNames.text));
    mHeads[2]->mLocalMatrix.setTranslation(0.0f, 4.0f, 0.0f);
    mHeads[2]->setLabel("StageNameSt01", 1, 0);
    for (cTaskTextSprite* head : mHeads) head->mModColor = kRankingBlack;
    for (uint32_t rank = 0; rank < kRanks; ++rank)
        for (const uint32_t index : {kScoreRows + rank, kTimeRows + rank}) {
            Row& row = mRows[index - kScoreRows];
            row.sequence = mNodes[index];
            row.rank = addText(kRankStyle, kPriority, nullptr,
                               rankingNode(row.sequence.get(), kRankingNames.rankText));
            row.rank->setText(std::to_string(rank + 1).c_str(), 1, 0);
            row.value = addText(kValueStyle, kPriority, nullptr,
                                rankingNode(row.sequence.get(), kRankingNames.valueText));
            row.value->setText(index < kTimeRows ? "0000000" : "00：00：00", 1, 0);
        }

    mNodes[kOverlay] = createObjSeqUi(kOverlayResource, nullptr);
    mNodes[kOverlay]->setDrawPriority(kOverlayPriority);
    if (Save::cManager::isHardSlot()) {
        playRankingSequence(mNodes[kBackground].get(), kRankingNames.hardBackground, mSeqName);
        playRankingSequence(mNodes[kPictureEffect].get(), kRankingNames.hardEffect, mSeqName);
    }
    finishHudConstruction();
}

cHudWorkRanking::Entry cHudWorkRanking::readEntry(int32_t stage, int32_t column, int32_t row) {
    Save::cManager* save = Save::cManager::getInstance();
    const uint64_t offset = Save::kRankingOffset + uint64_t(Save::kRankingStride) * uint32_t(stage) +
                            kEntrySize * (uint64_t(column == kTimeColumn ? kRanks : 0) + uint32_t(row));
    // A stage beyond the slot's blocks has no records.
    if (!save || stage < 0 || row < 0 || row >= int32_t(kRanks) || offset + kEntrySize > Save::kGameDataSize)
        return {};
    const uint8_t* entry = save->getCurrentGameData() + offset;
    return {loadLE32(entry), loadLE64(entry + 8)};
}

std::string cHudWorkRanking::formatTime(uint64_t ticks, int32_t language) {
    const bool narrow = language == kRankingTraditionalChinese;
    if (ticks == kNoTime) return narrow ? "--:--:--" : "--：--：--";
    uint32_t minutes = 0, seconds = 0, hundredths = 0;
    splitPlayTime(ticks, minutes, seconds, hundredths);
    char text[32];
    std::snprintf(text, sizeof text, narrow ? "%02u:%02u:%02u" : "%02u：%02u：%02u", minutes, seconds,
                  hundredths);
    return text;
}

void cHudWorkRanking::setStage(int32_t areaIndex) {
    const cStageAreaEntry* area = areaIndex >= 0 ? getStageAreaEntry(uint32_t(areaIndex)) : nullptr;
    mStage = area ? area->mission : 0;
    refresh(mStage);
    for (int32_t column : {kScoreColumn, kTimeColumn})
        for (int32_t row = 0; row < int32_t(kRanks); ++row) selectRow(column, row, false);
    selectRow(kScoreColumn, 0, true);
}

void cHudWorkRanking::refresh(int32_t stage) {
    const cOZR2Suffix::SPtr suffix = getCurrentSuffix();
    const int32_t language = suffix ? suffix->getLanguage() : -1;
    for (int32_t rank = 0; rank < int32_t(kRanks); ++rank) {
        const Entry score = readEntry(stage, kScoreColumn, rank);
        const Entry time = readEntry(stage, kTimeColumn, rank);
        mRows[rank].value->setText(score.score ? std::to_string(score.score).c_str() : "-------", 1, 0);
        mRows[kRanks + rank].value->setText(formatTime(time.time, language).c_str(), 1, 0);
    }
    showPicture(stage);
    showStageName(stage);
}

void cHudWorkRanking::showStageName(int32_t stage) {
    cTaskTextSprite* name = mHeads[2];
    if (stage >= 24 && stage <= 29) {
        name->setTextFile(kRankingDlcTextFiles[stage - 24], true);
        name->setLabel("StageName", 1, 0);
        return;
    }
    char label[24];
    std::snprintf(label, sizeof label, "StageNameSt%02d", stage < 23 ? stage : 23);
    name->setTextFile("BaseMenu", true);
    name->setLabel(label, 1, 0);
}

void cHudWorkRanking::showPicture(int32_t stage) {
    if (mNodes[kPicture]) mNodes[kPicture]->mEnded = 1;
    mNodes[kPicture].reset();
    QorObjParams* mask = rankingNode(mNodes[kPictureMask].get(), kRankingNames.mask);
    uint32_t sequence = 0;
    QorObjSeq* picture = nullptr;
    if (isRankingDlcPicture(stage)) {
        picture = createObjSeqUi(kDlcPictureResources[stage - 24], mask);
        sequence = kRankingNames.dlc;
    } else {
        picture = createObjSeqUi(kPictureResource, mask);
        if (stage >= 1 && stage <= 29) sequence = rankingPictureName(stage);
        if (stage == 19 && Save::cManager::isHardSlot()) sequence = kRankingNames.anotherSt19;
    }
    mNodes[kPicture] = picture;
    picture->setDrawPriority(kPriority);
    if (sequence) picture->playSequence(sequence, mSeqName, 0, 0.0f);
    setStencilTestSO(kMaskReference, rankingNodeSprite(picture, kRankingNames.root), true);
}

void cHudWorkRanking::selectRow(int32_t column, int32_t row, bool selected) {
    if (row < 0 || row >= int32_t(kRanks)) return;
    Row& entry = mRows[(column == kTimeColumn ? kRanks : 0) + uint32_t(row)];
    playRankingSequence(entry.sequence.get(), selected ? kRankingNames.selected : kRankingNames.unselected,
                        mSeqName);
    entry.rank->mModColor = selected ? kRankingWhite : kRankingBlack;
    entry.value->mModColor = selected ? kRankingBlack : kRankingWhite;
}

cHudWorkResult::ResultValues cHudWorkRanking::getResultValues(int32_t column, int32_t row) const {
    const Entry entry = readEntry(mStage, column, row);
    const MissionRankDB::RankCriteria criteria =
        MissionRankDB::getRankCriteria(uint32_t(mStage), Save::cManager::isHardSlot());
    cHudWorkResult::ResultValues values;
    values.kind = mStage;
    values.score = int32_t(entry.score);
    values.bonus = 0;
    if (column == kTimeColumn)
        values.rank = kTimeRank;
    else
        values.rank = entry.score >= criteria.mRank4Score   ? 4
                      : entry.score >= criteria.mRank3Score ? 3
                      : entry.score >= criteria.mRank2Score ? 2
                      : entry.score > 0                     ? 1
                                                            : 0;
    values.newBestScore = false;
    values.playTime = entry.time;
    values.bonusGrade = entry.time <= criteria.mTimeA ? 3 : entry.time <= criteria.mTimeB ? 2 : 1;
    values.newBestTime = false;
    return values;
}

void cHudWorkRanking::startActionMove() {
    QorTSharedPointer<QorCoArgs> record = HUD_CHANGE_ACTION(coActionMove);
    QorSharedInstanceLock lock;
    mActionArgs = record;
}

CO_FUNC(cHudWorkRanking, coActionMove) {
    using QorCoLocalImpl = RankingMoveLocal;
    CO_BEGIN(coActionMove);
    while (true) {
        {
            const int32_t horizontal = getMenuKeyDirection(kMenuAxisHorizontal);
            const int32_t vertical = getMenuKeyDirection(kMenuAxisVertical);
            if (horizontal != 0 || vertical != 0) {
                selectRow(coLocal.column, coLocal.row, false);
                coLocal.column = (coLocal.column + horizontal + 2) % 2;
                coLocal.row = (coLocal.row + vertical + int32_t(kRanks)) % int32_t(kRanks);
                selectRow(coLocal.column, coLocal.row, true);
                playMenuCue(kCursorCue);
            }
        }
        if (isButtonTriggered(Decide)) {
            {
                const Entry entry = readEntry(mStage, coLocal.column, coLocal.row);
                coLocal.held = coLocal.column == kScoreColumn ? entry.score > 0 : entry.time != kNoTime;
            }
            playMenuCue(coLocal.held ? kDecideCue : kRefuseCue);
            // Back from the card, the same frame goes on to the cancel test.
            if (coLocal.held) CO_CALL(coActionResult, {coLocal.column, coLocal.row});
        }
        if (isButtonTriggered(Cancel)) {
            playMenuCue(kCancelCue);
            break;
        }
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cHudWorkRanking, coActionResult) {
    using QorCoLocalImpl = RankingResultLocal;
    CO_BEGIN(coActionResult);
    mNodes[kOverlay]->mVisible = 1;
    playMenuCue(kOverlayCue);
    coLocal.overlay = mNodes[kOverlay]->playSequence(kRankingNames.overlayIn, mSeqName, 0, 0.0f);
    while (coLocal.overlay && !coLocal.overlay->mFinished) CO_SLEEP(0);
    {
        const cHudWorkResult::ResultValues values = getResultValues(coArgs.column, coArgs.row);

        std::vector<uint32_t> ids;
        cHudWorkResult::appendResIds(ids, values.kind, values.rank);
        QorSFileEng::QorResContainer::SPtr resources = loadRankingResources(ids);
        QorSFileEng::QorResContainer::SPtr dlcResources;
        if (isRankingDlcPicture(mStage)) {
            std::vector<uint32_t> dlcIds;
            cHudWorkResult::appendDlcStageNameResId(dlcIds, values.kind);
            dlcResources = loadRankingResources(dlcIds);
        }
        cHudWorkResult::SPtr card(
            new cHudWorkResult(coArgs.column == kTimeColumn ? kTimeCard : kScoreCard, 0, 0, 0));
        card->setup(values);
        card->attachToUiRoot(kCardLayer);
        mNodes[kOverlay]->playSequence(kRankingNames.overlayOut, mSeqName, 0, 0.0f);
        card->startActionMain();
        QorSharedInstanceLock lock;
        coLocal.resources = resources;
        coLocal.dlcResources = dlcResources;
        coLocal.card = card;
    }
    while (coLocal.card->isActionBusy()) CO_SLEEP(0);
    coLocal.card->stopJingle();
    playMenuCue(kOverlayCue);
    coLocal.overlay = mNodes[kOverlay]->playSequence(kRankingNames.overlayIn, mSeqName, 0, 0.0f);
    while (coLocal.overlay && !coLocal.overlay->mFinished) CO_SLEEP(0);
    coLocal.card->end();
    {
        QorSharedInstanceLock lock;
        coLocal.card.reset();
    }
    coLocal.overlay = mNodes[kOverlay]->playSequence(kRankingNames.overlayOut, mSeqName, 0, 0.0f);
    while (coLocal.overlay && !coLocal.overlay->mFinished) CO_SLEEP(0);
    mNodes[kOverlay]->mVisible = 0;
    CO_CLEANUP;
    {
        // Ended early, the board takes its card with it.
        if (coLocal.card) coLocal.card->end();
        QorSharedInstanceLock lock;
        coLocal.card.reset();
        coLocal.overlay.reset();
        coLocal.resources.reset();
        coLocal.dlcResources.reset();
    }
    CO_END;
}
