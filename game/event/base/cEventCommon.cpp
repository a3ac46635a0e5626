// The coroutines every stage and boss event shares.

#include "engine/runtime/QorSApplication.h"
#include "game/event/base/EventUtility.h"
#include "game/event/base/cEvent.h"
#include "game/event/system/EvCMD.h"
#include "game/frame/cApplication.h"
#include "game/frame/cScene.h"
#include "game/frame/cSceneManager.h"
#include "game/frame/sGameManager.h"
#include "game/hud/cHudWorkCokBeginEnd.h"
#include "game/sound/cSoundAMBController.h"
#include "game/text/cHudWorkTalk.h"
#include "game/work/StageUtility.h"
#include "game/work/cActWork.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kOpeningFadeFrames = 30.0f;
constexpr float kContinueWaitFrames = 60.0f;
constexpr uint8_t kBannerBegin = 0;
constexpr uint8_t kBannerEnd = 2;
constexpr uint8_t kBannerContinue = 3;
constexpr int32_t kTalkRoot = 19;

cSoundAMBController* ambienceController() {
    const std::shared_ptr<cApplication> application = getCurrentApplication();
    return application ? application->getAMBController() : nullptr;
}

// The clear's kudos: the stage-clear bit, one step of bookkeeping at the
// application's speed, and every banked record into the score, oldest first.
void settleKudos() {
    sGameManager* game = sGameManager::getInstance();
    if (!game) return;
    cKudosCtrl& kudos = game->mScoreControl.kudosCtrl;
    kudos.setLiquidateBit(2);
    kudos.update(QorSApplication::currentSpeed());
    game->mScoreControl.drainLiquidations();
}

// Edges included.
bool isWithin(const math::Vector3& point, float x, float y, float halfWidth, float halfHeight) {
    return std::fabs(point.x - x) <= halfWidth && std::fabs(point.y - y) <= halfHeight;
}

} // namespace

void cEvent::setLockBits() {
    for (uint32_t bit = 0; bit < 4; ++bit) setEventFlag(bit);
}

void cEvent::clearLockBits() {
    for (uint32_t bit = 0; bit < 4; ++bit) resetEventFlag(bit);
}

void cEvent::openArea() {
    setLockBits();
    setWorkFlag2();
    attachWorkToStage();
    fadeInScene(kOpeningFadeFrames);
}

void cEvent::handOver(const char* navi) {
    resetWorkFlag2();
    showStageHud();
    if (navi) playStageNavi(navi);
    // This ends the running start too; its clean-up clears the lock bits.
    stopCoroutines(kScriptGroup);
    startCoroutine(&cEvent::eventMain, new QorCoArgseventMain, kScriptGroup);
}

// The steps every start shares; its caller's clean-up clears the lock bits.
CO_FUNC(cEvent, coCommonOpening) {
    CO_BEGIN(coCommonOpening);
    openArea();
    while (isSceneFading()) CO_SLEEP(0);
    if (coArgs.banner) CO_CALL(eventCommonCokBegin);
    handOver(coArgs.navi);
    CO_END;
}

CO_FUNC(cEvent, eventCommonStart) {
    CO_BEGIN(eventCommonStart);
    CO_CALL(coCommonOpening, {true, nullptr});
    CO_CLEANUP;
    clearLockBits();
    CO_END;
}

CO_FUNC(cEvent, eventCommonStartWithRoronavi) {
    CO_BEGIN(eventCommonStartWithRoronavi);
    CO_CALL(coCommonOpening, {true, coArgs.navi});
    CO_CLEANUP;
    clearLockBits();
    CO_END;
}

CO_FUNC(cEvent, eventCommonRetry) {
    CO_BEGIN(eventCommonRetry);
    CO_CALL(coCommonOpening, {false, nullptr});
    CO_CLEANUP;
    clearLockBits();
    CO_END;
}

CO_FUNC(cEvent, eventCommonRetryWithRoronavi) {
    CO_BEGIN(eventCommonRetryWithRoronavi);
    CO_CALL(coCommonOpening, {false, coArgs.navi});
    CO_CLEANUP;
    clearLockBits();
    CO_END;
}

CO_FUNC(cEvent, eventCommonClear) {
    CO_BEGIN(eventCommonClear);
    setLockBits();
    setWorkFlag2();
    hideStageHud();
    CO_CALL(eventCommonCokEnd, {true});
    settleKudos();
    goToResultScene();
    CO_SLEEP(0);
    CO_CLEANUP;
    clearLockBits();
    CO_END;
}

CO_FUNC(cEvent, eventCommonContinue) {
    CO_BEGIN(eventCommonContinue);
    setLockBits();
    setWorkFlag2();
    hideStageHud();
    CO_CALL(waitProcess, {kContinueWaitFrames});
    CO_CALL(eventCommonCokContinue, {true});
    CO_CLEANUP;
    setPlDead();
    CO_END;
}

CO_FUNC(cEvent, eventPlDead) {
    CO_BEGIN(eventPlDead);
    CO_CALL(waitProcess, {kContinueWaitFrames});
    hideStageHud();
    CO_CALL(waitProcess, {kContinueWaitFrames});
    CO_CALL(eventCommonCokContinue, {true});
    setPlDead();
    CO_END;
}

CO_FUNC(cEvent, coCokBanner) {
    struct QorCoLocalImpl : QorCoLocal {
        cHudWorkCokBeginEnd::SPtr banner;
    };
    CO_BEGIN(coCokBanner);
    coLocal.banner = createCokBeginEndHud(coArgs.type);
    coLocal.banner->open();
    while (coLocal.banner->isOpening()) CO_SLEEP(0);
    if (coArgs.fadeOut) {
        fadeOutScene(0.0f);
        while (isSceneFading()) CO_SLEEP(0);
    }
    coLocal.banner->end();
    CO_END;
}

CO_FUNC(cEvent, eventCommonCokBegin) {
    CO_BEGIN(eventCommonCokBegin);
    CO_CALL(coCokBanner, {kBannerBegin, false});
    CO_END;
}

CO_FUNC(cEvent, eventCommonCokEnd) {
    CO_BEGIN(eventCommonCokEnd);
    CO_CALL(coCokBanner, {kBannerEnd, coArgs.fadeOut});
    CO_END;
}

CO_FUNC(cEvent, eventCommonCokContinue) {
    CO_BEGIN(eventCommonCokContinue);
    CO_CALL(coCokBanner, {kBannerContinue, coArgs.fadeOut});
    CO_END;
}

CO_FUNC(cEvent, eventCommonPlayEvCMD) {
    CO_BEGIN(eventCommonPlayEvCMD);
    addEventSteps(coArgs.commands ? *coArgs.commands : std::vector<cEventSystemTask::EvCMD>(), true);
    if (!cEventSystemTask::getInstance()) CO_RETURN();
    submitEventSteps();
    while (isEventRunning()) CO_SLEEP(0);
    CO_END;
}

CO_FUNC(cEvent, eventCommonTalk) {
    struct QorCoLocalImpl : QorCoLocal {
        cHudWorkTalk::SPtr talk;
        QorTSharedPointer<cHudWorkTalk::QorCoArgscoActionDemo> action;
    };
    CO_BEGIN(eventCommonTalk);
    coLocal.talk = new cHudWorkTalk;
    // Under the interface pass's block: its time, not the world's.
    coLocal.talk->attachToUiRoot(kTalkRoot);
    coLocal.action = coLocal.talk->startActionDemo(coArgs.file, coArgs.label, coArgs.number);
    while (coLocal.action && !coLocal.action->isEnd()) CO_SLEEP(0);
    CO_CLEANUP;
    if (coLocal.talk) {
        coLocal.talk->end();
        coLocal.talk.reset();
    }
    CO_END;
}

CO_FUNC(cEvent, waitProcess) {
    struct QorCoLocalImpl : QorCoLocal {
        float elapsed = 0.0f;
    };
    CO_BEGIN(waitProcess);
    while (coArgs.time > coLocal.elapsed) {
        if (cScene* scene = getCurrentScene())
            coLocal.elapsed += scene->getWorldTimeScale() * QorSApplication::currentSpeed();
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cEvent, coCheckEventTrigger) {
    struct QorCoLocalImpl : QorCoLocal {
        QorTWeakPointer<cActWork> work;
        float halfWidth = 0.0f;
        float halfHeight = 0.0f;
    };
    CO_BEGIN(coCheckEventTrigger);
    coLocal.work = getTriggerWork();
    if (coLocal.work.isNull()) CO_RETURN();
    coLocal.halfWidth = coArgs.width / 2.0f;
    coLocal.halfHeight = coArgs.height / 2.0f;
    // The rectangle stands on y: its centre is half its height above.
    coArgs.y += coLocal.halfHeight;
    // A work that has gone can trigger nothing more; the check gives up.
    while (!coLocal.work.isNull()) {
        if (isWithin(coLocal.work.get()->getCenterPos(), coArgs.x, coArgs.y, coLocal.halfWidth,
                     coLocal.halfHeight))
            break;
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cEvent, eventAMBDucking) {
    struct QorCoLocalImpl : QorCoLocal {
        float remaining = 0.0f;
        float start = 1.0f;
    };
    CO_BEGIN(eventAMBDucking);
    if (const cSoundAMBController* ambience = ambienceController())
        coLocal.start = ambience->getDuckingLevel();
    coLocal.remaining = coArgs.duration;
    while (coLocal.remaining > 0.0f) {
        coLocal.remaining -= QorSApplication::currentSpeed();
        if (cSoundAMBController* ambience = ambienceController()) {
            const float c = std::clamp(coLocal.remaining / coArgs.duration, 0.0f, 1.0f);
            ambience->setDuckingLevel((1.0f - c) * coArgs.target + c * coLocal.start);
        }
        CO_SLEEP(0);
    }
    if (cSoundAMBController* ambience = ambienceController()) ambience->setDuckingLevel(coArgs.target);
    CO_END;
}

void cEvent::startAMBDucking(float target, float duration) {
    stopCoroutines(kAMBDuckingGroup);
    startCoroutine(&cEvent::eventAMBDucking, new QorCoArgseventAMBDucking({target, duration}),
                   kAMBDuckingGroup);
}
