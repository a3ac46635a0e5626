// The scene's services to its works: time, sound, save settings, buttons,
// the post-update colour and shared parameter objects.

#include "engine/core/QorLittleEndian.h"
#include "engine/graphics/QorSGraEng.h"
#include "engine/graphics/QorScroll.h"
#include "engine/runtime/QorEngineMain.h"
#include "engine/runtime/QorSApplication.h"
#include "engine/scene/QorSScrollEng.h"
#include "game/frame/cApplication.h"
#include "game/frame/cScene.h"
#include "game/data/KeyboardAssignment.h"
#include "game/data/SaveManager.h"
#include "game/data/cIniFile.h"
#include "game/data/cOZR2Suffix.h"
#include "game/sound/SoundSettings.h"
#include "game/sound/cOZR2SoundBGMController.h"
#include "game/sound/cSoundAMBController.h"
#include "game/sound/cSoundSEController.h"

QOR_DEFINE_DTI(cSceneShareParams, QorObject)
QOR_DEFINE_DTI_EX(cScene::cScrollControlMember, "cScene::cScrollControlMember", &QorObject::sMyDTI, 0,
                  new cScene::cScrollControlMember())

QorTask* (*cScene::sCreatePlayTime)() = nullptr;
void (*cScene::sSetVibrationStrength)(float) = nullptr;

namespace {

constexpr uint64_t kSlot3Music = 0x80009DF1DEC7ull;
// The music controller's modes: it plays its priority slots, or leaves the
// channels to direct requests.
constexpr uint8_t kSlotsPlay = 1;
constexpr uint8_t kDirectPlay = 0;

} // namespace

float cScene::getTimeStep() {
    return getWorldTimeScale() * QorSApplication::currentSpeed();
}

CO_FUNC(cScene, waitProc) {
    struct QorCoLocalImpl : QorCoLocal {
        float elapsed = 0.0f;
    };
    CO_BEGIN(waitProc);
    while (coArgs.duration > coLocal.elapsed) {
        coLocal.elapsed += getTimeStep();
        CO_SLEEP(0);
    }
    CO_END;
}

void cScene::startPlayTime() {
    QorSApplication* application = QorSApplication::getInstance();
    QorTask* task = sCreatePlayTime ? sCreatePlayTime() : nullptr;
    if (!task) return;
    QorTSharedPointer<QorTask> hold(task);
    if (application) application->addTask(task);
    mPlayTime = hold;
}

void cScene::clearHitLists() {
    const QorSSceneContext* engine = QorSSceneContext::getInstance();
    if (const QorSSceneContext::QorContext* context = engine ? engine->getContext() : nullptr)
        getEngineHooks().setHitContext(context->mHit);
}

// ---- music, effects and ambience -------------------------------------------

cOZR2SoundBGMController* cScene::getBGMController() const {
    const std::shared_ptr<cApplication> application = mContext.mApplication.lock();
    return application ? application->getBGMController() : nullptr;
}

#define WITH_BGM(bgm)                                                                                        \
    cOZR2SoundBGMController* bgm = getBGMController();                                                       \
    if (!bgm) return

void cScene::playBGM(uint64_t id, float delay, float fadeIn, float fadeOut) {
    WITH_BGM(bgm);
    bgm->setMode(kSlotsPlay);
    bgm->setSlotBgmCode(1, id);
    bgm->requestBgm(1, fadeIn, fadeOut, delay);
}

void cScene::playBGMSlot0(float delay, float fadeIn) {
    WITH_BGM(bgm);
    bgm->setMode(kSlotsPlay);
    bgm->requestBgm(0, fadeIn, 60.0f, delay);
}

void cScene::setBgmSlot3() {
    WITH_BGM(bgm);
    bgm->setMode(kSlotsPlay);
    bgm->setSlotBgmCode(3, kSlot3Music);
}

void cScene::stopBGM(float time) {
    WITH_BGM(bgm);
    bgm->setMode(kSlotsPlay);
    bgm->releaseBgm(1, 0.0f, time, 0.0f);
}

void cScene::playBGMDirect(uint64_t id, float delay, float fadeIn) {
    WITH_BGM(bgm);
    bgm->setMode(kDirectPlay);
    bgm->playOnChannel(
        {.channel = 0, .code = id, .fadeOutTime = 60.0f, .fadeInTime = fadeIn, .force = 0, .delay = delay});
}

void cScene::fadeOutBGM(float time) {
    WITH_BGM(bgm);
    bgm->setMode(kDirectPlay);
    bgm->stop(0, time, 0.0f);
}

void cScene::stopAllBGM(float time) {
    WITH_BGM(bgm);
    bgm->setMode(kDirectPlay);
    bgm->stopAll(time, 0.0f);
    for (uint32_t slot = 0; slot < cOZR2SoundBGMController::kSlotCount; ++slot)
        bgm->setSlotBgmCode(slot, cSoundBGMControllerBase::kNoMusic);
}

void cScene::playBGMChannel(int32_t channel, uint64_t musicId, float fade) {
    WITH_BGM(bgm);
    bgm->playOnChannel({.channel = uint32_t(channel),
                        .code = musicId,
                        .fadeOutTime = 0.0f,
                        .fadeInTime = fade,
                        .force = 1,
                        .delay = 0.0f});
}

void cScene::playBGMContainer(int32_t channel, float time, float startVolume, float endVolume) {
    WITH_BGM(bgm);
    bgm->fade(uint32_t(channel), {.time = time, .startVolume = startVolume, .targetVolume = endVolume});
}

void cScene::fadeOutBGMContainer(int32_t channel, float time) {
    WITH_BGM(bgm);
    bgm->stop(uint32_t(channel), time, 0.0f);
}

#undef WITH_BGM

float cScene::getSeVolume(uint8_t effectLevel, uint8_t masterLevel) {
    const float effect = float(int32_t(effectLevel) - 1) / 9.0f * 0.6f + 0.4f;
    const float master = float(int32_t(masterLevel) - 1) / 9.0f * 0.6f + 0.3f;
    return effect * master;
}

void cScene::playSe(SoundHandle& out, uint64_t id) {
    out.reset();
    const std::shared_ptr<cApplication> application = mContext.mApplication.lock();
    cSoundSEController* se = application ? application->getSEController() : nullptr;
    if (!se) return;
    const SoundSettings& settings = getSoundSettings();
    cSoundSEController::PlayParams params;
    params.code = id;
    params.volume = getSeVolume(settings.mSeLevel, settings.mMasterLevel);
    out = se->play(params);
}

void cScene::setAmbience(uint32_t tableHash) {
    const std::shared_ptr<cApplication> application = mContext.mApplication.lock();
    if (cSoundAMBController* amb = application ? application->getAMBController() : nullptr)
        amb->setAmbienceData(tableHash);
}

void cScene::stopAmbience(float time) {
    const std::shared_ptr<cApplication> application = mContext.mApplication.lock();
    if (cSoundAMBController* amb = application ? application->getAMBController() : nullptr)
        amb->stopAll(time);
}

void cScene::setAmbienceListener(cSoundAMBController::cListener* listener) {
    const std::shared_ptr<cApplication> application = mContext.mApplication.lock();
    if (cSoundAMBController* amb = application ? application->getAMBController() : nullptr)
        amb->setListener(listener);
}

// ---- save settings ----------------------------------------------------------

namespace {

void applySaveSettings(cApplication* application, Save::cManager& save) {
    uint8_t* system = save.getSystemData();
    if (application) {
        if (cOZR2Suffix* suffix = application->getSuffix())
            suffix->setLanguage(system[Save::kLanguageOffset]);
        cIniFile* config = application->getConfig();
        const int32_t* calibration = config ? &config->getCalibration()->mDeviceId : nullptr;
        if (config) {
            applyPadCalibration(calibration);
            applyKeyboardAssignment(config->getKeyboardAssignment(), &application->getKeyboardMap());
        }
        int32_t assignment[Save::kPadButtonConfigCount];
        for (int i = 0; i < Save::kPadButtonConfigCount; ++i)
            assignment[i] = int32_t(loadLE32(system + Save::kPadButtonConfigOffset + 4 * i));
        applyPadButtonConfig(assignment, calibration, &application->getPadMap());
    }

    static constexpr float kVibration[3] = {0.0f, 0.5f, 2.0f};
    const uint8_t vibration = system[Save::kThreeWayOptionOffset];
    if (vibration < 3 && cScene::sSetVibrationStrength) cScene::sSetVibrationStrength(kVibration[vibration]);

    QorSGraEng* graphics = QorSGraEng::getInstance();
    const bool fast = graphics && graphics->isHighRefreshRate();
    const int32_t setting = save.getFrameRateMode();
    if (fast && setting == 1) {
        cApplication::setFrameRate(120);
        return;
    }
    if (!fast && setting != 0) {
        storeUnaligned(system + Save::kFrameRateModeOffset, uint32_t(0));
        save.markSystemDirty();
    }
    cApplication::setFrameRate(60);
}

} // namespace

CO_FUNC(cScene, coLoadSaveData) {
    CO_BEGIN(coLoadSaveData);
    {
        Save::cManager* save = Save::cManager::getInstance();
        if (!save || save->getState() != Save::cManager::kStateIdle || !save->beginLoadAll()) CO_RETURN();
    }
    while (Save::cManager::getInstance() &&
           Save::cManager::getInstance()->getState() != Save::cManager::kStateIdle)
        CO_SLEEP(0);
    if (Save::cManager* save = Save::cManager::getInstance())
        applySaveSettings(mContext.mApplication.lock().get(), *save);
    CO_END;
}

bool cScene::isHardGame() const {
    const Save::cManager* save = Save::cManager::getInstance();
    return !save || save->getCurrentSlot() >= 10u;
}

// ---- buttons ------------------------------------------------------------------

bool cScene::isKeyOn(int32_t button) {
    if (mContext.mInputBlocked) return false;
    const std::shared_ptr<cApplication> application = mContext.mApplication.lock();
    return application && application->isButtonOn(button);
}

bool cScene::isKeyTrigger(int32_t button) {
    if (mContext.mInputBlocked) return false;
    const std::shared_ptr<cApplication> application = mContext.mApplication.lock();
    return application && application->isButtonTriggered(button);
}

bool cScene::isKeyRepeat(int32_t button) {
    if (mContext.mInputBlocked) return false;
    const std::shared_ptr<cApplication> application = mContext.mApplication.lock();
    return application && application->isButtonRepeated(button);
}

void cScene::pressVirtualKey(int32_t button, float duration) {
    mVirtualKeys->press(uint32_t(button), duration);
}

bool cScene::isVirtualKeyOn(int32_t button) const {
    return mVirtualKeys->isOn(uint32_t(button));
}

bool cScene::isVirtualKeyTrigger(int32_t button) const {
    return mVirtualKeys->isTrigger(uint32_t(button));
}

void cScene::clearVirtualKeys() {
    mVirtualKeys->clear();
}

// ---- post-update and shared parameters ----------------------------------------

void cScene::postUpdate() {
    if (mRenderingInfo && mRenderingInfo->mBloomFilter && cRenderingInfo::sUpdateBloomFilter)
        cRenderingInfo::sUpdateBloomFilter(mRenderingInfo->mBloomFilter.get());
    const QorSScrollEng* scroll = QorSScrollEng::getInstance();
    auto* layer = dynamic_cast<QorScroll*>(scroll ? scroll->getScroll() : nullptr);
    if (!layer) return;
    layer->mParams.mModColor = {mScrollControl->mColour[0], mScrollControl->mColour[1],
                                mScrollControl->mColour[2], mScrollControl->mColour[3]};
}

cSceneShareParams* cScene::getShareParams(const QorDTI* dti, uint32_t key) {
    cSceneShareParams::SPtr& entry = mShareParams[key];
    if (!entry && dti) entry = dynamic_cast<cSceneShareParams*>(dti->create());
    return entry.get();
}
