#include "game/event/cEvent0202.h"

#include "engine/core/QorNameHash.h"
#include "game/event/base/EventUtility.h"
#include "game/event/system/EvCMDBuilders.h"
#include "game/work/StageUtility.h"

#include <cstdio>

EVENT_DEFINE_DTI(cEvent0202, cEvent)

using EvCMD = cEventSystemTask::EvCMD;

const cEvent0202::MagmaSection cEvent0202::kSections[kSectionCount] = {
    {"magma01", 0, {3120.0f, 480.0f, 0.0f}, {3120.0f, 2530.0f, 0.0f}, 60.0f, 80.0f, "ZaRuNavi_14", 3, 16.0f, 270.0f},
    {"magma02", 1, {4176.0f, 2176.0f, 0.0f}, {9728.0f, 2176.0f, 0.0f}, 40.0f, 80.0f, "ZaRuNavi_15", 4, 128.0f,
     16.0f},
    {"magma03", 0, {10800.0f, 1840.0f, 0.0f}, {10800.0f, 3890.0f, 0.0f}, 60.0f, 80.0f, "ZaRuNavi_16", 5, 16.0f,
     270.0f},
};

namespace {

// The flowing section closes its way back with an event block (0x600f1)
// standing 48 above its end marker; the rising ones with a left limit.
constexpr uint8_t kMagmaFlowSection = 1;
constexpr int32_t kMagmaBlockKind = 6;
constexpr int32_t kMagmaBlockNumber = 241;
constexpr float kMagmaBlockRise = 48.0f;
constexpr uint32_t kMagmaBlockWidth = 112;
constexpr uint32_t kMagmaBlockHeight = 48;
constexpr float kMagmaBeginWidth = 16.0f;
constexpr float kMagmaBeginHeight = 270.0f;
// The end demo of a rising section runs the player this far past E.
constexpr float kMagmaEndRun = 64.0f;
constexpr float kMagmaHaltExtra = 30.0f;

int32_t magmaAreaHash(const char* name) {
    return int32_t(calcNameHash(name));
}

EvCMD magmaBlockRecord(const math::Vector3& end) {
    return makeEvCMD_BOOT_WORK(magmaAreaHash("EventBlock"), kMagmaBlockKind, kMagmaBlockNumber,
                               {end.x, end.y + kMagmaBlockRise, end.z}, 0, kMagmaBlockWidth, kMagmaBlockHeight, 0);
}

math::Vector3 magmaMarker(const char* format, uint8_t section) {
    char name[32];
    std::snprintf(name, sizeof name, format, int(section));
    return getSetDataPos(name);
}

// The prepared list replaced by the steps and handed over with the default
// request {100, 4, 0x1000101}; nothing without a task.
void playMagmaList(const std::vector<EvCMD>& steps) {
    if (!cEventSystemTask::getInstance()) return;
    addEventSteps(steps, true);
    submitEventSteps();
}

} // namespace

cEvent0202::cEvent0202(cEventDelivaryInfo* info) : cEventContinueArea(info, kNextArea) {}

cEvent0202::~cEvent0202() = default;

std::vector<EvCMD> cEvent0202::makeBootList(uint8_t index) {
    const MagmaSection& section = kSections[index];
    const int32_t magma = magmaAreaHash(section.magmaName);
    return {makeEvCMD_BOOT_WORK(magma, kMagmaKind, kMagmaNumber, section.begin, uint32_t(section.kind)),
            makeEvCMD_ACTION_WORK(magma, magmaAreaHash("移動終了座標設定"), section.end.x, section.end.y)};
}

std::vector<EvCMD> cEvent0202::makeRestartList(uint8_t section, const math::Vector3& end) {
    if (section == kMagmaFlowSection) return {magmaBlockRecord(end)};
    return {makeEvCMD_PL_AREA_LEFT(end.x)};
}

std::vector<EvCMD> cEvent0202::makeStartList(uint8_t index, const math::Vector3& begin, const math::Vector3& run) {
    const MagmaSection& section = kSections[index];
    const int32_t magma = magmaAreaHash(section.magmaName);
    return {makeEvCMD_JOY_CTRL(false),
            makeEvCMD_SET_FLAG(0, true),
            makeEvCMD_SET_FLAG(1, true),
            makeEvCMD_SET_FLAG(2, true),
            makeEvCMD_PL_RUN(run.x),
            makeEvCMD_WAIT_PL(),
            makeEvCMD_WAIT_CAMERA_MOVE(),
            makeEvCMD_ACTION_WORK(magma, magmaAreaHash("移動開始")),
            makeEvCMD_WAIT_FRAME(section.startWait),
            makeEvCMD_ACTION_WORK(magma, magmaAreaHash("移動停止"), section.pauseBase + kMagmaHaltExtra),
            makeEvCMD_PL_AREA_LEFT(begin.x),
            makeEvCMD_WAIT_FRAME(30.0f),
            makeEvCMD_JOY_CTRL(true),
            makeEvCMD_SET_FLAG(0, false),
            makeEvCMD_SET_FLAG(1, false),
            makeEvCMD_SET_FLAG(2, false)};
}

std::vector<EvCMD> cEvent0202::makeEndList(uint8_t section, const math::Vector3& end) {
    const int32_t magma = magmaAreaHash(kSections[section].magmaName);
    std::vector<EvCMD> list = {makeEvCMD_JOY_CTRL(false), makeEvCMD_ACTION_WORK(magma, magmaAreaHash("終了"))};
    if (section == kMagmaFlowSection) {
        list.push_back(makeEvCMD_WAIT_PL_LAND());
        list.push_back(magmaBlockRecord(end));
    } else {
        list.push_back(makeEvCMD_PL_RUN(end.x + kMagmaEndRun));
        list.push_back(makeEvCMD_WAIT_PL());
        list.push_back(makeEvCMD_PL_AREA_LEFT(end.x));
    }
    list.push_back(makeEvCMD_WAIT_CAMERA_MOVE());
    list.push_back(makeEvCMD_JOY_CTRL(true));
    list.push_back(makeEvCMD_REMOVE_WORK(magma));
    return list;
}

CO_FUNC(cEvent0202, eventMain) {
    CO_BEGIN(eventMain);
    attachWorkToStage();
    for (uint8_t section = 0; section < kSectionCount; ++section)
        CO_CALL_ASYNC(coMagmaArea, kScriptGroup, {section});
    while (!isAreaCleared()) CO_SLEEP(0);
    // Ends the sections wherever they wait.
    handOverToAreaEnd();
    CO_END;
}

CO_FUNC(cEvent0202, coMagmaArea) {
    struct QorCoLocalImpl : QorCoLocal {
        math::Vector3 begin, run, end;
    };
    CO_BEGIN(coMagmaArea);
    cEventSystemTask::boot({.replace = 0, .player = getTriggerWork(), .camera = nullptr});
    while (!isEventSystemReady()) CO_SLEEP(0);
    coLocal.end = magmaMarker("EvEndPos%d", coArgs.section);
    // Re-entered from this section's marker: its way back is closed already.
    if (getRetryPointNumber() == kSections[coArgs.section].retryMarker)
        playMagmaList(makeRestartList(coArgs.section, coLocal.end));
    playMagmaList(makeBootList(coArgs.section));
    while (isEventRunning()) CO_SLEEP(0);
    coLocal.begin = magmaMarker("EvBeginPos%d", coArgs.section);
    CO_CALL(coCheckEventTrigger,
            {coLocal.begin.x, coLocal.begin.y, coLocal.begin.z, kMagmaBeginWidth, kMagmaBeginHeight});
    coLocal.run = magmaMarker("EvPLPos%d", coArgs.section);
    playMagmaList(makeStartList(coArgs.section, coLocal.begin, coLocal.run));
    while (isEventRunning()) CO_SLEEP(0);
    playStageNavi(kSections[coArgs.section].navi);
    CO_CALL(coCheckEventTrigger, {coLocal.end.x, coLocal.end.y, coLocal.end.z, kSections[coArgs.section].endWidth,
                                  kSections[coArgs.section].endHeight});
    playMagmaList(makeEndList(coArgs.section, coLocal.end));
    while (isEventRunning()) CO_SLEEP(0);
    CO_END;
}
