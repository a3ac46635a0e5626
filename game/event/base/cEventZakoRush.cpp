// The zako rush: an arena between two gates where waves of common enemies
// attack until they are spent or the alert lamp is broken. The event lays it
// out from named points of the placement data, shuts the gates, moves the
// player and the camera in and out through command lists, and leaves the
// waves to the rush manager. Its phase byte says where the rush is:
//
//   1 started  2 approach  3 gates shutting  4 moving in  5 battle
//   6 handing back  7 exit opening, moving out  8 ended  9 no manager

#include "engine/core/QorNameHash.h"
#include "game/data/cZakoRushDB.h"
#include "game/data/cZakoRushStageDB.h"
#include "game/enemy/ZakoRush.h"
#include "game/event/base/EventUtility.h"
#include "game/event/base/cEvent.h"
#include "game/event/system/EvCMD.h"
#include "game/gimmick/cGmkWork09.h"
#include "game/gimmick/cGmkWork12.h"
#include "game/work/cActWork.h"
#include "game/work/cWorkGroup.h"

#include <cmath>
#include <iterator>
#include <vector>

namespace {

using RushCmd = cEventSystemTask::EvCMD;

constexpr uint32_t kRushGroup = cEvent::kZakoRushGroup;
constexpr int32_t kRushRoot = 2;
// How far past a gate the player is run, and beyond the exit a player
// needs no rush.
constexpr float kRushGateMargin = 48.0f;
constexpr float kRushNearDistance = 512.0f;
// Enemies left behind the entrance within this reach of it destroy themselves.
constexpr float kRushClearRangeX = 960.0f;
constexpr float kRushClearRangeY = 540.0f;
constexpr float kRushLampBrokenWait = 10.0f;
constexpr float kRushBGMFade = 30.0f;

const char* const kRushPointNames[] = {"ZakoRushBasePos",     "ZakoRushBattleCam",   "ZakoRushExitCam",
                                       "ZakoRushEnter",       "ZakoRushExit",        "ZakoRushAlertLamp",
                                       "ZakoRushGenerator00", "ZakoRushGenerator01", "ZakoRushGenerator02"};
enum RushPoint { kRushBase, kRushBattleCam, kRushExitCam, kRushEnter, kRushExit, kRushLamp, kRushGenerator };
constexpr int kRushRequiredPoints = 5;
constexpr int kRushGeneratorCount = 3;

bool isZeroPoint(const math::Vector3& p) {
    return p.x * p.x + p.y * p.y + p.z * p.z == 0.0f;
}

// Where the gimmicks of the rush stand: position and origin position.
void placeRushWork(cWork* work, const math::Vector3& point) {
    work->mLocalMatrix.setTranslation(point.x, point.y, point.z);
    for (int32_t axis = 0; axis < 3; ++axis)
        work->getTween().setChannel(QorTween::kPositionX + axis, (&point.x)[axis]);
    work->getTween().commitPosition();
}

} // namespace

bool cEvent::startZakoRush(const char* name) {
    for (int point = 0; point < kRushRequiredPoints; ++point)
        if (isZeroPoint(getSetDataPos(kRushPointNames[point]))) return false;
    if (!name || !*name || !findZakoRush(name)) return false;
    if (!ZakoRush::exists()) ZakoRush::create();
    if (!ZakoRush::exists()) return false;
    mZakoRushPhase = 1;
    mZakoRushName = name;
    startCoroutine(&cEvent::eventZakoRushProcess, new QorCoArgseventZakoRushProcess, kRushGroup);
    return true;
}

bool cEvent::startZakoRushByIndex(uint32_t row) {
    const cZakoRushStageDB::Record record = cZakoRushStageDB::getRecord(row);
    return record && startZakoRush(cZakoRushStageDB::getRushLabel(record));
}

CO_FUNC(cEvent, eventZakoRushProcess) {
    struct QorCoLocalImpl : QorCoLocal {
        math::Vector3 base{}, battleCam{}, exitCam{};
        float distance = 0.0f;
        float direction = 1.0f;
        QorTWeakPointer<cGmkWork12> enter, exit;
        QorTWeakPointer<cGmkWork09> lamp;
        QorTSharedPointer<cGmkWork09Generator> generators[kRushGeneratorCount];
        QorTWeakPointer<cActWork> work;
        std::vector<RushCmd> commands;
        bool needed = false, hasLamp = false, lampDestroyed = false, near = false;
    };
    CO_BEGIN(eventZakoRushProcess);
    if (!ZakoRush::exists()) {
        mZakoRushPhase = 9;
        CO_RETURN();
    }
    ZakoRush::registerResources(mZakoRushName);
    ZakoRush::startLoad();
    while (ZakoRush::isBusy()) CO_SLEEP(0);

    // The arena.
    {
        coLocal.work = getTriggerWork();
        math::Vector3 points[std::size(kRushPointNames)];
        for (size_t i = 0; i < std::size(kRushPointNames); ++i) points[i] = getSetDataPos(kRushPointNames[i]);
        coLocal.base = points[kRushBase];
        coLocal.battleCam = points[kRushBattleCam];
        coLocal.exitCam = points[kRushExitCam];
        const bool exitRight = points[kRushExit].x > points[kRushEnter].x;
        coLocal.direction = exitRight ? 1.0f : -1.0f;
        const float workX = coLocal.work ? coLocal.work.get()->getCenterPos().x : 0.0f;
        coLocal.needed = coLocal.direction * kRushGateMargin > workX - points[kRushExit].x;
        const int32_t side = exitRight ? 2 : 1;
        coLocal.enter = dynamic_cast<cGmkWork12*>(
            bootGmkWork12(calcNameHash(kRushPointNames[kRushEnter]), points[kRushEnter], 3, side));
        coLocal.exit = dynamic_cast<cGmkWork12*>(
            bootGmkWork12(calcNameHash(kRushPointNames[kRushExit]), points[kRushExit], 3, side));
        for (cGmkWork12* gate : {coLocal.enter.get(), coLocal.exit.get()})
            if (gate) gate->setIdle(false);
        if (coLocal.needed) {
            if (!isZeroPoint(points[kRushLamp])) {
                QorTSharedPointer<cGmkWork09> lamp(new cGmkWork09(0, 0, 0, 0, 0));
                placeRushWork(lamp.get(), points[kRushLamp]);
                QorWorkBase::setLayer(lamp.get(), kRushRoot);
                coLocal.lamp = lamp.get();
                coLocal.hasLamp = true;
            }
            // Shown (under the same root) for the length of the rush.
            for (int i = 0; i < kRushGeneratorCount; ++i) {
                if (isZeroPoint(points[kRushGenerator + i])) continue;
                coLocal.generators[i] = new cGmkWork09Generator(0, 0, 0, 0, 0);
                placeRushWork(coLocal.generators[i].get(), points[kRushGenerator + i]);
                QorWorkBase::setLayer(coLocal.generators[i].get(), kRushRoot);
            }
            mZakoRushPhase = 2;
        } else {
            // Already past the exit: the arena stays shut behind the player.
            for (cGmkWork12* gate : {coLocal.enter.get(), coLocal.exit.get()})
                if (gate) gate->requestClose({.immediate = 1});
            ZakoRush::clearResources();
            mZakoRushPhase = 8;
        }
    }
    if (coLocal.needed) {
        // Approach: near once the work is within reach of the base (but not on it).
        while (!coLocal.near) {
            if (cActWork* work = coLocal.work.get()) {
                const math::Vector3 centre = work->getCenterPos();
                const float dx = centre.x - coLocal.base.x, dy = centre.y - coLocal.base.y,
                            dz = centre.z - coLocal.base.z;
                coLocal.distance = std::sqrt(dx * dx + dy * dy + dz * dz);
                if (coLocal.distance != 0.0f && coLocal.distance < kRushNearDistance) coLocal.near = true;
            }
            CO_SLEEP(0);
        }
        if (cGmkWork12* enter = coLocal.enter.get()) enter->setIdle(true);
        if (cGmkWork12* exit = coLocal.exit.get()) exit->requestClose({.immediate = 1});
        mZakoRushPhase = 3;

        // The entrance shuts behind the player by itself.
        while (coLocal.enter && coLocal.enter.get()->isStill()) CO_SLEEP(0);
        mZakoRushPhase = 4;
        coLocal.commands = {
            RushCmd(EventCommand::JOY_CTRL),
            RushCmd(EventCommand::PL_RUN, 0, 0, 0, coLocal.base.x),
            RushCmd(EventCommand::WAIT_PL),
            RushCmd(EventCommand::SET_CAMERA_POS_SMOOTH, 0, 0, 0, coLocal.battleCam.x, coLocal.battleCam.y,
                    coLocal.battleCam.z),
            RushCmd(EventCommand::WAIT_CAMERA_MOVE),
            RushCmd(EventCommand::PL_AREA, 0, 0, 0, coLocal.battleCam.x, coLocal.battleCam.y)};
        CO_CALL(eventCommonPlayEvCMD, {&coLocal.commands});

        if (cGmkWork12* enter = coLocal.enter.get()) {
            const math::Vector3 centre = enter->getCenterPos();
            std::vector<cActWork*> found;
            getEmWorkGroup().findActWorksInRange(found, centre, kRushClearRangeX, kRushClearRangeY);
            for (cActWork* enemy : found)
                if ((enemy->getCenterPos().x - centre.x) * coLocal.direction < 0.0f) enemy->requestDestroy();
        }
        if (cGmkWork09* lamp = coLocal.lamp.get()) lamp->reqPlay();
        while (coLocal.lamp && coLocal.lamp.get()->getState() != cGmkWork09::kStateOn) CO_SLEEP(0);

        // Battle.
        mZakoRushPhase = 5;
        playZakoRushBGM();
        resetWorkFlag2();
        if (!ZakoRush::isBusy() && ZakoRush::startRush(coLocal.base, mZakoRushName)) {
            for (;;) {
                if (!ZakoRush::isBusy()) break;
                if (!coLocal.lampDestroyed && coLocal.lamp && coLocal.lamp.get()->isVitalEmpty())
                    coLocal.lampDestroyed = true;
                if (coLocal.lampDestroyed) break;
                CO_SLEEP(0);
            }
        }
        if (coLocal.lampDestroyed) {
            CO_CALL(waitProcess, {kRushLampBrokenWait});
            ZakoRush::destroyAll();
        }

        // Hand-back.
        mZakoRushPhase = 6;
        coLocal.commands = {RushCmd(EventCommand::JOY_CTRL), RushCmd(EventCommand::PL_AREA, -1)};
        CO_CALL(eventCommonPlayEvCMD, {&coLocal.commands});

        // The exit opens.
        if (cGmkWork09* lamp = coLocal.lamp.get())
            if (lamp->getState() != cGmkWork09::kStateBroken) lamp->reqStop();
        while (coLocal.lamp && coLocal.lamp.get()->getState() != cGmkWork09::kStateOff &&
               coLocal.lamp.get()->getState() != cGmkWork09::kStateBroken)
            CO_SLEEP(0);
        stopZakoRushBGM(kRushBGMFade);
        if (cGmkWork12* exit = coLocal.exit.get()) exit->requestOpen({.immediate = 0});
        while (coLocal.exit && coLocal.exit.get()->getState() != cGmkWork12::kOpen) CO_SLEEP(0);
        if (cGmkWork12* exit = coLocal.exit.get()) exit->setIdle(true);
        resetWorkFlag2();
        mZakoRushPhase = 7;
        while (coLocal.exit && !coLocal.exit.get()->checkFlag()) CO_SLEEP(0);
        {
            const float exitX = coLocal.exit ? coLocal.exit.get()->getPos().x : 0.0f;
            coLocal.commands = {
                RushCmd(EventCommand::JOY_CTRL),
                RushCmd(EventCommand::PL_RUN, 0, 0, 0, coLocal.direction * kRushGateMargin + exitX),
                RushCmd(EventCommand::WAIT_PL),
                RushCmd(EventCommand::SET_CAMERA_POS_SMOOTH, 0, 0, 0, coLocal.exitCam.x, coLocal.exitCam.y,
                        coLocal.exitCam.z),
                RushCmd(EventCommand::WAIT_CAMERA_MOVE)};
        }
        CO_CALL(eventCommonPlayEvCMD, {&coLocal.commands});
        if (cGmkWork09* lamp = coLocal.lamp.get()) lamp->end();
        for (QorTSharedPointer<cGmkWork09Generator>& generator : coLocal.generators)
            if (generator) generator->end();
        ZakoRush::clearResources();
        resetWorkFlag2();
    }

    // Leaving: the camera follows the work again once it is past the exit view.
    while (coLocal.work && coLocal.work.get()->getCenterPos().x <= coLocal.exitCam.x) CO_SLEEP(0);
    attachWorkToStage();
    CO_CLEANUP;
    mZakoRushPhase = 8;
    CO_END;
}
