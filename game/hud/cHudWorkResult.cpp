#include "game/hud/cHudWorkResult.h"

#include "engine/core/QorNameHash.h"
#include "engine/core/QorSharedInstance.h"
#include "engine/sound/QorSSoundEng.h"
#include "game/data/SaveManager.h"
#include "game/frame/cApplication.h"
#include "game/hud/cHudWorkLogo.h"
#include "game/hud/cHudWorkSkillMenuIcon.h"
#include "game/text/SplitPlayTime.h"
#include "game/text/cTaskTextSprite.h"

#include <algorithm>
#include <cmath>
#include <string>

WORK_DEFINE_DTI(cHudWorkResult, cHudWork)

namespace {

struct ResultNames {
    uint32_t resultLayout = calcNameHash("レイアウト_リザルト");
    uint32_t moveLayout = calcNameHash("レイアウト_遷移演出");
    uint32_t cardLayout = calcNameHash("レイアウト_カード");
    uint32_t backdrop = calcNameHash("下地");
    uint32_t shadow = calcNameHash("影");
    uint32_t rankEffect = calcNameHash("ランク演出");
    uint32_t chara = calcNameHash("キャラ");
    uint32_t best = calcNameHash("BEST");
    uint32_t bestScoreFrame = calcNameHash("枠_BEST_スコア");
    uint32_t bestTimeFrame = calcNameHash("枠_BEST_タイム");
    uint32_t hardFrame = calcNameHash("枠_HARDMODE");
    uint32_t hardMark = calcNameHash("HARDMODE");
    uint32_t stamp = calcNameHash("ボーナス_リザルト");
    uint32_t cardBonus = calcNameHash("ボーナス_カード");
    uint32_t stageName = calcNameHash("ステージ名");
    uint32_t dlc = calcNameHash("DLC");
    uint32_t logo = calcNameHash("ロゴ");
    uint32_t rankNodes[3] = {calcNameHash("ランク"), calcNameHash("ランク_ライン"),
                             calcNameHash("X用_ランク発光")};
    uint32_t frame = calcNameHash("枠");
    uint32_t frameLine = calcNameHash("XSA用_枠ライン");
    uint32_t scoreDigits[8];
    // "6" to "1", then the colons.
    uint32_t timeNodes[6] = {calcNameHash("6"), calcNameHash("5"), calcNameHash("4"),
                             calcNameHash("3"), calcNameHash("2"), calcNameHash("1")};
    uint32_t colons[2] = {calcNameHash("コロン1"), calcNameHash("コロン2")};
    uint32_t digits[10];
    uint32_t stampSequences[3] = {calcNameHash("ボーナス0.5_リザルト"), calcNameHash("ボーナス1.0_リザルト"),
                                  calcNameHash("ボーナス1.5_リザルト")};
    uint32_t cardBonusSequences[3] = {calcNameHash("ボーナス0.5_カード"), calcNameHash("ボーナス1.0_カード"),
                                      calcNameHash("ボーナス1.5_カード")};

    ResultNames() {
        for (uint32_t i = 0; i < 8; ++i)
            scoreDigits[i] = calcNameHash((std::to_string(i + 1) + "桁目").c_str());
        for (uint32_t d = 0; d < 10; ++d) digits[d] = calcNameHash(std::to_string(d).c_str());
    }
};
const ResultNames kResultNames;

// The stage-name sequences of kinds 1 to 23.
constexpr const char* kResultStageNames[24] = {
    nullptr,          "ピラー周辺",     "火山ブロック",       "密林ブロック",
    "上層への通路",   "ラボブロック",   "工場ブロック",       "寒冷地ブロック",
    "宇宙ブロック",   "最上階への通路", "最上階エントランス", "天上の楽園",
    "天上の楽園2",    "VSデイサイト",   "VSヴェスパ",         "VSオートクロム",
    "VSブリガド",     "VSヘイル",       "VSスラグ",           "VSイプシロン",
    "VSヴェスクロム", "VSブリガド改",   "VSマザー",           "VSボスラッシュ",
};

// The languages with resources of their own, in the order of the tables'
// columns; the last column is every other language's.
constexpr int32_t kResultLanguages[8] = {0, 2, 3, 4, 5, 6, 10, 11};
constexpr uint32_t kResultLanguageIds[9] = {0x54631E44u, 0x0E32538Du, 0x3FA70A8Fu, 0x29542CE3u, 0xAC6B6B89u,
                                            0xBEF91952u, 0x15D9ADC8u, 0xD25BD8ABu, 0x25C67B33u};
constexpr uint32_t kResultDlcNameIds[5][9] = {
    {0xB23669F9u, 0xE6CD1C58u, 0x341519CAu, 0xBC087A02u, 0xB5892655u, 0x07C5DC09u, 0x2491B81Bu, 0x9E2248AAu,
     0xEE657BA1u},
    {0xCC78284Cu, 0x4447412Du, 0xEA96C99Du, 0x02EFE44Cu, 0xB11CB372u, 0x70A1E8DFu, 0xB5B9B991u, 0x2ACE4D06u,
     0xB7F8367Cu},
    {0x04276554u, 0x70487444u, 0x4733F711u, 0x707F6348u, 0x75B572B5u, 0x3B5B5F10u, 0x315F08F7u, 0xA5F81894u,
     0xDA52B3F7u},
    {0x1EFE2B59u, 0x4CCE68A8u, 0xB452BD34u, 0xB369649Eu, 0x6325C73Eu, 0x59D7DFBFu, 0xA633A674u, 0x19D757B7u,
     0x76A3063Du},
    {0x6F411C18u, 0x3AD7003Bu, 0xAF8716D9u, 0xF2362614u, 0x7CAC8F2Cu, 0x4B5EBD4Au, 0xA466F20Cu, 0xB729F0D7u,
     0x1F2A462Au},
};

size_t resultLanguageColumn(int32_t language) {
    const auto* found = std::find(std::begin(kResultLanguages), std::end(kResultLanguages), language);
    return size_t(found - std::begin(kResultLanguages));
}

bool isDlcKind(int32_t kind) {
    return kind >= 24 && kind <= 28;
}

// The sequence hung on a node of the layout; null without either.
QorObjSeq::SPtr resultNodePicture(QorObjSeq* layout, uint32_t name) {
    QorObjSeq::QorNode* node = layout ? layout->findNode(name) : nullptr;
    return node ? node->mSubSequence : QorObjSeq::SPtr();
}

void showResultPicture(QorObjSeq* picture, bool shown) {
    if (picture) picture->mVisible = shown ? 1 : 0;
}

void setResultNodePriority(QorObjSeq* layout, uint32_t name, int32_t priority) {
    if (QorObjSeq::SPtr picture = resultNodePicture(layout, name)) picture->setDrawPriority(priority);
}

// Starts the sequence on the node's picture; false when nothing plays.
bool playOnResultNode(QorObjSeq* picture, uint32_t sequence, const QorString& name) {
    return picture && picture->playSequence(sequence, name, 0, 0.0f);
}

struct ResultCountLocal : QorTask::QorCoLocal {
    float timer = 0.0f;
    uint8_t skipped = 0;
    cWork::PlayerHandle loop;
};

struct ResultTimerLocal : QorTask::QorCoLocal {
    float timer = 0.0f;
};

struct ResultStampLocal : QorTask::QorCoLocal {
    QorObjSeq::QorPlayer::SPtr player;
    uint8_t skipped = 0;
};

struct ResultCardLocal : QorTask::QorCoLocal {
    cHudWorkLogo::SPtr logo;
};

} // namespace

cHudWorkResult::cHudWorkResult() : cHudWork() {
    build();
}

cHudWorkResult::cHudWorkResult(int32_t cardOnly, int32_t b, int32_t c, int32_t d)
    : cHudWork(cardOnly, b, c, d) {
    build();
}

cHudWorkResult::~cHudWorkResult() {
    QorSharedInstanceLock lock;
    mJingle.reset();
    mActionArgs.reset();
}

uint32_t cHudWorkResult::getLanguageResId(int32_t language) {
    return kResultLanguageIds[resultLanguageColumn(language)];
}

uint32_t cHudWorkResult::getLanguageResId() {
    return getLanguageResId(getCurrentLanguageIndex());
}

uint32_t cHudWorkResult::getDlcStageNameResId(int32_t kind, int32_t language) {
    return isDlcKind(kind) ? kResultDlcNameIds[kind - 24][resultLanguageColumn(language)] : 0;
}

uint32_t cHudWorkResult::getRankCardResId(int32_t rank) {
    return rank >= 0 && size_t(rank) < kRankCards.size() ? kRankCards[size_t(rank)] : 0;
}

bool cHudWorkResult::isHardGame() {
    return Save::cManager::isHardSlot();
}

uint32_t cHudWorkResult::getSequenceId(int32_t kind) {
    constexpr uint32_t kOwn[13] = {0x2CDDE00Cu, 0x2CDDE00Cu, 0xA5AF9820u, 0x647D36CEu, 0xAA791D68u,
                                   0x234AD57Cu, 0xE218742Au, 0x02EBE490u, 0xC1B9833Eu, 0x808721ECu,
                                   0x6946BC16u, 0x441E45E2u, 0x3F54C09Au};
    // The boss fights show the character of their stage.
    constexpr int32_t kBossStage[10] = {2, 3, 5, 6, 7, 8, 4, 9, 11, 12};
    constexpr uint32_t kDlc[5] = {0x14DFC2FDu, 0x5F843563u, 0x04D66E96u, 0xAA28A7C9u, 0xBA31FC30u};
    if (kind >= 13 && kind <= 22) kind = kBossStage[kind - 13];
    if (kind == 4 && isHardGame()) return 0x28145AC4u;
    if (kind == 10 && isHardGame()) return 0xE6E1F972u;
    if (kind >= 0 && kind <= 12) return kOwn[kind];
    if (kind == 23) return 0xFE225F48u;
    if (isDlcKind(kind)) return kDlc[kind - 24];
    return kOwn[0];
}

void cHudWorkResult::appendCommonResIds(std::vector<uint32_t>& ids) {
    ids.push_back(getLanguageResId());
    ids.push_back(kCommonResource);
}

void cHudWorkResult::appendResIds(std::vector<uint32_t>& ids, int32_t kind, int32_t rank) {
    ids.push_back(getSequenceId(kind));
    if (const uint32_t card = getRankCardResId(rank)) ids.push_back(card);
}

void cHudWorkResult::appendDlcStageNameResId(std::vector<uint32_t>& ids, int32_t kind) {
    if (isDlcKind(kind)) ids.push_back(getDlcStageNameResId(kind, getCurrentLanguageIndex()));
}

QorObjSeq* cHudWorkResult::createLayer(uint32_t resource, int32_t priority) {
    QorObjSeq* seq = createObjSeqUi(resource, nullptr);
    if (seq) seq->setDrawPriority(priority);
    return seq;
}

void cHudWorkResult::build() {
    const uint32_t language = getLanguageResId();
    mResultLayout = createLayer(kCommonResource, kLayoutPriority);
    mMoveLayout = createLayer(kCommonResource, kLayoutPriority);
    mCardFrameLayout = createLayer(kCommonResource, kLayoutPriority);
    mResultTextLayout = createLayer(language, kLayoutPriority);
    mCardTextLayout = createLayer(language, kCardTextPriority);
    mResultLayout->playSequence(kResultNames.resultLayout, mSeqName, 0, 0.0f);
    setResultNodePriority(mResultLayout, kResultNames.backdrop, kBackdropPriority);
    mResultTextLayout->playSequence(kResultNames.resultLayout, mSeqName, 0, 0.0f);
    bindDigitNodes(mResultTextLayout);
    mStamp = resultNodePicture(mResultTextLayout, kResultNames.stamp);
    showResultPicture(mStamp.get(), false);
    mBestScoreMark = createLayer(language, kMarkPriority);
    mBestTimeMark = createLayer(language, kMarkPriority);
    mRankEffect = createLayer(kCommonResource, kMarkPriority);
    mShadow = createLayer(kCommonResource, kPicturePriority);
    mShadow->playSequence(kResultNames.shadow, mSeqName, 0, 0.0f);
    mShadow->mVisible = 0;
    if (isCardOnly()) {
        mResultLayout->mVisible = 0;
        mResultTextLayout->mVisible = 0;
    }
    if (isHardGame() && isAssistMode()) {
        QorTSharedPointer<cTaskTextSprite> text(new cTaskTextSprite(1, kAssistPriority, "Title"));
        text->setLabel("SaveAssist", 2, 1);
        text->mParentParams = this;
        text->mLocalMatrix.setRotationZ(kAssistAngle);
        text->mLocalMatrix.translate(kAssistPos[0], kAssistPos[1], 0.0f);
        text->mVisible = 0;
        addChild(text.get());
        mAssistText = text.get();
    }
    finishHudConstruction();
}

void cHudWorkResult::bindDigitNodes(QorObjSeq* layout) {
    for (uint32_t i = 0; i < 8; ++i) {
        mScoreDigits[i] = resultNodePicture(layout, kResultNames.scoreDigits[i]);
        if (i > 0) showResultPicture(mScoreDigits[i].get(), false);
    }
    for (uint32_t i = 0; i < 6; ++i) mTimeDigits[i] = resultNodePicture(layout, kResultNames.timeNodes[i]);
    for (uint32_t i = 0; i < 2; ++i) mColons[i] = resultNodePicture(layout, kResultNames.colons[i]);
}

void cHudWorkResult::showScore(int64_t value) {
    // A negative value has no digits: it shows as 0.
    uint64_t rest = value > 0 ? uint64_t(value) : 0;
    for (uint32_t i = 0; i < 8; ++i) {
        QorObjSeq* digit = mScoreDigits[i].get();
        if (rest != 0)
            showResultPicture(digit, true);
        else if (i > 0)
            showResultPicture(digit, false);
        playOnResultNode(digit, kResultNames.digits[rest % 10], mSeqName);
        rest /= 10;
    }
}

void cHudWorkResult::showTime(uint32_t minutes, uint32_t seconds, uint32_t hundredths) {
    const uint32_t figures[6] = {hundredths % 10,   hundredths / 10 % 10, seconds % 10,
                                 seconds / 10 % 10, minutes % 10,         minutes / 10 % 10};
    for (uint32_t i = 0; i < 6; ++i) {
        showResultPicture(mTimeDigits[i].get(), true);
        playOnResultNode(mTimeDigits[i].get(), kResultNames.digits[figures[i]], mSeqName);
    }
}

void cHudWorkResult::setup(const ResultValues& values) {
    mValues = values;
    mCharaPicture = createLayer(getSequenceId(values.kind), kPicturePriority);
    mCharaPicture->playSequence(kResultNames.chara, mSeqName, 0, 0.0f);
}

void cHudWorkResult::startActionMain() {
    QorTSharedPointer<QorCoArgs> record = HUD_CHANGE_ACTION(coActionMain);
    QorSharedInstanceLock lock;
    mActionArgs = record;
}

void cHudWorkResult::stopJingle() {
    if (mJingle && !(mJingle->getFlags() & QorSSoundEng::QorPlayer::kStopping))
        mJingle->stop(kJingleFade, 0.0f);
}

void cHudWorkResult::playCue(uint64_t cue, float delay) {
    PlayerHandle handle;
    playSe(handle, cue, delay, kGroupAction, true);
    QorSharedInstanceLock lock;
    handle.reset();
}

void cHudWorkResult::startLoopCue(PlayerHandle& loop) {
    PlayerHandle handle;
    playSe(handle, kCountLoopCue, 0.0f, kGroupAction, true);
    QorSharedInstanceLock lock;
    loop = handle;
}

void cHudWorkResult::showCount(uint8_t count, float ratio) {
    if (count == kCountScore) {
        showScore(int64_t(std::trunc(float(mValues.score) * ratio)));
    } else if (count == kCountTime) {
        uint32_t minutes = 0, seconds = 0, hundredths = 0;
        splitPlayTime(mValues.playTime, minutes, seconds, hundredths);
        showTime(uint32_t(std::trunc(float(minutes) * ratio)), uint32_t(std::trunc(float(seconds) * ratio)),
                 uint32_t(std::trunc(float(hundredths) * ratio)));
    } else {
        showScore(int64_t(std::trunc(float(mValues.bonus) * ratio + float(mValues.score))));
    }
}

void cHudWorkResult::showFinalCount(uint8_t count) {
    if (count == kCountScore) {
        showScore(mValues.score);
    } else if (count == kCountTime) {
        showCount(kCountTime, 1.0f);
    } else {
        showScore(int64_t(mValues.score) + mValues.bonus);
    }
}

CO_FUNC(cHudWorkResult, coActionMain) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coActionMain);
    if (!isCardOnly()) {
        CO_CALL(coActionResult);
        CO_CALL(coActionMove);
    }
    CO_CALL(coActionCard);
    CO_END;
}

CO_FUNC(cHudWorkResult, coActionResult) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coActionResult);
    CO_CALL(coCount, {kCountScore});
    CO_CALL(coCount, {kCountTime});
    if (mValues.bonusGrade >= 1 && mValues.bonusGrade <= 3) CO_CALL(coStamp);
    if (mValues.bonus != 0) CO_CALL(coCount, {kCountBonus});
    CO_END;
}

CO_FUNC(cHudWorkResult, coCount) {
    using QorCoLocalImpl = ResultCountLocal;
    CO_BEGIN(coCount);
    // The press that ended the last phase must not skip this one.
    while (isButtonTriggered(Decide)) CO_SLEEP(0);
    if (coArgs.count != kCountScore || mValues.score != 0) {
        startLoopCue(coLocal.loop);
        coLocal.timer = kCountFrames;
        while (coLocal.timer > 0.0f) {
            showCount(coArgs.count, 1.0f - std::clamp(coLocal.timer / kCountFrames, 0.0f, 1.0f));
            coLocal.timer -= getTimeScale();
            if (isButtonTriggered(Decide)) {
                coLocal.skipped = 1;
                break;
            }
            CO_SLEEP(0);
        }
    }
    showFinalCount(coArgs.count);
    if (coLocal.loop) coLocal.loop->stop(kLoopFade, 0.0f);
    playCue(kCountEndCue);
    CO_CALL(coRest, {coLocal.skipped});
    CO_CLEANUP;
    {
        QorSharedInstanceLock lock;
        coLocal.loop.reset();
    }
    CO_END;
}

CO_FUNC(cHudWorkResult, coStamp) {
    using QorCoLocalImpl = ResultStampLocal;
    CO_BEGIN(coStamp);
    while (isButtonTriggered(Decide)) CO_SLEEP(0);
    showResultPicture(mStamp.get(), true);
    if (mStamp)
        coLocal.player =
            mStamp->playSequence(kResultNames.stampSequences[mValues.bonusGrade - 1], mSeqName, 0, 0.0f);
    playCue(kStampCue);
    playCue(kStampSecondCue, kStampSecondCueDelay);
    while (coLocal.player && !coLocal.player->mFinished) {
        if (isButtonTriggered(Decide)) {
            coLocal.player->seek(kStampSkipTime);
            coLocal.skipped = 1;
        }
        CO_SLEEP(0);
    }
    CO_CALL(coRest, {coLocal.skipped});
    CO_END;
}

CO_FUNC(cHudWorkResult, coRest) {
    using QorCoLocalImpl = ResultTimerLocal;
    CO_BEGIN(coRest);
    if (coArgs.skipped) {
        CO_CALL(waitProc, {kSkippedRestFrames});
    } else {
        while (kRestFrames > coLocal.timer && !isButtonTriggered(Decide)) {
            coLocal.timer += getTimeScale();
            CO_SLEEP(0);
        }
    }
    CO_END;
}

CO_FUNC(cHudWorkResult, coActionMove) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coActionMove);
    playCue(kMoveCue);
    playCue(kMoveSecondCue, kMoveSecondCueDelay);
    mResultLayout->mVisible = 0;
    mResultTextLayout->mVisible = 0;
    mMoveLayout->playSequence(kResultNames.moveLayout, mSeqName, 0, 0.0f);
    setResultNodePriority(mMoveLayout, kResultNames.backdrop, kBackdropPriority);
    CO_CALL(waitProc, {kMoveFrames});
    if (mValues.rank == kRankX) playCue(kMoveRankXCue);
    CO_END;
}

CO_FUNC(cHudWorkResult, coActionCard) {
    using QorCoLocalImpl = ResultCardLocal;
    CO_BEGIN(coActionCard);
    if (mValues.rank == kRankX) {
        PlayerHandle jingle;
        playSe(jingle, kJingleRankX, 0.0f, kGroupAction, true);
        QorSharedInstanceLock lock;
        mJingle = jingle;
    }
    // The card of the rank and its rank marks, shown at once only on the card alone.
    if (const uint32_t card = getRankCardResId(mValues.rank)) {
        mRankCard = createLayer(card, kCardPriority);
        mRankCard->playSequence(kResultNames.cardLayout, mSeqName, 0, 0.0f);
    }
    for (uint32_t i = 0; i < 3; ++i) {
        mRankNodes[i] = resultNodePicture(mRankCard, kResultNames.rankNodes[i]);
        showResultPicture(mRankNodes[i].get(), isCardOnly());
    }
    for (const uint32_t name : {kResultNames.frame, kResultNames.frameLine, kResultNames.rankNodes[0],
                                kResultNames.rankNodes[1], kResultNames.rankNodes[2]})
        setResultNodePriority(mRankCard, name, kCardNodePriority);
    coLocal.logo = new cHudWorkLogo(0, kLogoPriority, 0, 0);
    addHudChild(coLocal.logo.get());
    if (QorObjSeq::QorNode* logoNode = mRankCard ? mRankCard->findNode(kResultNames.logo) : nullptr)
        coLocal.logo->mParentParams = logoNode;
    // The card's own layouts in place of the count-up's.
    mResultLayout->mVisible = 0;
    mResultTextLayout->mVisible = 0;
    mCardFrameLayout->playSequence(kResultNames.cardLayout, mSeqName, 0, 0.0f);
    mCardTextLayout->playSequence(kResultNames.cardLayout, mSeqName, 0, 0.0f);
    bindDigitNodes(mCardTextLayout);
    mShadow->mVisible = 1;
    if (mAssistText) mAssistText->mVisible = 1;
    mBestScoreFrame = resultNodePicture(mCardFrameLayout, kResultNames.bestScoreFrame);
    mBestTimeFrame = resultNodePicture(mCardFrameLayout, kResultNames.bestTimeFrame);
    for (const auto& [frame, mark] :
         {std::pair{mBestScoreFrame.get(), mBestScoreMark}, std::pair{mBestTimeFrame.get(), mBestTimeMark}}) {
        showResultPicture(frame, false);
        if (QorObjSeq::QorNode* inner = frame ? frame->findNode(kResultNames.best) : nullptr)
            mark->mParentParams = inner;
    }
    showFinalCount(kCountBonus);
    showFinalCount(kCountTime);
    {
        const QorObjSeq::SPtr bonus = resultNodePicture(mCardTextLayout, kResultNames.cardBonus);
        const bool graded = mValues.bonusGrade >= 1 && mValues.bonusGrade <= 3;
        if (!graded ||
            !playOnResultNode(bonus.get(), kResultNames.cardBonusSequences[mValues.bonusGrade - 1], mSeqName))
            showResultPicture(bonus.get(), false);
    }
    if (!isHardGame()) {
        for (const auto& [layout, name] : {std::pair{mCardFrameLayout, kResultNames.hardFrame},
                                           std::pair{mCardTextLayout, kResultNames.hardMark}})
            if (QorObjSeq::QorNode* node = layout->findNode(name)) {
                node->mFlags &= ~QorObjSeq::QorNode::kActive;
                node->mVisible = 0;
            }
    }
    {
        QorObjSeq::QorNode* nameNode = mCardTextLayout->findNode(kResultNames.stageName);
        const QorObjSeq::SPtr namePicture = nameNode ? nameNode->mSubSequence : QorObjSeq::SPtr();
        const int32_t kind = mValues.kind;
        if (isDlcKind(kind)) {
            showResultPicture(namePicture.get(), false);
            mDlcStageName = createLayer(getDlcStageNameResId(kind, getCurrentLanguageIndex()),
                                        mCardTextLayout->getDrawPriority());
            if (nameNode) mDlcStageName->mParentParams = nameNode;
            mDlcStageName->playSequence(kResultNames.dlc, mSeqName, 0, 0.0f);
        } else {
            const char* sequence = kind >= 0 && kind < 24 ? kResultStageNames[kind] : nullptr;
            if (!sequence || !playOnResultNode(namePicture.get(), calcNameHash(sequence), mSeqName))
                showResultPicture(namePicture.get(), false);
        }
    }
    if (isCardOnly()) CO_CALL(waitProc, {kCardOnlyFrames});
    CO_CALL(waitProc, {kCardFrames});
    if (!isCardOnly()) {
        playCue(mValues.rank == kRankX ? kRevealRankXCue : kRevealCue);
        mRankEffect->playSequence(kResultNames.rankEffect, mSeqName, 0, 0.0f);
        CO_CALL(waitProc, {kRevealFrames});
        for (const QorObjSeq::SPtr& node : mRankNodes) showResultPicture(node.get(), true);
        CO_CALL(waitProc, {kRevealRestFrames});
    }
    {
        bool marked = false;
        if (mValues.newBestScore) {
            mBestScoreMark->playSequence(kResultNames.best, mSeqName, 0, 0.0f);
            playOnResultNode(mBestScoreFrame.get(), kResultNames.bestScoreFrame, mSeqName);
            showResultPicture(mBestScoreFrame.get(), true);
            marked = true;
        }
        if (mValues.newBestTime) {
            mBestTimeMark->playSequence(kResultNames.best, mSeqName, 0, 0.0f);
            playOnResultNode(mBestTimeFrame.get(), kResultNames.bestTimeFrame, mSeqName);
            showResultPicture(mBestTimeFrame.get(), true);
            marked = true;
        }
        if (marked) playCue(kBestCue);
    }
    while (isButtonTriggered(Decide) || isButtonTriggered(Cancel)) CO_SLEEP(0);
    while (true) {
        if (isButtonTriggered(Decide)) {
            if (isCardOnly()) playCue(kDecideCue);
            break;
        }
        if (isButtonTriggered(Cancel)) {
            if (isCardOnly()) playCue(kCancelCue);
            break;
        }
        CO_SLEEP(0);
    }
    CO_CLEANUP;
    {
        QorSharedInstanceLock lock;
        coLocal.logo.reset();
    }
    CO_END;
}
