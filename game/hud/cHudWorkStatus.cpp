#include "game/hud/cHudWorkStatus.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"
#include "game/data/LvDB.h"
#include "game/data/SaveManager.h"
#include "game/frame/cApplication.h"
#include "game/frame/sGameManager.h"
#include "game/text/cTaskTextSprite.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <string>

WORK_DEFINE_DTI_EX(cHudWorkStatus, "cHudWorkStatus", &cHudWork::sMyDTI, new cHudWorkStatus(),
                   new cHudWorkStatus(a, b, c, d))

namespace {

struct StatusPageNames {
    uint32_t layout = calcNameHash("レイアウト");
    uint32_t hpGauge = calcNameHash("HP_ゲージ");
    uint32_t spGauge = calcNameHash("SP_ゲージ");
    uint32_t spFull = calcNameHash("SP_ゲージMAX");
    uint32_t expGauge = calcNameHash("EPX_ゲージ");
    uint32_t levelOne = calcNameHash("LV一桁_数字");
    uint32_t levelTens = calcNameHash("LV二桁_数字1");
    uint32_t levelUnits = calcNameHash("LV二桁_数字2");
    uint32_t levelLabel = calcNameHash("LV_言語別");
    uint32_t digits[10];
    StatusPageNames() {
        for (uint32_t d = 0; d < 10; ++d) digits[d] = calcNameHash(("LV_" + std::to_string(d)).c_str());
    }
};
const StatusPageNames kStatusPageNames;

struct StatusPageText {
    const char* node;
    const char* label;
};
constexpr StatusPageText kStatusPageTexts[cHudWorkStatus::kTextCount] = {
    {"テキスト_HP", "StatusHp"},
    {"テキスト_HP数値", nullptr},
    {"テキスト_SP", "StatusSp"},
    {"テキスト_NEXTEXP", "StatusNextExp"},
    {"テキスト_TOTALTIME", "StatusTotalTime"},
    {"テキスト_タイム（中央揃え）", nullptr},
    {"テキスト_MISSIONCLEARD", "StatusMissionCleared"},
    {"テキスト_クリア数（中央揃え）", nullptr},
};
constexpr uint32_t kStatusHpText = 1, kStatusTimeText = 5, kStatusMissionTitle = 6, kStatusMissionText = 7;
constexpr uint8_t kStatusGerman = 4, kStatusSimpleSeparators = 10;

QorObjSeq* statusSubSequence(QorObjSeq* layout, uint32_t node) {
    QorObjSeq::QorNode* found = layout ? layout->findNode(node) : nullptr;
    return found ? found->mSubSequence.get() : nullptr;
}

// A gauge at the rate, the identity when full.
void scaleStatusGauge(QorObjSeq* gauge, float rate) {
    if (!gauge) return;
    if (rate == 1.0f)
        gauge->mLocalMatrix.setIdentity();
    else
        gauge->mLocalMatrix.setScaling(rate, 1.0f, 1.0f);
}

void showStatusDigit(QorObjSeq* seq, bool shown, uint32_t digit, const QorString& name) {
    if (!seq) return;
    seq->mVisible = shown ? 1 : 0;
    if (shown) seq->playSequence(kStatusPageNames.digits[digit % 10], name, 0, 0.0f);
}

// Between 0 and 1 shows as 1; anything else is cut to a whole number.
long statusWholeVital(float value) {
    if (value > 0.0f && value < 1.0f) return 1;
    if (!(value > -2.1e9f && value < 2.1e9f)) return value > 0.0f ? 2147483647L : 0L;
    return long(value);
}

uint8_t* statusSlot() {
    Save::cManager* save = Save::cManager::getInstance();
    return save ? save->getCurrentGameData() : nullptr;
}

const cPlStatusControl* statusControl() {
    sGameManager* game = sGameManager::getInstance();
    return game ? &game->mPlStatusControl : nullptr;
}

} // namespace

cHudWorkStatus::cHudWorkStatus(int32_t a, int32_t b, int32_t c, int32_t d)
    : cHudWork(a, b, c, d, uint32_t(a)) {
    mVisible = 0;
    mLayout = createObjSeqUi(kLayoutResource, this);
    mLayout->setDrawPriority(kLayoutPriority);
    mLayout->playSequence(kStatusPageNames.layout, mSeqName, 0, 0.0f);

    mHpGauge = statusSubSequence(mLayout, kStatusPageNames.hpGauge);
    mSpGauge = statusSubSequence(mLayout, kStatusPageNames.spGauge);
    mSpFull = statusSubSequence(mLayout, kStatusPageNames.spFull);
    mExpGauge = statusSubSequence(mLayout, kStatusPageNames.expGauge);
    mLevelOne = statusSubSequence(mLayout, kStatusPageNames.levelOne);
    mLevelTens = statusSubSequence(mLayout, kStatusPageNames.levelTens);
    mLevelUnits = statusSubSequence(mLayout, kStatusPageNames.levelUnits);
    for (QorObjSeq* digit : {mLevelOne, mLevelTens, mLevelUnits})
        if (digit) {
            digit->setDrawPriority(kDigitPriority);
            digit->mVisible = 0;
        }

    const uint8_t language = getCurrentLanguageIndex();
    mLevelLabel =
        createObjSeqUi(getLevelLabelResource(language), mLayout->findNode(kStatusPageNames.levelLabel));
    mLevelLabel->setDrawPriority(kLayoutPriority);
    mLevelLabel->playSequence(kStatusPageNames.levelLabel, mSeqName, 0, 0.0f);

    for (uint32_t i = 0; i < kTextCount; ++i) {
        QorTSharedPointer<cTaskTextSprite> text(
            new cTaskTextSprite(kTextStyle, kLayoutPriority, "PauseMenu"));
        QorObjParams* node = mLayout->findNode(calcNameHash(kStatusPageTexts[i].node));
        text->mParentParams = node ? node : static_cast<QorObjParams*>(this);
        addChild(text.get());
        if (kStatusPageTexts[i].label) text->setLabel(kStatusPageTexts[i].label, 0, 1);
        mTexts[i] = text.get();
    }
    if (language == kStatusGerman) mTexts[kStatusMissionTitle]->mLocalMatrix.setScaling(0.9f, 0.9f, 1.0f);
    finishHudConstruction();
}

cHudWorkStatus::~cHudWorkStatus() = default;

uint32_t cHudWorkStatus::getLevelLabelResource(uint8_t language) {
    switch (language) {
    case 2:
        return 0x482BC949u;
    case 3:
        return 0xFD143BA3u;
    case 4:
        return 0xA54D1637u;
    case 5:
        return 0x104FEFE5u;
    case 6:
        return 0x14D7C25Eu;
    default:
        return kDefaultLevelLabel;
    }
}

void cHudWorkStatus::appendResIds(std::vector<uint32_t>& ids) {
    ids.push_back(kLayoutResource);
    ids.push_back(getLevelLabelResource(getCurrentLanguageIndex()));
}

void cHudWorkStatus::open() {
    mAction = HUD_CHANGE_ACTION(coActionMove);
}

void cHudWorkStatus::close() {
    mAction = HUD_CHANGE_ACTION(coActionClose);
}

void cHudWorkStatus::refresh() {
    const char* separator = getCurrentLanguageIndex() == kStatusSimpleSeparators ? "/" : "／";
    const uint8_t* slot = statusSlot();
    const uint8_t level = slot ? slot[Save::kLevelOffset] : 1;
    const bool twoDigits = level >= 10;
    showStatusDigit(mLevelOne, !twoDigits, level, mSeqName);
    showStatusDigit(mLevelTens, twoDigits, level / 10u, mSeqName);
    showStatusDigit(mLevelUnits, twoDigits, level % 10u, mSeqName);

    const cPlStatusControl* control = statusControl();
    char text[64];
    std::snprintf(text, sizeof text, "%ld%s%ld", statusWholeVital(control ? control->getVital() : 0.0f),
                  separator, statusWholeVital(control ? control->getVitalMax() : 0.0f));
    mTexts[kStatusHpText]->setText(text, 0, 1);
    scaleStatusGauge(mHpGauge, control ? control->getVitalRate() : 1.0f);

    const float skill = control ? control->getSkillEnergyRate() : 0.0f;
    scaleStatusGauge(mSpGauge, skill);
    if (mSpGauge) mSpGauge->mVisible = skill != 1.0f ? 1 : 0;
    if (mSpFull) mSpFull->mVisible = skill == 1.0f ? 1 : 0;

    float expRate = 1.0f;
    if (level < LvDB::kMaxLevel) {
        const uint32_t exp = slot ? loadLE32(slot + Save::kLevelOffset + 4) : 0;
        const float need = float(LvDB::getNextExp(level));
        expRate = std::clamp(need > 0.0f ? float(exp) / need : 1.0f, 0.0f, 1.0f);
    }
    scaleStatusGauge(mExpGauge, expRate);

    const uint32_t missions = slot ? loadLE32(slot + Save::kClearedMissionsOffset) : 0;
    std::snprintf(text, sizeof text, "%d", std::popcount(missions & 0x7FFFFFFFu));
    mTexts[kStatusMissionText]->setText(text, 1, 1);
}

void cHudWorkStatus::updateTime() {
    const char* separator = getCurrentLanguageIndex() == kStatusSimpleSeparators ? ":" : "：";
    Save::cManager* save = Save::cManager::getInstance();
    const uint64_t time = save ? save->getPlayTime(save->getCurrentSlot()) : 0;
    uint64_t hours = 99, minutes = 59, seconds = 59;
    if (time < kMaxPlayTime) {
        const uint64_t s = time / 120;
        hours = s / 3600;
        minutes = s / 60 % 60;
        seconds = s % 60;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%02d%s%02d%s%02d", int(hours), separator, int(minutes), separator,
                  int(seconds));
    mTexts[kStatusTimeText]->setText(text, 1, 1);
}

CO_FUNC(cHudWorkStatus, main) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(main);
    for (;;) {
        updateTime();
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cHudWorkStatus, coActionMove) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coActionMove);
    if (cHudWorkPauseMenu* menu = mOwner.get()) menu->setHeaderLabel("Status");
    refresh();
    mVisible = 1;
    startCoroutine(&cHudWorkStatus::coAnimFade,
                   new QorCoArgscoAnimFade({kSlideX, 0.0f, 0.0f, 1.0f, kFadeFrames}), kGroupAction);
    for (;;) {
        if (isButtonTriggered(Cancel)) {
            playMenuCue(kCancelCue);
            break;
        }
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cHudWorkStatus, coActionClose) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coActionClose);
    stopCoroutines(kGroupSubAction);
    mSubActionHash = 0;
    CO_CALL(coAnimFade, {0.0f, kSlideX, 1.0f, 0.0f, kFadeFrames});
    mVisible = 0;
    CO_END;
}

CO_FUNC(cHudWorkStatus, coAnimFade) {
    struct QorCoLocalImpl : QorCoLocal {
        float countdown = 0.0f;
    };
    CO_BEGIN(coAnimFade);
    coLocal.countdown = coArgs.frames;
    while (coLocal.countdown > 0.0f) {
        coLocal.countdown -= getTimeScale();
        hudSlideFade(*mLayout, std::clamp(coLocal.countdown / coArgs.frames, 0.0f, 1.0f), coArgs.fromX,
                     coArgs.toX, coArgs.fromAlpha, coArgs.toAlpha);
        CO_SLEEP(0);
    }
    hudSlideFade(*mLayout, 0.0f, coArgs.fromX, coArgs.toX, coArgs.fromAlpha, coArgs.toAlpha);
    CO_END;
}
