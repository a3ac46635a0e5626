// The commands of no family of their own: the stage banners, the screen
// flash of a mid-boss explosion, and the placement and facing of the works
// an event booted. Only the banner and the explosion wait.

#include "game/event/system/cEventSystemTask.h"

#include "game/event/system/EventCommandArgs.h"
#include "game/frame/cSceneManager.h"
#include "game/hud/cHudWorkCokBeginEnd.h"
#include "game/work/cActWork.h"
#include "game/work/effect/cEffWorkScreen.h"

namespace {

// The black panel the ending-in-black explosion puts under its fade-in.
constexpr float kHudExplosionPanelFrames = 62.0f;
constexpr float kHudExplosionFadeFrames = 60.0f;
constexpr float kHudExplosionHoldFrames = 120.0f;
constexpr float kHudExplosionTailFrames = 60.0f;
// Fade kinds of FADE_OUT and FADE_IN.
constexpr int32_t kHudFadeBlack = 1;
constexpr int32_t kHudFadeWhite = 2;

bool isHudSceneFading(cEventSystemTask& task) {
    const cSceneManager* manager = task.getSceneManager();
    return manager && manager->isFading();
}

} // namespace

// Word 1 the banner: 0 and 1 begin, 2 end, 3 continue. Waits while the
// banner opens, a skip or not; the end and continue banners then leave the
// screen black. The banner ends when the command completes. There is no
// banner above 3: the command completes at once.
CO_FUNC(cEventSystemTask, co_BOOT_HUD_BEGIN_END) {
    struct QorCoLocalImpl : QorCoLocal {
        cHudWorkCokBeginEnd::SPtr banner;
    };
    CO_BEGIN(co_BOOT_HUD_BEGIN_END);
    coLocal.banner = createCokBeginEndHud(uint8_t(coArgs.cmd.getWord(1)));
    if (!coLocal.banner) CO_RETURN();
    coLocal.banner->open();
    while (coLocal.banner->isOpening()) CO_SLEEP(0);
    if (coArgs.cmd.getInt(1) == 2 || coArgs.cmd.getInt(1) == 3) {
        fadedOut = 1;
        if (cSceneManager* manager = getSceneManager()) manager->startFadeOut(0.0f);
        while (isHudSceneFading(*this)) CO_SLEEP(0);
    }
    coLocal.banner->end();
    CO_END;
}

// Word 0 a work number; it does nothing with the work.
CO_FUNC(cEventSystemTask, co_BOOT_HUD_BS_GAUGE) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_BOOT_HUD_BS_GAUGE);
    findWork(coArgs.cmd.getWord(0));
    CO_END;
}

// A white flash: fade out, hold, fade in, wait, each a command of the list
// run in turn. Word 0 = 1 ends in black: a black panel covers the scene
// under the fade-in and an instant black fade-out follows it. A skip passes
// the fades and waits by the commands' own rules; the panel is still made.
CO_FUNC(cEventSystemTask, co_MIDDLE_BOSS_EXPLOSION) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_MIDDLE_BOSS_EXPLOSION);
    CO_CALL(co_runCmd, EvCMD(EventCommand::FADE_OUT, kHudFadeWhite, 0, 0, kHudExplosionFadeFrames));
    CO_CALL(co_runCmd, EvCMD(EventCommand::WAIT_FADE));
    CO_CALL(co_runCmd, EvCMD(EventCommand::WAIT_FRAME, 0, 0, 0, kHudExplosionHoldFrames));
    if (coArgs.cmd.getInt(0) == 1) cEffWorkScreen::create({0.0f, 0.0f, 0.0f, 1.0f}, kHudExplosionPanelFrames);
    CO_CALL(co_runCmd, EvCMD(EventCommand::FADE_IN, kHudFadeWhite, 0, 0, kHudExplosionFadeFrames));
    CO_CALL(co_runCmd, EvCMD(EventCommand::WAIT_FADE));
    if (coArgs.cmd.getInt(0) == 1)
        CO_CALL(co_runCmd, EvCMD(EventCommand::FADE_OUT, kHudFadeBlack, 0, 0, -1.0f));
    CO_CALL(co_runCmd, EvCMD(EventCommand::WAIT_FRAME, 0, 0, 0, kHudExplosionTailFrames));
    CO_END;
}

// Word 0 the work, words 3 to 5 the place: the work's position and the
// position it moves from both become it; nothing else of the work changes.
CO_FUNC(cEventSystemTask, co_WARP_WORK) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_WARP_WORK);
    if (cWork* work = findWork(coArgs.cmd.getWord(0))) {
        for (uint8_t axis = 0; axis < 3; ++axis)
            work->mTween.setChannel(QorTween::kPositionX + axis, coArgs.cmd.getFloat(uint8_t(3 + axis)));
        work->mTween.commitPosition();
    }
    CO_END;
}

// Word 0 the work; word 3 below 0 turns it to face the other way, anything
// else (a NaN too) turns it back.
CO_FUNC(cEventSystemTask, co_SET_FLIPH_WORK) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_SET_FLIPH_WORK);
    if (auto* work = dynamic_cast<cActWork*>(findWork(coArgs.cmd.getWord(0))))
        work->setFlip(0, coArgs.cmd.getFloat(3) < 0.0f ? 1 : 0);
    CO_END;
}
