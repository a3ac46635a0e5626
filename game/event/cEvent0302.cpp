#include "game/event/cEvent0302.h"

#include "engine/core/QorNameHash.h"
#include "game/event/base/EventUtility.h"
#include "game/event/system/EvCMDBuilders.h"
#include "game/gimmick/cGmkWork12.h"

EVENT_DEFINE_DTI(cEvent0302, cEvent)

using EvCMD = cEventSystemTask::EvCMD;

namespace {

// The shut-out lines are tall posts; the fight's trigger a narrower one.
constexpr float kShutoutLineWidth = 64.0f;
constexpr float kShutoutLineHeight = 540.0f;
constexpr float kMBs01BeginWidth = 32.0f;
constexpr float kMBs01BeginHeight = 540.0f;
constexpr float kMBs01RunOffset = 112.0f;
constexpr float kMBs01Band = 272.0f;
constexpr float kMBs01WarpRise = 32.0f;
constexpr uint32_t kMBs01FightMusic = 2;
constexpr uint32_t kMBs01DeathMusic = 31;
constexpr uint32_t kMBs01AfterMusic = 6;
constexpr int32_t kMBs01DeathMusicSlot = 4;
constexpr int32_t kMBs01BattleFlag = 3;

int32_t mbs01Hash(const char* name) {
    return int32_t(calcNameHash(name));
}

// Hands the left border over to the running task without waiting for it;
// nothing without a task.
void setShutoutBorder(float x) {
    if (!cEventSystemTask::getInstance()) return;
    addEventSteps({makeEvCMD_PL_AREA_LEFT(x)}, true);
    submitEventSteps();
}

} // namespace

float cEvent0302::FightPoints::runTarget() const {
    return camera.x - kMBs01RunOffset;
}

math::Vector2 cEvent0302::FightPoints::warpPoint() const {
    const float band = kMBs01Band * float(int32_t(camera.y) / int32_t(kMBs01Band));
    return {runTarget(), band + kMBs01WarpRise};
}

cEvent0302::cEvent0302(cEventDelivaryInfo* info) : cEventContinueArea(info, kNextArea) {}

cEvent0302::~cEvent0302() = default;

std::vector<EvCMD> cEvent0302::makeFightList(const FightPoints& points) {
    const int32_t boss = mbs01Hash("MBsWork01");
    const EvCMD steps[] = {
        makeEvCMD_SET_COK_STATE_OFF(),
        makeEvCMD_JOY_CTRL(false),
        makeEvCMD_SET_FLAG(0, true),
        makeEvCMD_SET_FLAG(1, true),
        makeEvCMD_SET_FLAG(2, true),
        makeEvCMD_BGM_OFF(30.0f, 0),
        makeEvCMD_SET_EVENT_CAMERA_MODE(1),
        makeEvCMD_SET_SMOOTH_CAMERA_SPEED_MAX({6.0f, 6.0f, 0.0f}),
        makeEvCMD_BOOT_WORK(boss, kBossKind, kBossNumber, points.boss),
        // The approach and the entrance may be skipped.
        makeEvCMD_SET_SKIP_ENABLE(true),
        makeEvCMD_PL_RUN(points.runTarget()),
        makeEvCMD_WAIT_PL(),
        makeEvCMD_SET_CAMERA_POS_SMOOTH(points.camera),
        makeEvCMD_WAIT_CAMERA_MOVE(),
        makeEvCMD_PL_AREA({points.camera.x, points.camera.y}),
        makeEvCMD_PL_WARP(points.warpPoint(), false),
        makeEvCMD_BGM_PLAY(kMBs01FightMusic, 0.0f, 0),
        makeEvCMD_WAIT_FRAME(30.0f),
        makeEvCMD_ACTION_WORK(boss, mbs01Hash("登場")),
        makeEvCMD_WAIT_WORK(boss),
        makeEvCMD_WAIT_FRAME(10.0f),
        makeEvCMD_SET_SKIP_ENABLE(false),
        makeEvCMD_SKIP_BREAK(),
        // A skipped entrance still has to end before the fight starts.
        makeEvCMD_WAIT_WORK(boss),
        makeEvCMD_ACTION_WORK(boss, mbs01Hash("戦闘開始")),
        makeEvCMD_SET_FLAG(kMBs01BattleFlag, true),
        makeEvCMD_SET_COK_STATE_ON(),
        makeEvCMD_JOY_CTRL(true),
        makeEvCMD_SET_FLAG(0, false),
        makeEvCMD_SET_FLAG(1, false),
        makeEvCMD_SET_FLAG(2, false),
        makeEvCMD_SET_FLAG(4, false),
        makeEvCMD_SET_EVENT_CAMERA_MODE(0),
        makeEvCMD_WAIT_WORK_STATUS(boss, mbs01Hash("死亡中")),
        makeEvCMD_ACTION_WORK(boss, mbs01Hash("退場")),
        makeEvCMD_SET_COK_STATE_OFF(),
        makeEvCMD_JOY_CTRL(false),
        makeEvCMD_SET_FLAG(0, true),
        makeEvCMD_SET_FLAG(1, true),
        makeEvCMD_SET_FLAG(2, true),
        makeEvCMD_SET_FLAG(kMBs01BattleFlag, false),
        makeEvCMD_BGM_VOLUME_CHANGE(0.0f, 8.0f),
        makeEvCMD_WAIT_FRAME(4.0f),
        makeEvCMD_WAIT_WORK_STATUS(boss, mbs01Hash("死亡変身")),
        // No fade for the death music.
        makeEvCMD_BGM_PLAY(kMBs01DeathMusic, -1.0f, kMBs01DeathMusicSlot),
        makeEvCMD_BGM_PLAY(kMBs01AfterMusic, 0.0f, 0),
        makeEvCMD_WAIT_FRAME(500.0f),
        makeEvCMD_BGM_VOLUME_CHANGE(1.0f, 0.0f),
        makeEvCMD_PL_AREA_OFF(),
        makeEvCMD_WAIT_WORK_STATUS(boss, mbs01Hash("死亡済み")),
        makeEvCMD_SET_COK_STATE_ON(),
        makeEvCMD_JOY_CTRL(true),
        makeEvCMD_SET_FLAG(0, false),
        makeEvCMD_SET_FLAG(1, false),
        makeEvCMD_SET_FLAG(2, false),
        makeEvCMD_SET_FLAG(4, false),
    };
    return {std::begin(steps), std::end(steps)};
}

std::vector<EvCMD> cEvent0302::makeAfterFightList() {
    return {makeEvCMD_JOY_CTRL(true), makeEvCMD_SET_CAMERA_PL_AIM(), makeEvCMD_SET_FLAG(0, false),
            makeEvCMD_SET_FLAG(1, false), makeEvCMD_SET_FLAG(2, false)};
}

CO_FUNC(cEvent0302, eventMain) {
    CO_BEGIN(eventMain);
    CO_CALL_ASYNC(coShutoutArea, kScriptGroup);
    CO_CALL_ASYNC(eventBattleMBs01, kScriptGroup);
    while (!isAreaCleared()) CO_SLEEP(0);
    // Ends the shut-out and the fight wherever they are.
    handOverToAreaEnd();
    CO_END;
}

CO_FUNC(cEvent0302, coShutoutArea) {
    struct QorCoLocalImpl : QorCoLocal {
        math::Vector3 line, endLine;
    };
    CO_BEGIN(coShutoutArea);
    coLocal.endLine = getSetDataPos("EventEndLine0");
    if (getRetryPointNumber() >= 3) {
        setShutoutBorder(coLocal.endLine.x);
        CO_RETURN();
    }
    coLocal.line = getSetDataPos("EventLine0");
    CO_CALL(coCheckEventTrigger, {coLocal.line.x, coLocal.line.y, 0.0f, kShutoutLineWidth, kShutoutLineHeight});
    setShutoutBorder(coLocal.line.x);
    CO_CALL(coCheckEventTrigger,
            {coLocal.endLine.x, coLocal.endLine.y, 0.0f, kShutoutLineWidth, kShutoutLineHeight});
    setShutoutBorder(coLocal.endLine.x);
    CO_END;
}

CO_FUNC(cEvent0302, eventBattleMBs01) {
    struct QorCoLocalImpl : QorCoLocal {
        math::Vector3 begin;
        FightPoints points;
        QorTWeakPointer<cGmkWork12> exit;
        std::vector<EvCMD> steps;
    };
    CO_BEGIN(eventBattleMBs01);
    coLocal.begin = getSetDataPos("MBs01BeginPos");
    coLocal.points = {getSetDataPos("MBs01"), getSetDataPos("MBs01Cam")};
    if (const math::Vector3 exit = getSetDataPos("MBs01ExitPos"); exit.x != 0.0f && exit.y != 0.0f) {
        auto* gate = dynamic_cast<cGmkWork12*>(bootGmkWork12(calcNameHash("MBs01Exit"), {exit.x, exit.y, 0.0f},
                                                             kExitGateKind, kExitGateShutterId));
        if (gate) {
            // Shut from the start; only the event opens it.
            coLocal.exit = gate;
            gate->setIdle(false);
            gate->requestClose({.immediate = 1});
        }
    }
    attachWorkToStage();
    CO_CALL(coCheckEventTrigger, {coLocal.begin.x, coLocal.begin.y, 0.0f, kMBs01BeginWidth, kMBs01BeginHeight});
    coLocal.steps = makeFightList(coLocal.points);
    CO_CALL(eventCommonPlayEvCMD, {&coLocal.steps});
    coLocal.steps = makeAfterFightList();
    CO_CALL(eventCommonPlayEvCMD, {&coLocal.steps});
    if (!coLocal.exit) CO_RETURN();
    coLocal.exit.get()->requestOpen({.immediate = 0});
    while (coLocal.exit && coLocal.exit.get()->getState() != cGmkWork12::kOpen) CO_SLEEP(0);
    // Open, it closes behind the player who walks through it.
    if (coLocal.exit) coLocal.exit.get()->setIdle(true);
    CO_END;
}
