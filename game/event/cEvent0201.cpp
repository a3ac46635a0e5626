#include "game/event/cEvent0201.h"

#include "game/event/base/EventUtility.h"
#include "game/event/base/StageEvent.h"
#include "game/event/system/EvCMDBuilders.h"
#include "game/frame/cApplication.h"
#include "game/work/StageUtility.h"
#include "game/work/cActWork.h"
#include "game/work/cWorkGroup.h"

EVENT_DEFINE_DTI(cEvent0201, cEvent)

namespace {

constexpr float kFall0201BlockRise = 32.0f;
constexpr float kFall0201BlockWidth = 500.0f;
constexpr float kFall0201BlockHeight = 32.0f;
// The triggers: a tall post at the navigator's point, a flat line at the fall.
constexpr float kFall0201NaviWidth = 64.0f;
constexpr float kFall0201NaviHeight = 540.0f;
constexpr float kFall0201LineWidth = 480.0f;
constexpr float kFall0201LineHeight = 16.0f;
// Enemies nearer than this to the fall's end go before the player lands.
constexpr float kFall0201ClearX = 480.0f;
constexpr float kFall0201ClearY = 540.0f;

} // namespace

cEvent0201::cEvent0201(cEventDelivaryInfo* info) : cEventContinueArea(info, kNextArea, "Demo_02", "Demo_02_") {}

cEvent0201::~cEvent0201() = default;

cEventSystemTask::EvCMD cEvent0201::makeBlockRecord(const math::Vector3& end) {
    return makeEvCMD_BOOT_WORK(int32_t(kBlockId), kBlockKind, kBlockNumber,
                               {end.x, end.y + kFall0201BlockRise, 0.0f}, 0, uint32_t(kFall0201BlockWidth),
                               uint32_t(kFall0201BlockHeight));
}

void cEvent0201::makeFallList(std::vector<cEventSystemTask::EvCMD>& list, const math::Vector3& end,
                              const math::Vector3& camera) {
    const cEventSystemTask::EvCMD steps[] = {
        makeEvCMD_SET_COK_STATE_OFF(),
        makeEvCMD_JOY_CTRL(false),
        makeEvCMD_SET_FLAG(0, true),
        makeEvCMD_SET_FLAG(1, true),
        makeEvCMD_SET_FLAG(2, true),
        makeEvCMD_FADE_OUT(15.0f, 1),
        makeEvCMD_WAIT_FADE(),
        makeEvCMD_PL_WARP({end.x, end.y}, false),
        makeEvCMD_SET_CAMERA_POS_FIX({camera.x, camera.y, 0.0f}),
        makeEvCMD_WAIT_FRAME(10.0f),
        makeEvCMD_FADE_IN(15.0f, 1),
        makeEvCMD_WAIT_FADE(),
        makeEvCMD_WAIT_PL_LAND(),
        makeBlockRecord(end),
        makeEvCMD_SET_CAMERA_PL_AIM(),
        makeEvCMD_SET_COK_STATE_ON(),
        makeEvCMD_JOY_CTRL(true),
        makeEvCMD_SET_FLAG(0, false),
        makeEvCMD_SET_FLAG(1, false),
        makeEvCMD_SET_FLAG(2, false),
        makeEvCMD_SET_FLAG(4, false),
    };
    setEvCMDList(list, steps);
}

CO_FUNC(cEvent0201, eventMain) {
    CO_BEGIN(eventMain);
    CO_CALL_ASYNC(coFallEvent, kScriptGroup);
    while (!isAreaCleared()) CO_SLEEP(0);
    handOverToAreaEnd();
    CO_END;
}

CO_FUNC(cEvent0201, coFallEvent) {
    struct QorCoLocalImpl : QorCoLocal {
        std::vector<cEventSystemTask::EvCMD> steps;
        math::Vector3 line;
        math::Vector3 end;
        math::Vector3 navi;
    };
    CO_BEGIN(coFallEvent);
    coLocal.end = getSetDataPos("EventEndLine0");
    coLocal.line = getSetDataPos("EventLine0");
    if (getRetryPointNumber() >= 1) {
        // Past the fall already: only the block that closes the way back.
        if (cEventSystemTask::getInstance()) {
            const cEventSystemTask::EvCMD steps[] = {makeBlockRecord(coLocal.end)};
            setEvCMDList(coLocal.steps, steps);
            addEventSteps(coLocal.steps, true);
            submitEventSteps();
        }
        CO_RETURN();
    }
    coLocal.navi = getSetDataPos("BootZaRuNavi0");
    CO_CALL(coCheckEventTrigger, {coLocal.navi.x, coLocal.navi.y, 0.0f, kFall0201NaviWidth, kFall0201NaviHeight});
    playStageNavi("ZaRuNavi_11");
    CO_CALL(coCheckEventTrigger,
            {coLocal.line.x, coLocal.line.y, 0.0f, kFall0201LineWidth, kFall0201LineHeight});
    {
        std::vector<cActWork*> near;
        getEmWorkGroup().findActWorksInRange(near, coLocal.end, kFall0201ClearX, kFall0201ClearY);
        for (cActWork* enemy : near) enemy->end();
    }
    cEventSystemTask::boot({.replace = 0, .player = getTriggerWork(), .camera = nullptr});
    while (!isEventSystemReady()) CO_SLEEP(0);
    if (cEventSystemTask::getInstance()) {
        makeFallList(coLocal.steps, coLocal.end, getSetDataPos("EventCam0"));
        addEventSteps(coLocal.steps, true);
        submitEventSteps();
        while (isEventRunning()) CO_SLEEP(0);
    }
    playStageNavi("ZaRuNavi_12");
    CO_END;
}
