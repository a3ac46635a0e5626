#include "game/hud/cHudWorkCokMain.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorNameHash.h"
#include "engine/core/QorSharedPointer.h"
#include "game/data/SaveManager.h"
#include "game/frame/cRenderingInfo.h"

#include <algorithm>
#include <bit>
#include <string>

WORK_DEFINE_DTI(cHudWorkCokMain, cHudWork)

const cHudWorkCokMain::Weapon cHudWorkCokMain::kWeapons[kWeaponCount] = {
    {"アンカーネクサス", "アンカーネクサス_小", {511, 512}},
    {"スピンチョッパー", "スピンチョッパー_小", {513, 514}},
    {"メギドバースト", "メギドバースト_小", {515, 516}},
    {"タイムフリーザー", "タイムフリーザー_小", {517, 518}},
    {"ガトリングスコール", "ガトリングスコール_小", {519, 520}},
    {"ラピッドリッパー", "ラピッドリッパー_小", {521, 522}},
    {"オプティックラウンド", "オプティックラウンド_小", {523, 524}},
};

namespace {

// The names the piece plays and looks up, hashed once at start-up.
struct Names {
    uint32_t root = calcNameHash("Root");
    uint32_t layout = calcNameHash("レイアウト");
    uint32_t vitalMask = calcNameHash("HPゲージ_マスク");
    uint32_t energyMask = calcNameHash("Wゲージ_マスク");
    uint32_t skillCharge = calcNameHash("スキル_チャージ");
    uint32_t skillCharged = calcNameHash("スキル_チャージ完了");
    uint32_t skillMax = calcNameHash("スキル_MAX");
    uint32_t base = calcNameHash("ベース");
    uint32_t base2 = calcNameHash("ベース2");
    uint32_t score = calcNameHash("スコア");
    uint32_t digits[10];
    uint32_t weapons[cHudWorkCokMain::kWeaponCount];
    uint32_t smallWeapons[cHudWorkCokMain::kWeaponCount];
    uint32_t entries[cHudWorkCokMain::kEntryDigits];

    Names() {
        for (uint32_t d = 0; d < 10; ++d) digits[d] = calcNameHash(("スコア" + std::to_string(d)).c_str());
        for (int32_t i = 0; i < cHudWorkCokMain::kWeaponCount; ++i) {
            weapons[i] = calcNameHash(cHudWorkCokMain::kWeapons[i].name);
            smallWeapons[i] = calcNameHash(cHudWorkCokMain::kWeapons[i].smallName);
        }
        const char* const nodes[] = {"ベース",     "HPゲージ_ダメージ", "HPゲージ",     "Wゲージ", "スキル",
                                     "EXウェポン", "EXウェポン左",      "EXウェポン右", "スコア1", "スコア2"};
        for (uint32_t i = 0; i < cHudWorkCokMain::kEntryDigits; ++i) entries[i] = calcNameHash(nodes[i]);
    }
};
const Names kNames;

// Stencil comparisons and operations of the renderer.
constexpr int32_t kCompareGreater = 3;
constexpr int32_t kCompareEqual = 5;
constexpr int32_t kOpKeep = 0;

struct MaskDesc {
    uint32_t animation;
    uint8_t reference;
};

// Drawn where the stencil compares with the reference; the stencil stays.
void readStencil(QorSOSprite* sprite, int32_t compare, int32_t reference) {
    if (!sprite) return;
    sprite->mStencilTest = 1;
    sprite->mStencilFunc = compare;
    sprite->mStencilRef = reference;
    sprite->mStencilMask = 0xFF;
    sprite->mStencilFailOp = sprite->mStencilDepthFailOp = sprite->mStencilPassOp = kOpKeep;
}

QorSOSprite* nodeSprite(QorObjSeq* sequence, uint32_t name) {
    QorObjSeq::QorNode* node = sequence ? sequence->findNode(name) : nullptr;
    return node ? node->mSprite.get() : nullptr;
}

void clearInheritance(QorObjParams* params) {
    params->mInheritFlags &= uint16_t(
        ~(QorObjParams::kInheritModColor | QorObjParams::kInheritAddColor | QorObjParams::kInheritSpeed));
}

// Column B of the voice table speaks Japanese and the East Asian languages.
bool usesVoiceColumnB() {
    const uint8_t language = getCurrentLanguageIndex();
    return language == 0 || language == 10 || language == 11;
}

uint32_t obtainedExWeapons() {
    const uint8_t* slot = getCurrentSlotData();
    return slot ? loadLE32(slot + Save::kObtainedExWeaponsOffset) : 0;
}

} // namespace

cHudWorkCokMain::cHudWorkCokMain() : cHudWork() {
    build();
}

cHudWorkCokMain::cHudWorkCokMain(int32_t a, int32_t b, int32_t c, int32_t d) : cHudWork(a, b, c, d) {
    build();
}

cHudWorkCokMain::~cHudWorkCokMain() = default;

void cHudWorkCokMain::build() {
    const MaskDesc masks[kMaskCount] = {
        {kNames.vitalMask, 98}, {kNames.vitalMask, 99}, {kNames.vitalMask, 100}, {kNames.energyMask, 97}};
    // The masks go first so that they are drawn before the parts that read them.
    for (uint32_t i = 0; i < kMaskCount; ++i) {
        QorObjSeq* mask =
            createHudLayout(kLayoutResource, nullptr, kHudLayoutPriority, masks[i].animation, mPlayerName);
        applyObjInterfaceShader(mask);
        setStencilWriteSO(masks[i].reference, nodeSprite(mask, kNames.root));
        mMasks[i] = mask;
    }

    mLayout = createHudLayout(kLayoutResource, nullptr, kHudLayoutPriority, kNames.layout, mPlayerName);
    applyObjInterfaceShader(mLayout.get());
    mLayout->mLocalMatrix.setTranslation(0.0f, kHiddenY, 0.0f);

    for (uint32_t i = 0; i < kEntryDigits; ++i) {
        QorObjSeq::QorNode* node = mLayout->findNode(kNames.entries[i]);
        mNodes[i] = node ? node->mSubSequence.get() : nullptr;
        if (!mNodes[i]) continue;
        clearInheritance(mNodes[i].get());
        if (i == kEntrySkill)
            hudNodeInterfaceShader(mNodes[i].get(), kNames.root);
        else
            hudNodeInterfaceShaderAlt(mNodes[i].get(), kNames.root);
    }

    // With a single weapon there is nothing to switch to: no neighbours.
    if (std::popcount(obtainedExWeapons() & 0x7Fu) <= 1) {
        playOn(mNodes[kEntryBase].get(), kNames.base2, true);
        for (const uint32_t i : {kEntryWeaponLeft, kEntryWeaponRight})
            if (mNodes[i]) mNodes[i]->mVisible = 0;
    }

    // The two digits of the layout set the pitch of the five made here.
    mNodes[kEntryDigits] = mNodes[kEntryScore1];
    mNodes[kEntryDigits + 1] = mNodes[kEntryScore2];
    QorObjSeq::QorNode* score = mLayout->findNode(kNames.score);
    QorObjSeq::QorNode* first = mLayout->findNode(kNames.entries[kEntryScore1]);
    QorObjSeq::QorNode* second = mLayout->findNode(kNames.entries[kEntryScore2]);
    if (score && first && second) {
        const math::Vector3 p1 = first->mLocalMatrix.getPosition(), p2 = second->mLocalMatrix.getPosition();
        for (uint32_t j = 2; j < 7; ++j) {
            QorObjSeq* digit = createObjSeqUi(kLayoutResource, score);
            const auto step = float(j);
            digit->mLocalMatrix.setTranslation(p1.x + step * (p2.x - p1.x), p1.y + step * (p2.y - p1.y),
                                               p1.z);
            digit->setDrawPriority(kHudLayoutPriority);
            playOn(digit, kNames.digits[0], true);
            clearInheritance(digit);
            applyObjInterfaceShader(digit);
            mNodes[kEntryDigits + j] = digit;
        }
    }

    // The masks move with the layout.
    for (const QorObjSeq::SPtr& mask : mMasks) mask->mParentParams = mLayout.get();
    readStencil(nodeSprite(mNodes[kEntryVital].get(), kNames.root), kCompareGreater, 98);
    readStencil(nodeSprite(mNodes[kEntryDamage].get(), kNames.root), kCompareEqual, 98);
    readStencil(nodeSprite(mNodes[kEntryBase].get(), kNames.base), kCompareGreater, 100);
    readStencil(nodeSprite(mNodes[kEntryEnergy].get(), kNames.root), kCompareGreater, 97);

    // The controller sets the real values right after.
    setVitalMax(kFrameLimit);
    setVital(kFrameLimit, false);
    finishHudConstruction();
}

QorObjSeq::QorPlayer* cHudWorkCokMain::playOn(QorObjSeq* sequence, uint32_t animation, bool alt) {
    if (!sequence) return nullptr;
    QorObjSeq::QorPlayer* player = sequence->playSequence(animation, mPlayerName, 0, 0.0f);
    if (alt)
        hudNodeInterfaceShaderAlt(sequence, kNames.root);
    else
        hudNodeInterfaceShader(sequence, kNames.root);
    return player;
}

void cHudWorkCokMain::moveMask(uint32_t mask, float x) {
    mMasks[mask]->mLocalMatrix.setTranslation(x, 0.0f, 0.0f);
}

void cHudWorkCokMain::changeSubAction(const char* name, CoFunc coroutine, QorCoArgs* args) {
    stopCoroutines(kGroupSubAction);
    mSubActionHash = calcNameHash(name);
    onChangeSubAction(mSubActionHash, name);
    startCoroutine(coroutine, args, kGroupSubAction);
}

CO_FUNC(cHudWorkCokMain, main) {
    struct QorCoLocalImpl : QorCoLocal {
        float x = 0.0f;
        float y = kHiddenY;
        float z = 0.0f;
    };
    CO_BEGIN(main);
    HUD_CHANGE_ACTION(coActionStay);
    for (;;) {
        {
            const float speed = kSlideSpeeds[std::clamp(mSlideSpeed, 0, 3)] * getTimeScale();
            const float y = coLocal.y;
            if (mShown == 0 && coLocal.y < kHiddenY)
                coLocal.y = std::min(coLocal.y + speed, kHiddenY);
            else if (mShown != 0 && coLocal.y > 0.0f)
                coLocal.y = std::max(coLocal.y - speed, 0.0f);
            if (coLocal.y != y) mLayout->mLocalMatrix.setTranslation(coLocal.x, coLocal.y, coLocal.z);
        }
        CO_SLEEP(0);
    }
    CO_END;
}

uint32_t cHudWorkCokMain::calcScoreStep(uint32_t a, uint32_t b) {
    // Odd steps turn every digit while the counter rolls.
    const uint32_t d = a > b ? a - b : b - a;
    if (d >= 100000) return 12343;
    if (d >= 10000) return 1231;
    if (d >= 1000) return 129;
    if (d >= 100) return 17;
    if (d >= 10) return 3;
    return d >= 1 ? 1 : 0;
}

CO_FUNC(cHudWorkCokMain, coActionStay) {
    CO_BEGIN(coActionStay);
    for (;;) {
        if (mScoreShown != mScoreTarget) {
            const uint32_t step = calcScoreStep(mScoreTarget, mScoreShown);
            if (mScoreTarget > mScoreShown)
                mScoreShown += std::min(step, mScoreTarget - mScoreShown);
            else
                mScoreShown -= std::min(step, mScoreShown - mScoreTarget);
            refreshScoreDigits();
        }
        CO_SLEEP(0);
    }
    CO_END;
}

void cHudWorkCokMain::setScore(uint32_t value, bool immediate) {
    mScoreTarget = std::min(value, kScoreLimit);
    if (!immediate) return;
    mScoreShown = mScoreTarget;
    refreshScoreDigits();
}

void cHudWorkCokMain::refreshScoreDigits() {
    uint32_t a = mScoreShown;
    for (uint32_t i = 0; i < 7; ++i) {
        QorObjSeq* digit = mNodes[kEntryDigits + i].get();
        playOn(digit, kNames.digits[a % 10], true);
        applyObjInterfaceShader(digit);
        a /= 10;
    }
}

void cHudWorkCokMain::setVital(float value, bool immediate) {
    value = std::min(value, mVitalMax);
    if (value == mVitalTarget) return;
    mVitalTarget = value;
    if (immediate) {
        mVitalShown = mVitalTrail = value;
        refreshVitalBar();
        refreshDamageBar();
        stopCoroutines(kGroupSubAction);
        mSubActionHash = 0;
    } else if (value > mVitalShown) {
        changeSubAction("coAnimRecovery", toCoFunc(&cHudWorkCokMain::coAnimRecovery),
                        new QorCoArgscoAnimRecovery());
    } else {
        // Kept: the damage bar is not redrawn here, so after a second hit
        // during the wait it shows the older trail until its fall begins.
        mVitalTrail = mVitalShown;
        mVitalShown = value;
        refreshVitalBar();
        changeSubAction("coAnimDamage", toCoFunc(&cHudWorkCokMain::coAnimDamage),
                        new QorCoArgscoAnimDamage());
    }
}

void cHudWorkCokMain::setVitalMax(float max) {
    if (max == mVitalMax) return;
    mVitalMax = max;
    mFrameLength = std::min(max, kFrameLimit);
    moveMask(kMaskFrame, mFrameLength);
    if (mVitalTarget > mVitalMax) {
        mVitalTarget = mVitalShown = mVitalTrail = mVitalMax;
        stopCoroutines(kGroupSubAction);
    }
    refreshVitalBar();
    refreshDamageBar();
}

void cHudWorkCokMain::refreshVitalBar() {
    // Without a maximum the gauges stand empty rather than at 0 / 0.
    moveMask(kMaskVital, mVitalMax == 0.0f ? 0.0f : mFrameLength * mVitalShown / mVitalMax);
}

void cHudWorkCokMain::refreshDamageBar() {
    moveMask(kMaskTrail, mVitalMax == 0.0f ? 0.0f : mFrameLength * mVitalTrail / mVitalMax);
}

CO_FUNC(cHudWorkCokMain, coAnimRecovery) {
    struct QorCoLocalImpl : QorCoLocal {
        float speed = 2.0f;
        float tick = 0.0f;
    };
    CO_BEGIN(coAnimRecovery);
    while (mVitalShown != mVitalTarget) {
        {
            const float frameTime = getTimeScale();
            const float a = frameTime * 0.125f;
            mVitalShown = std::min(mVitalShown + (a * 0.5f + coLocal.speed), mVitalTarget);
            coLocal.speed += a;
            mVitalTrail = mVitalShown;
            refreshVitalBar();
            refreshDamageBar();
            coLocal.tick -= frameTime;
            if (coLocal.tick <= 0.0f) {
                coLocal.tick = 2.0f;
                PlayerHandle released;
                playSe(released, kSeRecoveryTick, 0.0f, kGroupAction, true);
            }
        }
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cHudWorkCokMain, coAnimDamage) {
    struct QorCoLocalImpl : QorCoLocal {
        float speed = 0.125f;
    };
    CO_BEGIN(coAnimDamage);
    CO_CALL(waitProc, {40.0f});
    while (mVitalTrail != mVitalShown) {
        {
            const float a = getTimeScale() / 64.0f;
            mVitalTrail = std::max(mVitalTrail - (a * 0.5f + coLocal.speed), mVitalShown);
            coLocal.speed += a;
            refreshDamageBar();
        }
        CO_SLEEP(0);
    }
    CO_END;
}

void cHudWorkCokMain::setExEnergy(float value) {
    value = std::max(std::min(value, mExEnergyMax), 0.0f);
    if (value == mExEnergy) return;
    mExEnergy = value;
    moveMask(kMaskEnergy, mExEnergyMax == 0.0f ? 0.0f : kEnergyLength * value / mExEnergyMax);
}

void cHudWorkCokMain::setExEnergyUsable(bool usable) {
    if (QorObjSeq* energy = mNodes[kEntryEnergy].get())
        energy->mModColor = usable ? QorColor{1.0f, 1.0f, 1.0f, 1.0f} : QorColor{0.5f, 0.5f, 0.5f, 1.0f};
}

void cHudWorkCokMain::setExWeapon(int32_t index, bool withVoice) {
    if (index == mExWeapon || index < -1 || index >= kWeaponCount) return;
    mExWeapon = index;
    if (index < 0) return;
    if (withVoice) {
        PlayerHandle released;
        playSe(released, kSeWeaponChange, 0.0f, kGroupAction, true);
        if (mVoice && !(mVoice->getFlags() & QorSSoundEng::QorPlayer::kStopping))
            mVoice->stop(kVoiceFade, 0.0f);
        PlayerHandle voice;
        playVoiceById(voice, kWeapons[index].voices[usesVoiceColumnB() ? 1 : 0], 0.0f, kGroupAction, true);
        QorSharedInstanceLock lock;
        mVoice = voice;
    }
    playOn(mNodes[kEntryWeapon].get(), kNames.weapons[index], true);

    // The nearest obtained weapons either way; the weapon itself when alone.
    const uint32_t obtained = obtainedExWeapons();
    int32_t previous = index, next = index;
    do previous = (previous + kWeaponCount - 1) % kWeaponCount;
    while (previous != index && !(obtained >> previous & 1));
    do next = (next + 1) % kWeaponCount;
    while (next != index && !(obtained >> next & 1));
    playOn(mNodes[kEntryWeaponLeft].get(), kNames.smallWeapons[previous], true);
    playOn(mNodes[kEntryWeaponRight].get(), kNames.smallWeapons[next], true);
}

void cHudWorkCokMain::setSkillGauge(float ratio, bool immediate) {
    const float r = std::clamp(ratio, 0.0f, 1.0f);
    if (!immediate) {
        if (r == mSkillRatio) return;
        if (mSkillRatio < 1.0f && r == 1.0f) {
            PlayerHandle released;
            playSe(released, kSeSkillFull, 0.0f, kGroupAction, true);
        }
    }
    mSkillRatio = r;
    const auto frame = int32_t(r * 7.0f);
    QorObjSeq* skill = mNodes[kEntrySkill].get();
    if (frame < 7) {
        // A frame of the charge, held still.
        if (skill) skill->mSpeed = 0.0f;
        if (QorObjSeq::QorPlayer* player = playOn(skill, kNames.skillCharge, false))
            player->seek(float(frame));
        applyObjInterfaceShader(skill);
    } else if (immediate) {
        if (skill) skill->mSpeed = 1.0f;
        playOn(skill, kNames.skillMax, false);
        applyObjInterfaceShader(skill);
    } else {
        stopCoroutines(kGroupSecondary);
        startCoroutine(&cHudWorkCokMain::coAnimSkillGauge, new QorCoArgscoAnimSkillGauge(), kGroupSecondary);
    }
}

CO_FUNC(cHudWorkCokMain, coAnimSkillGauge) {
    struct QorCoLocalImpl : QorCoLocal {
        QorObjSeq::QorPlayer::SPtr player;
    };
    CO_BEGIN(coAnimSkillGauge);
    if (QorObjSeq* skill = mNodes[kEntrySkill].get()) {
        skill->mSpeed = 1.0f;
        coLocal.player = playOn(skill, kNames.skillCharged, false);
        applyObjInterfaceShader(skill);
    }
    while (coLocal.player && !coLocal.player->mFinished) CO_SLEEP(0);
    playOn(mNodes[kEntrySkill].get(), kNames.skillMax, false);
    applyObjInterfaceShader(mNodes[kEntrySkill].get());
    CO_END;
}
