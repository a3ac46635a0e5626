#include "game/event/chara/cEventCharaDemo10.h"

#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"
#include "engine/scene/QorWorkBase.h"
#include "game/event/chara/cEventCharaDemo10Actors.h"
#include "game/frame/cApplication.h"
#include "game/frame/cScene.h"
#include "game/frame/cSceneManager.h"

namespace {

const uint32_t kDemo10TelepoWait = calcNameHash("Telepo_Wait");
const uint32_t kDemo10TelepoNullHard = calcNameHash("Telepo_Null_Hard");
const uint32_t kDemo10TelepoBreak = calcNameHash("Telepo_Break");
const uint32_t kDemo10TelepoNull = calcNameHash("Telepo_Null");
const uint32_t kDemo10NullLight = calcNameHash("Null_Light");

constexpr uint64_t kDemo10NullLightCue = 0x8000D73797E2ull;
constexpr uint64_t kDemo10WhiteFlashCue = 0x8000EEE683EFull;
constexpr float kDemo10WhiteFlashCueDelay = 150.0f;
constexpr float kDemo10SkipFadeFrames = 12.0f;
constexpr float kDemo10SkipSoundFade = 8.0f;

cSceneManager* demo10SceneManager() {
    cScene* scene = getCurrentScene();
    return scene ? scene->mSceneManager : nullptr;
}

bool demo10SceneFading() {
    const cSceneManager* manager = demo10SceneManager();
    return manager && manager->isFading();
}

} // namespace

GMK_DEFINE_DTI(cEventCharaDemo10, cEventCharaBase)

cEventCharaDemo10::cEventCharaDemo10(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t)
    : cEventCharaBase(a, b, c, d, 0), mMode(a) {
    if (mMode == 0) {
        makeFade();
        makeSeq(mPixSeq, kPixResource, kPixPriority);
        makeSeq(mPixGatherSeq, kPixResource, kPixPriority);
        mIsNormalDemoActive = true;
    }
    makeSeq(mDemoSeq, kDemoResource, kDemoPriority);
    playOn(mDemoSeq, mMode == 0 ? kDemo10TelepoWait : kDemo10TelepoNullHard);
    startCoroutine(&cEventCharaDemo10::coMain, new QorCoArgscoMain(), kGroupFlow);
}

cEventCharaDemo10::~cEventCharaDemo10() {
    mFirstSound.reset();
    mBreakSound.reset();
    mFade.reset();
    mNull.reset();
    mDemoSeq.mSeq = nullptr;
    mPixSeq.mSeq = nullptr;
    mPixGatherSeq.mSeq = nullptr;
}

QorWorkBase* cEventCharaDemo10::create(const math::Vector3* point, int32_t, int32_t i1, int32_t i2,
                                       int32_t i3, int32_t i4, int32_t) {
    auto* chara = new cEventCharaDemo10(i1, i2, i3, i4);
    if (point) chara->setPlacement(*point);
    QorWorkBase::setLayer(chara, kLayer);
    return chara;
}

void cEventCharaDemo10::requestEventAction(const EventActionParams& params) {
    if (params.flag != 0) return;
    mIsBusy = true;
    mActionId = params.actionId;
}

void cEventCharaDemo10::skipEventAction() {
    mIsSkipRequested = true;
}

bool cEventCharaDemo10::isEventActionBusy() {
    return mIsBusy;
}

void cEventCharaDemo10::setBlinkColor(const QorColor& color) {
    if (!mDemoSeq.mSeq) return;
    mDemoSeq.mSeq->mModColor.r = color.r;
    mDemoSeq.mSeq->mModColor.g = color.g;
    mDemoSeq.mSeq->mModColor.b = color.b;
}

QorObjSeq* cEventCharaDemo10::makeSeq(cObjSeq& handle, uint32_t resource, int32_t priority) {
    if (handle.mSeq) handle.mSeq->mEnded = 1;
    handle.mSeq = createObjSeq(resource, nullptr, 0);
    handle.mSeq->setDrawPriority(priority);
    return handle.mSeq;
}

void cEventCharaDemo10::playOn(cObjSeq& handle, uint32_t sequence) {
    if (handle.mSeq) handle.mSeq->playSequence(sequence, handle.mName);
}

void cEventCharaDemo10::showSeq(cObjSeq& handle, bool shown) {
    if (handle.mSeq) handle.mSeq->mVisible = shown ? 1 : 0;
}

void cEventCharaDemo10::stopSound(PlayerHandle& handle, float fade) {
    if (handle && !(handle->getFlags() & QorSSoundEng::QorPlayer::kStopping)) handle->stop(fade, 0.0f);
}

void cEventCharaDemo10::makeFade() {
    mFade = cEventCharaDemo10_Fade::create().get();
}

void cEventCharaDemo10::colourFade(const QorColor& mod, const QorColor* add) {
    const cEventCharaDemo10_Fade::SPtr fade = mFade.lock();
    if (!fade) return;
    fade->mVisible = 1;
    fade->mPicture->mModColor = mod;
    if (add) fade->mPicture->mAddColor = *add;
}

void cEventCharaDemo10::endNull() {
    if (const cEventCharaDemo10_Null::SPtr null = mNull.lock()) null->end();
}

CO_FUNC(cEventCharaDemo10, coMain) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coMain);
    {
        const cEventCharaDemo10_Null::SPtr null(new cEventCharaDemo10_Null(mMode, 0, 0, 0));
        const math::Vector3 position = getPos();
        null->getTween().setChannel(QorTween::kPositionX, position.x + kNullStartOffset);
        null->getTween().setChannel(QorTween::kPositionY, position.y);
        null->getTween().setChannel(QorTween::kPositionZ, position.z);
        null->getTween().commitPosition();
        QorWorkBase::setLayer(null.get(), kLayer);
        mNull = null.get();
    }
    startCoroutine(&cEventCharaDemo10::coSubIsDetectSkip, new QorCoArgscoSubIsDetectSkip(), kGroupSkip);
    if (isNormalFlow())
        CO_CALL(coNormalModeFunc);
    else
        CO_CALL(coHardModeFunc);
    CO_END;
}

CO_FUNC(cEventCharaDemo10, coNormalModeFunc) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coNormalModeFunc);
    while (mActionId != kActFirstFadeIn) CO_SLEEP(0);
    CO_CALL(coFirstFadeIn);
    while (mActionId != kActBreakDevice) CO_SLEEP(0);
    CO_CALL(coBreakDevice);
    while (mActionId != kActNullIn) CO_SLEEP(0);
    CO_CALL(coNullIn);
    while (mActionId != kActNullWriteStrage) CO_SLEEP(0);
    CO_CALL(coNullWriteStrage);
    while (mActionId != kActEndFadeOut) CO_SLEEP(0);
    CO_CALL(coEndFadeOut);
    mIsNormalDemoActive = false;
    startCoroutine(&cEventCharaDemo10::coFuncBattleEnd, new QorCoArgscoFuncBattleEnd(), kGroupBattleEnd);
    for (;;) CO_SLEEP(0);
    CO_END;
}

CO_FUNC(cEventCharaDemo10, coHardModeFunc) {
    struct QorCoLocalImpl : QorCoLocal {
        cObjSeq light;
    };
    CO_BEGIN(coHardModeFunc);
    while (mActionId != kActShineNull) CO_SLEEP(0);
    CO_CALL(coShineNull);
    {
        QorObjSeq* light = createObjSeq(kDemoResource, nullptr, 0);
        light->setDrawPriority(kDemoPriority);
        coLocal.light.mSeq = light;
        light->playSequence(kDemo10NullLight, coLocal.light.mName);
        PlayerHandle cue;
        playSePos(cue, kDemo10NullLightCue, 0.0f, kGroupSkip, true);
    }
    while (mActionId != kActPixChargeAce) CO_SLEEP(0);
    CO_CALL(coPixChargeAce);
    while (mActionId != kActWhiteFlash) CO_SLEEP(0);
    makeFade();
    {
        const QorColor white{1.0f, 1.0f, 1.0f, 0.0f};
        colourFade({0.0f, 0.0f, 0.0f, 1.0f}, &white);
        PlayerHandle cue;
        playSe(cue, kDemo10WhiteFlashCue, kDemo10WhiteFlashCueDelay, kGroupSkip, true);
    }
    mIsBusy = false;
    mIsHardFadeShown = true;
    showSeq(coLocal.light, false);
    for (;;) CO_SLEEP(0);
    CO_CLEANUP;
    if (coLocal.light.mSeq) coLocal.light.mSeq->mEnded = 1;
    CO_END;
}

CO_FUNC(cEventCharaDemo10, coFuncBattleEnd) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coFuncBattleEnd);
    while (mActionId != kActBattleEnd) CO_SLEEP(0);
    colourFade({1.0f, 1.0f, 1.0f, 1.0f}, nullptr);
    CO_END;
}

CO_FUNC(cEventCharaDemo10, coSubIsDetectSkip) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coSubIsDetectSkip);
    while (!mIsSkipRequested) CO_SLEEP(0);
    CHANGE_ACTION(coWhenDemoSkip);
    CO_END;
}

CO_FUNC(cEventCharaDemo10, coWhenDemoSkip) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coWhenDemoSkip);
    stopCoroutines(kGroupFlow);
    if (!isNormalFlow()) {
        playOn(mDemoSeq, kDemo10TelepoBreak);
        if (mIsHardFadeShown) {
            const QorColor none{0.0f, 0.0f, 0.0f, 0.0f};
            colourFade({1.0f, 1.0f, 1.0f, 1.0f}, &none);
        } else if (cSceneManager* manager = demo10SceneManager(); manager && manager->isFadedOut()) {
            manager->startFadeOut(kDemo10SkipFadeFrames);
        }
        CO_RETURN();
    }
    if (!mIsNormalDemoActive) {
        colourFade({1.0f, 1.0f, 1.0f, 1.0f}, nullptr);
        CO_RETURN();
    }
    if (const cEventCharaDemo10_Fade::SPtr fade = mFade.lock()) fade->mVisible = 0;
    if (const cEventCharaDemo10_Null::SPtr null = mNull.lock()) null->mVisible = 0;
    playOn(mDemoSeq, kDemo10TelepoNull);
    showSeq(mDemoSeq, true);
    showSeq(mPixSeq, false);
    showSeq(mPixGatherSeq, false);
    startCoroutine(&cEventCharaDemo10::coFuncBattleEnd, new QorCoArgscoFuncBattleEnd(), kGroupBattleEnd);
    while (demo10SceneFading()) CO_SLEEP(0);
    if (cSceneManager* manager = demo10SceneManager(); manager && manager->isFadedOut())
        manager->startFadeIn(kDemo10SkipFadeFrames);
    stopSound(mFirstSound, kDemo10SkipSoundFade);
    stopSound(mBreakSound, kDemo10SkipSoundFade);
    CO_END;
}
