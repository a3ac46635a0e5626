// The player commands: the player work the task was booted with runs to a
// mark, is waited for, frozen, warped, fenced in, and given the actions,
// abilities and partner modes a demo needs. Each does nothing without a
// player, except PL_AREA, which fences the play field whoever is in it. Only
// the three waits look at fast-forwarding: what the others set lasts, so a
// skipped list must still set it.

#include "game/event/system/cEventSystemTask.h"

#include "game/event/system/EventActionRequest.h"
#include "game/event/system/EventCommandArgs.h"
#include "game/gimmick/cGmkShutterWork.h"
#include "game/hit/OzrcCollSys.h"
#include "game/player/cPlWork.h"

namespace {

// PL_AREA mode 0: an area this wide centred on word 3.
constexpr float kEventAreaHalfWidth = 240.0f;
constexpr float kEventAreaWidth = 480.0f;
// PL_SHUTTER's offset from the shutter is in units of this.
constexpr float kShutterOffsetUnit = 64.0f;
// Run modes the player is told.
constexpr int32_t kRunToMark = 1;
constexpr int32_t kRunToShutter = 2;
// Area limits (OzrcCollAreaLine's sides).
constexpr uint8_t kAreaLimitCount = 4;
constexpr uint8_t kAreaRight = 2;
constexpr uint8_t kAreaLeft = 3;

cPlWork* playerOf(const QorTWeakPointer<QorWorkBase>& link) {
    return dynamic_cast<cPlWork*>(link.get());
}

// Word 0 = 0 sets word 1, 1 clears, other values do nothing.
void applyPartnerDemo(cPlWork* player, const cEventSystemTask::EvCMD& command, void (cPlWork::*set)(int32_t),
                      void (cPlWork::*clear)()) {
    if (!player) return;
    if (command.getInt(0) == 0)
        (player->*set)(command.getInt(1));
    else if (command.getInt(0) == 1)
        (player->*clear)();
}

} // namespace

// Every step: done when fast-forwarding, without a player, or once the
// player has ended its event run and stands idle.
CO_FUNC(cEventSystemTask, co_WAIT_PL) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_WAIT_PL);
    for (;;) {
        if (isFastForwarding()) break;
        if (cPlWork* player = playerOf(playerLink); !player || player->isEventWaitDone()) break;
        CO_SLEEP(0);
    }
    CO_END;
}

// As WAIT_PL, until the player touches the ground.
CO_FUNC(cEventSystemTask, co_WAIT_PL_LAND) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_WAIT_PL_LAND);
    for (;;) {
        if (isFastForwarding()) break;
        if (cPlWork* player = playerOf(playerLink); !player || player->isOnGround()) break;
        CO_SLEEP(0);
    }
    CO_END;
}

// Word 3 the x to run to. Also in a skip: the skip sequence then finishes
// the run by warping the player to it.
CO_FUNC(cEventSystemTask, co_PL_RUN) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_PL_RUN);
    if (cPlWork* player = playerOf(playerLink)) {
        float target = coArgs.cmd.getFloat(3);
        int32_t mode = kRunToMark;
        player->startEventRun(target, mode);
    }
    CO_END;
}

// Word 3 the shutter id (truncated), word 4 the offset from the shutter's x
// in units of 64. An unknown shutter runs nobody.
CO_FUNC(cEventSystemTask, co_PL_SHUTTER) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_PL_SHUTTER);
    {
        cPlWork* player = playerOf(playerLink);
        cGmkShutterWork* shutter = player ? cGmkShutterWork::findById(coArgs.cmd.getTruncated(3)) : nullptr;
        if (shutter) {
            float target = coArgs.cmd.getFloat(4) * kShutterOffsetUnit + shutter->getPos().x;
            int32_t mode = kRunToShutter;
            player->startEventRun(target, mode);
        }
    }
    CO_END;
}

// The first area-line block: word 0 the mode, the low byte of word 1 the
// limit (0 to 3; others change nothing), word 3 the value or the centre.
// Mode 0 fences an area 480 wide about word 3 with no vertical bound, 1 sets
// one limit, 2 clears it, any other mode clears all four.
CO_FUNC(cEventSystemTask, co_PL_AREA) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_PL_AREA);
    {
        OzrcCollSys* collision = OzrcCollSys::getInstance();
        OzrcCollAreaLine::CtrlBlock* block = collision ? collision->getAreaLine().getBlock(0) : nullptr;
        if (!block) CO_RETURN();
        const float value = coArgs.cmd.getFloat(3);
        const uint8_t limit = uint8_t(coArgs.cmd.getWord(1));
        switch (coArgs.cmd.getInt(0)) {
        case 0:
            block->set(kAreaLeft, value - kEventAreaHalfWidth);
            block->set(kAreaRight, (value - kEventAreaHalfWidth) + kEventAreaWidth);
            block->reset(1);
            block->reset(0);
            break;
        case 1:
            if (limit < kAreaLimitCount) block->set(limit, value);
            break;
        case 2:
            if (limit < kAreaLimitCount) block->reset(limit);
            break;
        default:
            block->resetAll();
            break;
        }
    }
    CO_END;
}

// Word 0 pauses (not 0) or resumes, word 1 goes to the player's hooks. A
// request equal to the player's state does nothing; a paused player is
// hidden and its task node skipped until it is resumed.
CO_FUNC(cEventSystemTask, co_PL_PAUSE) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_PL_PAUSE);
    if (cPlWork* player = playerOf(playerLink))
        player->applyEventPause(coArgs.cmd.getWord(0) != 0, coArgs.cmd.getWord(1) != 0);
    CO_END;
}

// Words 3 and 4 the position (z 0), word 0 the horizontal flip.
CO_FUNC(cEventSystemTask, co_PL_WARP) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_PL_WARP);
    if (cPlWork* player = playerOf(playerLink))
        player->warp({coArgs.cmd.getFloat(3), coArgs.cmd.getFloat(4), 0.0f},
                     coArgs.cmd.getWord(0) != 0 ? 1 : 0);
    CO_END;
}

// Words 1 to 10 an event action, as ACTION_WORK sends a work; the request
// carries the skip, so it is sent in a skip too.
CO_FUNC(cEventSystemTask, co_PL_DEMO) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_PL_DEMO);
    if (cPlWork* player = playerOf(playerLink))
        player->requestEventAction(makeEventActionRequest(coArgs.cmd, (stateFlags & kSkipping) != 0));
    CO_END;
}

// Every step: when fast-forwarding the player finishes its action at once;
// else the list waits while the player is busy with it.
CO_FUNC(cEventSystemTask, co_WAIT_PL_DEMO) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_WAIT_PL_DEMO);
    for (;;) {
        if (isFastForwarding()) {
            if (cPlWork* player = playerOf(playerLink)) player->skipEventAction();
            break;
        }
        if (cPlWork* player = playerOf(playerLink); !player || !player->isEventActionBusy()) break;
        CO_SLEEP(0);
    }
    CO_END;
}

// Word 0 (not 0) switches the ability on.
CO_FUNC(cEventSystemTask, co_PL_AWAKENING) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_PL_AWAKENING);
    if (cPlWork* player = playerOf(playerLink)) {
        bool on = coArgs.cmd.getWord(0) != 0;
        player->setAwakening(on);
    }
    CO_END;
}

CO_FUNC(cEventSystemTask, co_PL_DEMO_HOVER_ENABLE) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_PL_DEMO_HOVER_ENABLE);
    if (cPlWork* player = playerOf(playerLink)) player->setHoverEnable(coArgs.cmd.getWord(0) != 0);
    CO_END;
}

CO_FUNC(cEventSystemTask, co_PL_DEMO_OVER_DRIVE_DISABLE) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_PL_DEMO_OVER_DRIVE_DISABLE);
    if (cPlWork* player = playerOf(playerLink)) player->setOverDriveDisable(coArgs.cmd.getWord(0) != 0);
    CO_END;
}

// Word 0: 0 sets the partner's demo mode to word 1, 1 clears it, any other
// value does nothing.
CO_FUNC(cEventSystemTask, co_PL_DEMO_ZARU_MODE) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_PL_DEMO_ZARU_MODE);
    applyPartnerDemo(playerOf(playerLink), coArgs.cmd, &cPlWork::setDemoZaruMode, &cPlWork::clearDemoZaruMode);
    CO_END;
}

// As PL_DEMO_ZARU_MODE, for the partner's demo extra weapon.
CO_FUNC(cEventSystemTask, co_PL_DEMO_ZARU_EX_WEAPON) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_PL_DEMO_ZARU_EX_WEAPON);
    applyPartnerDemo(playerOf(playerLink), coArgs.cmd, &cPlWork::setDemoZaruExWeapon,
                     &cPlWork::clearDemoZaruExWeapon);
    CO_END;
}

// The skip record {word 0, word 3, word 4, word 5, word 1}, bit for bit.
CO_FUNC(cEventSystemTask, co_PL_SET_SKIP_INFO) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_PL_SET_SKIP_INFO);
    if (cPlWork* player = playerOf(playerLink)) {
        const EvCMD& command = coArgs.cmd;
        player->mSkipInfo = {{command.getWord(0), command.getWord(3), command.getWord(4), command.getWord(5)},
                             command.getInt(1)};
    }
    CO_END;
}

// The skip record a new player holds.
CO_FUNC(cEventSystemTask, co_PL_RESET_SKIP_INFO) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_PL_RESET_SKIP_INFO);
    if (cPlWork* player = playerOf(playerLink)) player->mSkipInfo = {};
    CO_END;
}

// Word 0 the flag (0 to 31; others change nothing); word 1 = 0 sets it, any
// other value clears it. Flag 0 silences the player.
CO_FUNC(cEventSystemTask, co_PL_EVENT_FLAG) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_PL_EVENT_FLAG);
    {
        cPlWork* player = playerOf(playerLink);
        const uint32_t flag = coArgs.cmd.getWord(0);
        if (player && flag < 32) {
            if (coArgs.cmd.getInt(1) == 0)
                player->mEventFlags |= 1u << flag;
            else
                player->mEventFlags &= ~(1u << flag);
        }
    }
    CO_END;
}
