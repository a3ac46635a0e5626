#include "game/event/cEvent0101.h"

#include "engine/core/QorNameHash.h"
#include "engine/runtime/QorSApplication.h"
#include "game/event/base/EventUtility.h"
#include "game/event/base/StageEvent.h"
#include "game/event/system/EvCMDBuilders.h"
#include "game/frame/cApplication.h"
#include "game/frame/cSceneManager.h"
#include "game/frame/sGameManager.h"
#include "game/gimmick/cGmkWork13.h"
#include "game/hit/cHitState.h"
#include "game/player/cPlWork.h"
#include "game/work/StageUtility.h"
#include "game/work/cHitParams.h"
#include "game/work/cWorkGroup.h"

EVENT_DEFINE_DTI(cEvent0101, cEvent)

namespace {

constexpr const char* kDemo0101Talk = "Demo_01";
constexpr const char* kDemo0101Label = "Demo_01_";
// The panel stands in the stage; it outlives the event.
constexpr int32_t kDemo0101PanelRoot = 3;
constexpr float kDemo0101VitalTaken = 0.9f;
constexpr float kDemo0101TalkPause = 30.0f;
constexpr float kDemo0101SkipHudPause = 10.0f;
constexpr float kDemo0101SkipFadeIn = 15.0f;
// Around "Start", the player whose vital the skip refills.
constexpr float kDemo0101RefillRangeX = 960.0f;
constexpr float kDemo0101RefillRangeY = 540.0f;

cPlWork* firstDemo0101Player() {
    cWorkGroup& group = getPlWorkGroup();
    for (group.begin(); QorWorkBase* member = group.current(); group.next())
        if (auto* player = QorDTI::castTo<cPlWork>(static_cast<QorObjectBase*>(member))) return player;
    return nullptr;
}

cHitStateVital* demo0101Vital(const cHitWork& work) {
    return work.mHitParams ? work.mHitParams->mHitState.mVital.get() : nullptr;
}

// The gauge's new state at once, and the status shows it.
void commitDemo0101Vital(cHitWork& work, cHitStateVital& vital) {
    vital.update(QorSApplication::currentSpeed());
    if (sGameManager* manager = sGameManager::getInstance())
        if (cPlStatusBase* status = manager->mPlStatusControl.getStatus()) status->setVital(work.getVitalTotal());
}

} // namespace

cEvent0101::cEvent0101(cEventDelivaryInfo* info) : cEvent(info) {
    setAreaNo(kNextArea);
}

cEvent0101::~cEvent0101() = default;

void cEvent0101::start() {
    restartStageScript(*this, &cEvent0101::coStart, new QorCoArgscoStart);
}

void cEvent0101::retry() {
    restartStageScript(*this, &cEvent0101::coRetry, new QorCoArgscoRetry);
}

void cEvent0101::stop() {
    stopCoroutines(kScriptGroup);
}

bool cEvent0101::endCok() {
    return skipStageCok<QorCoArgscoDemoStartSkip>(*this, &cEvent0101::coDemoStartSkip);
}

void cEvent0101::onSPSkillStart() {
    mSPSkillState = kSkillStarted;
}

void cEvent0101::onSPSkillEnd() {
    mSPSkillState = kSkillEnded;
}

void cEvent0101::makeStartList(std::vector<cEventSystemTask::EvCMD>& list, const math::Vector3& start) {
    const math::Vector2 walkFrom{start.x - 362.0f, start.y};
    const math::Vector2 dropFrom{start.x - 362.0f, start.y + 80.0f};
    const cEventSystemTask::EvCMD steps[] = {
        makeEvCMD_SET_SKIP_ENABLE(true),
        makeEvCMD_PL_WARP(walkFrom, false),
        makeEvCMD_WAIT_FRAME(10.0f),
        makeEvCMD_PL_DEMO_HOVER_ENABLE(true),
        makeEvCMD_FADE_IN(30.0f, 1),
        makeEvCMD_WAIT_FADE(),
        makeEvCMD_PL_WARP(dropFrom, false),
        makeEvCMD_WAIT_FRAME(3.0f),
        makeEvCMD_SET_JOY_STATE(29, 27.0f),
        makeEvCMD_WAIT_FRAME(27.0f),
        makeEvCMD_CLEAR_JOY_STATE(),
        makeEvCMD_WAIT_FRAME(18.0f),
        makeEvCMD_SET_CAMERA_PL_AIM(),
        makeEvCMD_WAIT_FRAME(30.0f),
        makeEvCMD_SET_JOY_STATE(28, 1.0f),
        makeEvCMD_WAIT_FRAME(1.0f),
        makeEvCMD_CLEAR_JOY_STATE(),
        makeEvCMD_WAIT_PL_LAND(),
        makeEvCMD_WAIT_FRAME(30.0f),
    };
    setEvCMDList(list, steps);
}

void cEvent0101::makeSkipList(std::vector<cEventSystemTask::EvCMD>& list) {
    const cEventSystemTask::EvCMD steps[] = {
        makeEvCMD_SET_SKIP_ENABLE(false),
        makeEvCMD_CLEAR_JOY_STATE(),
        makeEvCMD_PL_EVENT_FLAG_SET(),
        makeEvCMD_PL_WARP({1200.0f, 592.0f}, false),
        makeEvCMD_SET_CAMERA_POS_FIX({1200.0f, 680.0f, 0.0f}),
        makeEvCMD_SET_CAMERA_PL_AIM(),
        makeEvCMD_WAIT_FRAME(1.0f),
        makeEvCMD_PL_DEMO(int32_t(calcNameHash("共通_待機")), 0.0f),
        makeEvCMD_WAIT_FRAME(5.0f),
        makeEvCMD_PL_EVENT_FLAG_CLEAR(),
    };
    setEvCMDList(list, steps);
}

CO_FUNC(cEvent0101, coStart) {
    CO_BEGIN(coStart);
    if (isHardMode()) {
        // Ends this coroutine too when it hands over.
        CO_CALL(eventCommonStart);
        CO_RETURN();
    }
    beginStageCok(*this, &cEvent0101::coDemoStart, new QorCoArgscoDemoStart);
    while (isStageCokRunning(*this)) CO_SLEEP(0);
    handOver(nullptr);
    CO_CLEANUP;
    clearLockBits();
    CO_END;
}

CO_FUNC(cEvent0101, coRetry) {
    CO_BEGIN(coRetry);
    CO_CALL(eventCommonRetry);
    CO_CLEANUP;
    clearLockBits();
    CO_END;
}

CO_FUNC(cEvent0101, eventMain) {
    CO_BEGIN(eventMain);
    while (!isAreaCleared()) CO_SLEEP(0);
    restartStageScript(*this, &cEvent0101::coAreaEnd, new QorCoArgscoAreaEnd);
    CO_END;
}

CO_FUNC(cEvent0101, coAreaEnd) {
    CO_BEGIN(coAreaEnd);
    CO_CALL(eventCommonContinue);
    CO_END;
}

CO_FUNC(cEvent0101, coDemoStart) {
    struct QorCoLocalImpl : QorCoLocal {
        std::vector<cEventSystemTask::EvCMD> steps;
        QorTWeakPointer<cGmkWork13> panel;
        math::Vector3 start;
    };
    CO_BEGIN(coDemoStart);
    setEventFlag(kDemoFlag);
    coLocal.start = getSetDataPos("Start");
    {
        const QorTSharedPointer<QorWorkBase> made(new cGmkWork13(coLocal.start, 0));
        if (auto* panel = QorDTI::castTo<cGmkWork13>(static_cast<QorObjectBase*>(made.get()))) {
            coLocal.panel = panel;
            QorWorkBase::setLayer(panel, kDemo0101PanelRoot);
        }
    }
    while (!firstDemo0101Player()) CO_SLEEP(0);
    if (cPlWork* player = firstDemo0101Player()) {
        const float taken = kDemo0101VitalTaken * player->getVitalTotal();
        cHitStateVital* vital = demo0101Vital(*player);
        if (taken > 0.0f && vital) {
            vital->addDamage(taken);
            commitDemo0101Vital(*player, *vital);
        }
    }
    placeCameraAt(coLocal.start);
    makeStartList(coLocal.steps, coLocal.start);
    CO_CALL(eventCommonPlayEvCMD, {&coLocal.steps});
    CO_CALL(eventCommonTalk, {kDemo0101Talk, kDemo0101Label, 0});
    for (;;) {
        if (cGmkWork13* panel = coLocal.panel.get()) panel->mShow = 1;
        showStageHud();
        mTutorialWait = 1;
        mWatchSPSkill = 1;
        mSPSkillState = kSkillNone;
        while (mSPSkillState == kSkillNone) CO_SLEEP(0);
        mWatchSPSkill = 0;
        if (cGmkWork13* panel = coLocal.panel.get()) panel->mShow = 0;
        if (mSPSkillState == kSkillEnded) break;
        if (mSPSkillState != kSkillStarted) continue;
        CO_CALL(waitProcess, {kDemo0101TalkPause});
        hideStageHud();
        mTutorialWait = 0;
        CO_CALL(waitProcess, {kDemo0101TalkPause});
        CO_CALL(eventCommonTalk, {kDemo0101Talk, kDemo0101Label, 1});
    }
    hideStageHud();
    mTutorialWait = 0;
    CO_CALL(waitProcess, {kDemo0101TalkPause});
    CO_CALL(eventCommonTalk, {kDemo0101Talk, kDemo0101Label, 2});
    // Ends this coroutine: the banner takes its place.
    finishStageCok(*this);
    CO_CLEANUP;
    resetEventFlag(kDemoFlag);
    mWatchSPSkill = 0;
    if (cGmkWork13* panel = coLocal.panel.get()) panel->mShow = 0;
    CO_END;
}

CO_FUNC(cEvent0101, coDemoStartSkip) {
    struct QorCoLocalImpl : QorCoLocal {
        std::vector<cEventSystemTask::EvCMD> steps;
    };
    CO_BEGIN(coDemoStartSkip);
    while (isEventRunning()) CO_SLEEP(0);
    stopSceneFade();
    fadeOutScene(0.0f);
    while (isSceneFading()) CO_SLEEP(0);
    if (mTutorialWait) {
        hideStageHud();
        CO_CALL(waitProcess, {kDemo0101SkipHudPause});
    }
    makeSkipList(coLocal.steps);
    CO_CALL(eventCommonPlayEvCMD, {&coLocal.steps});
    {
        std::vector<cHitWork*> near;
        getPlWorkGroup().findHitWorksInRange(near, getSetDataPos("Start"), kDemo0101RefillRangeX,
                                             kDemo0101RefillRangeY);
        if (!near.empty())
            if (cHitStateVital* vital = demo0101Vital(*near.front())) {
                vital->requestFullRecover();
                commitDemo0101Vital(*near.front(), *vital);
            }
    }
    refreshStageHud();
    fadeInScene(kDemo0101SkipFadeIn);
    while (isSceneFading()) CO_SLEEP(0);
    finishStageCok(*this);
    CO_CLEANUP;
    clearLockBits();
    CO_END;
}
