#include "game/app/cSceneLogo.h"

#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"
#include "engine/resource/QorResContainer.h"
#include "engine/resource/QorSFileEng.h"
#include "engine/runtime/QorSApplication.h"
#include "game/frame/cApplication.h"
#include "game/frame/cRenderingInfo.h"
#include "game/frame/cSceneManager.h"
#include "game/frame/cSceneParams.h"
#include "game/data/FileLoading.h"
#include "game/data/cOZR2Suffix.h"
#include "game/effect/ScreenMask.h"
#include "game/sound/cOZR2SoundBGMController.h"
#include "game/sound/cSoundAMBController.h"

OZ_DEFINE_SCENE_DTI(cSceneLogo, "cSceneLogo", &cScene::sMyDTI, new cSceneLogo(manager, view, params))

const cSceneLogo::Logo& cSceneLogo::getLogo(uint32_t) {
    static const Logo logos[kLogoCount] = {
        {0xB8E36A1Du, 0x53CB227Eu, calcNameHash("ブラニクロゴ"), 60.0f, 60.0f, 60.0f},
    };
    return logos[0];
}

uint32_t cSceneLogo::chooseResource(const Logo& logo, int32_t language) {
    return language == 0 && logo.resourceIdJa != 0 ? logo.resourceIdJa : logo.resourceId;
}

cSceneLogo::cSceneLogo(cSceneManager* manager, QorWndView* view, const std::shared_ptr<cSceneParams>& params)
    : cScene(manager ? manager->getApplication() : nullptr, manager, view),
      mDebugTop(cSceneLogoParams::from(params.get()).mDebugTop) {}

cSceneLogo::~cSceneLogo() = default;

bool cSceneLogo::isSkipTriggered() {
    if (mContext.mInputBlocked) return false;
    const std::shared_ptr<cApplication> application = mContext.mApplication.lock();
    if (!application) return false;
    return application->isButtonTriggered(Decide) || application->isButtonTriggered(Cancel) ||
           application->isButtonTriggered(Menu);
}

QorTSharedPointer<QorObjSeq> cSceneLogo::createBackdrop() {
    QorTSharedPointer<QorObjSeq> backdrop = ScreenMask::createPicture(this, this, getWorldSceneGraph(), -2);
    backdrop->mLocalMatrix.setScaling(60.0f, 33.75f, 1.0f);
    // Added white turns the black picture white.
    backdrop->mAddColor = QorColor{1.0f, 1.0f, 1.0f, 1.0f};
    addChild(backdrop.get());
    return backdrop;
}

CO_FUNC(cSceneLogo, sceneMain) {
    struct QorCoLocalImpl : QorCoLocal {
        QorTSharedPointer<QorObjSeq> backdrop;
        uint32_t counter = 0;
    };
    CO_BEGIN(sceneMain);
    cApplication::setFrameRate(60);
    fadeOutBGM(6.0f);
    {
        const std::shared_ptr<cApplication> application = mContext.mApplication.lock();
        if (cOZR2SoundBGMController* bgm = application ? application->getBGMController() : nullptr) {
            for (uint32_t slot = 0; slot < cOZR2SoundBGMController::kSlotCount; ++slot)
                bgm->setSlotBgmCode(slot, cOZR2SoundBGMController::kNoMusic);
            bgm->setSlot3Enabled(false);
            bgm->setTargetVolume(1.0f);
        }
        if (cSoundAMBController* amb = application ? application->getAMBController() : nullptr)
            amb->setVolume(1.0f, 0.0f);
    }
    coLocal.backdrop = createBackdrop();
    coLocal.counter = 0;
    for (;;) {
        CO_CALL(logoDisp, {uint8_t(coLocal.counter)});
        ++coLocal.counter;
        if (coLocal.counter >= kLogoCount) break;
        CO_SLEEP(0);
    }
    coLocal.backdrop->detach(true);
    if (mSceneManager) {
        if (mDebugTop == 0) {
            auto title = std::make_shared<cSceneTitleParams>();
            title->mDebugTop = 0;
            mSceneManager->changeScene("cSceneTitle", title);
        } else {
            mSceneManager->changeScene("cSceneDebugTop", nullptr);
        }
    }
    CO_END;
}

CO_FUNC(cSceneLogo, logoDisp) {
    struct QorCoLocalImpl : QorCoLocal {
        uint32_t resourceId = 0;
        QorTSharedPointer<QorSFileEng::QorResContainer> container;
        QorTSharedPointer<QorObjSeq> logo;
        float timer = 0.0f;
        uint8_t skipped = 0;
    };
    CO_BEGIN(logoDisp);
    {
        const cOZR2Suffix* suffix = getCurrentSuffix().get();
        coLocal.resourceId = chooseResource(getLogo(coArgs.number), suffix ? suffix->getLanguage() : 1);
        coLocal.container = new QorSFileEng::QorResContainer;
        coLocal.container->addKey(coLocal.resourceId);
    }
    while (isFileEngineLoading()) CO_SLEEP(0);
    queueAndLoad(coLocal.container.get());
    while (isFileEngineLoading()) CO_SLEEP(0);
    {
        QorTSharedPointer<QorObjSeq> logo(new QorObjSeq);
        logo->mParentParams = getInterfacePassParams();
        logo->setEmissionParent(this);
        logo->setDrawList(getInterfaceSceneGraph());
        logo->setLightList(nullptr);
        addChild(logo.get());
        logo->bindResource(coLocal.resourceId);
        logo->setSampler1(0);
        logo->setSampler2(0);
        logo->setDrawPriority(-2);
        logo->playSequence(getLogo(coArgs.number).sequenceId, QorString("main"));
        applyObjInterfaceShader(logo.get());
        coLocal.logo = logo;
    }
    if (mSceneManager) mSceneManager->startFadeInWhite(getLogo(coArgs.number).fadeInFrames);
    while (mSceneManager && mSceneManager->isFading()) {
        if (isSkipTriggered()) {
            coLocal.skipped = 1;
            break;
        }
        CO_SLEEP(0);
    }
    if (mSceneManager) mSceneManager->stopFade();
    coLocal.timer = getLogo(coArgs.number).showFrames;
    while (coLocal.timer > 0.0f && !coLocal.skipped) {
        coLocal.timer -= QorSApplication::currentSpeed();
        if (isSkipTriggered()) break;
        CO_SLEEP(0);
    }
    if (mSceneManager) mSceneManager->startFadeOutWhite(getLogo(coArgs.number).fadeOutFrames);
    while (mSceneManager && mSceneManager->isFading()) CO_SLEEP(0);
    coLocal.timer = 30.0f;
    while (coLocal.timer > 0.0f && !coLocal.skipped) {
        coLocal.timer -= QorSApplication::currentSpeed();
        if (isSkipTriggered()) break;
        CO_SLEEP(0);
    }
    coLocal.logo->detach(true);
    CO_END;
}
