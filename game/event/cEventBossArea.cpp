#include "game/event/cEventBossArea.h"

#include "engine/runtime/QorSApplication.h"
#include "game/data/SaveManager.h"
#include "game/event/base/EventUtility.h"
#include "game/event/base/StageEvent.h"
#include "game/event/system/EvCMD.h"
#include "game/frame/cApplication.h"
#include "game/frame/sGameManager.h"
#include "game/hit/cHitState.h"
#include "game/work/StageUtility.h"
#include "game/work/cHitParams.h"
#include "game/work/cHitWork.h"
#include "game/work/cWorkGroup.h"

using EvCMD = cEventSystemTask::EvCMD;

EVENT_DEFINE_DTI_EX(cEvent0102, "cEvent0102", &cEvent::sMyDTI)
EVENT_DEFINE_DTI_EX(cEvent0203, "cEvent0203", &cEvent::sMyDTI)
EVENT_DEFINE_DTI_EX(cEvent0303, "cEvent0303", &cEvent::sMyDTI)

namespace {

// The boss areas end the stage: no following area.
constexpr uint8_t kBossAreaExitCode = 2;
constexpr float kBossAreaDeathWait = 60.0f;
// The fight is on between the battle start and the boss's death.
constexpr int32_t kBossAreaBattleFlag = 3;
constexpr uint32_t kPostFightDoneFlag = 2;
constexpr float kPostFightOffsetX = -132.0f;
constexpr float kPostFightRangeX = 960.0f;
constexpr float kPostFightRangeY = 540.0f;

} // namespace

cEventBossArea::cEventBossArea(cEventDelivaryInfo* info) : cEvent(info) {
    setExitCode(kBossAreaExitCode, false);
}

cEventBossArea::~cEventBossArea() = default;

cEvent0102::cEvent0102(cEventDelivaryInfo* info) : cEventBossArea(info) {}
cEvent0102::~cEvent0102() = default;
cEvent0203::cEvent0203(cEventDelivaryInfo* info) : cEventBossArea(info) {}
cEvent0203::~cEvent0203() = default;
cEvent0303::cEvent0303(cEventDelivaryInfo* info) : cEventBossArea(info) {}
cEvent0303::~cEvent0303() = default;

const BossAreaStage& cEventBossArea::getStage() const {
    const QorDTI* dti = getDTI();
    if (dti == &cEvent0203::sMyDTI) return kBossAreaStages[kBossArea0203];
    if (dti == &cEvent0303::sMyDTI) return kBossAreaStages[kBossArea0303];
    return kBossAreaStages[kBossArea0102];
}

void cEventBossArea::start() {
    restartStageScript(*this, &cEventBossArea::coStart, new QorCoArgscoStart);
}

void cEventBossArea::retry() {
    restartStageScript(*this, &cEventBossArea::coRetry, new QorCoArgscoRetry);
}

void cEventBossArea::stop() {
    stopCoroutines(kScriptGroup);
}

// An arena starts as a retry does: no begin banner at its entry.
CO_FUNC(cEventBossArea, coStart) {
    CO_BEGIN(coStart);
    CO_CALL(eventCommonRetry);
    CO_CLEANUP;
    clearLockBits();
    CO_END;
}

CO_FUNC(cEventBossArea, coRetry) {
    CO_BEGIN(coRetry);
    CO_CALL(eventCommonRetry);
    CO_CLEANUP;
    clearLockBits();
    CO_END;
}

CO_FUNC(cEventBossArea, eventMain) {
    struct QorCoLocalImpl : QorCoLocal {
        BossAreaPoints points;
        std::vector<EvCMD> steps;
    };
    CO_BEGIN(eventMain);
    coLocal.points = findBossAreaPoints();
    attachWorkToStage();
    CO_CALL(coCheckEventTrigger, {coLocal.points.entrance.x, coLocal.points.entrance.y, 0.0f,
                                  getStage().boxWidth, getStage().boxHeight});
    coLocal.steps = buildBossAreaList(getStage(), isHardMode(), coLocal.points);
    CO_CALL(eventCommonPlayEvCMD, {&coLocal.steps});
    restartStageScript(*this, &cEventBossArea::coAreaEnd, new QorCoArgscoAreaEnd);
    CO_END;
}

CO_FUNC(cEventBossArea, eventPlDead) {
    struct QorCoLocalImpl : QorCoLocal {
        std::vector<EvCMD> steps;
    };
    CO_BEGIN(eventPlDead);
    if (cEventSystemTask::getInstance() && isEventFlagSet(kBossAreaBattleFlag) && !isHardMode()) {
        coLocal.steps = buildBossAreaDeathList(getStage());
        CO_CALL(eventCommonPlayEvCMD, {&coLocal.steps});
    }
    CO_CALL(waitProcess, {kBossAreaDeathWait});
    CO_CALL(eventCommonCokContinue, {true});
    CO_CLEANUP;
    setPlDead();
    CO_END;
}

CO_FUNC(cEventBossArea, coAreaEnd) {
    CO_BEGIN(coAreaEnd);
    CO_CALL(eventCommonClear);
    if (getStage().postFight) CO_CALL(coPostFight);
    CO_CLEANUP;
    setPlDead();
    CO_END;
}

CO_FUNC(cEventBossArea, coPostFight) {
    struct QorCoLocalImpl : QorCoLocal {
        std::vector<EvCMD> steps;
    };
    CO_BEGIN(coPostFight);
    if (isHardMode() || getGameFlag(kPostFightDoneFlag)) CO_RETURN();
    startAMBDucking(1.0f, 30.0f);
    {
        const math::Vector3 bossPoint = getSetDataPos("Boss");
        const math::Vector3 p{bossPoint.x + kPostFightOffsetX, bossPoint.y, 0.0f};
        refillPlayerForPostFight(p);
        coLocal.steps = buildPostFightList(p, math::Vector3{bossPoint.x, bossPoint.y, 0.0f});
    }
    CO_CALL(eventCommonPlayEvCMD, {&coLocal.steps});
    CO_END;
}

void refillPlayerForPostFight(const math::Vector3& p) {
    std::vector<cHitWork*> found;
    getPlWorkGroup().findHitWorksInRange(found, p, kPostFightRangeX, kPostFightRangeY);
    if (!found.empty()) {
        cHitWork* work = found.front();
        if (cHitStateVital* vital = work->mHitParams ? work->mHitParams->mHitState.mVital.get() : nullptr) {
            vital->requestFullRecover();
            vital->update(QorSApplication::currentSpeed());
        }
        if (sGameManager* game = sGameManager::getInstance())
            if (cPlStatusBase* status = game->mPlStatusControl.getStatus())
                status->setVital(work->getVitalTotal());
    }
    refreshStageHud();
}
