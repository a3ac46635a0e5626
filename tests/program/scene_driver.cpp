// Drives the engine over the sample data tree, in place of the game's own
// start-up, which does not load anything yet:
//   scene-driver --data DIR [--user-dir DIR] [--frames N] [--screenshot FILE.png] [--verbose]
//                [--shots DIR] [--test-filter CLASS]
// Starts the engine headless, hands the file engine the program's file table
// and the package name, loads the folder "Showcase" asynchronously and logs
// every resource delivered, one line each:
//   resource KEY KIND ready|failed NAME [bytes HEX]
// Then plays the card's sequence in the root view, under a red toolkit window
// in the top-left corner with a push button, a checked check box and a label
// below it and an edit box, a tree view three levels deep with one row
// selected and one collapsed, a framed window with its shadow at the top, two
// framed windows docked as tabs of a docking frame at the bottom left, a
// colour-picker frame showing magenta against the right edge, a menu bar and a
// pull-down with their lists open along the top, and a caution
// box asking yes or no over everything (moved down off the card), for a few
// frames; closes the box and shows a text task with a label of the sample
// talk file below the card, in English and then in Japanese, and the talk
// window playing the sample talk, its second page after a Decide, and a
// traditional Chinese text with its punctuation drawn apart; then makes
// the sample map the current stage's map (as the action stage does) behind the
// card, panning the camera across it; then lets the action stage start the
// sample's first area and logs where its player and camera are, spawns an
// explosion, a guard and a wall kick on it and logs when they have gone, then
// a span of sand smoke and a water splash, logging the puffs, where the
// splash stands and when they have gone, a cut finish, a spark and a wall
// effect by the left pillar and a white flash, logging where the wall effect
// stopped and the flash's peak, stages a boss's death from its lit pillar on
// (logging when the pillar lit, the cubes made and when the panel went),
// darkens and lightens its light (the light mask showing where a card writes
// the stencil value 17), fades a screen mask to black and back and shows a
// black screen panel, logging what each did,
// lays the block-glitch screen filter over it, pauses and stops it,
// puts each screen-filter test effect (or the one --test-filter names) over
// it by class name and logs its uniforms for its first frames,
// walks a scripted work of the player group through the area's event trigger
// into its event block (logging when the trigger's event starts and ends and
// where the block stopped the walker),
// plays the sample event "SampleWait" on its event system (logging each
// command with the frame it starts in, counted from the submission, and the
// frame the list ends in), plays a list that boots the driver's boss, sends
// it "登場" and removes it (logging each with its frame), runs a zako rush on a test arena (logging its
// phases), drives the player with a list and freezes the stage around it, plays a list that fades out and in
// and slides the camera away and back (logging the frames each wait held it; DIR/event_faded.png,
// DIR/event_shifted.png and DIR/event_back.png its faded, shifted and returned views), plays the sample event
// "SampleText" (logging its caption and its end) and a mid-boss explosion that ends in black (logging when
// its black panel appears and when it ends; DIR/explosion_white.png, DIR/explosion_black.png and
// DIR/explosion_back.png its white, black and returned views), turns the enemy
// rush's alert lamp on beside a generator and shoots it to pieces, holds the
// camera at points near the stage-05 sound areas logging the positional
// sound's volume and pan, breaks a cell of the sample map (logging its
// pieces), places the area's springer again with its values, lets it walk
// and turn, springs its spikes with a guarded shot and bursts it with an
// unguarded one (logging each), walks the player through the area's two gates (the
// first opening for it, the second closing behind it), boots an event
// character and its fade companion, pauses it and
// leaves it through the pause menu's answer; then a scene's HUD layer shows a
// HUD piece (the sample's red layout quad at priority 224) beside its text
// holder's label "A", the main cockpit HUD shows its gauges, weapon plate
// and score, and the cockpit's kudos, Blitz gauge, panel display, rush
// counter, bonus messages and skill menu icons show. With --shots the last card frame becomes
// DIR/card.png, the last frame of each text step DIR/label_N.png,
// DIR/talk_N.png or DIR/punctuation.png, and every few map frames
// DIR/map_N.png, the running stage DIR/stage.png, its effects DIR/effects_N.png, its smoke and splash
// DIR/smoke_N.png, its sparks DIR/sparks_N.png, its flash DIR/flash.png, the boss's death DIR/bossdead_N.png,
// its darkened light DIR/dark.png, its filter DIR/filter_N.png, each test filter DIR/test_filter_CLASS.png,
// the rush lamp DIR/lamp_on.png and DIR/lamp_broken.png, the broken cell's pieces DIR/debris_0.png and
// DIR/debris_1.png, the springer's spikes and burst DIR/springer_0.png and DIR/springer_1.png, a magma
// rising through a test map of its own DIR/magma_0.png and DIR/magma_1.png, the walk
// through its gates DIR/gate_N.png, the HUD DIR/hud.png, the cockpit DIR/cockpit.png, its kudos
// DIR/kudos.png, its Blitz gauge and panel display DIR/cok_gauges.png, its rush counter and bonus messages
// DIR/cok_bonus.png, the skill menu's icons DIR/skill_icons.png, the open skill menu DIR/skill_menu.png,
// its OVER DRIVE banner over the tilted speed lines DIR/cok_indicator.png, its mission timer, low-vital
// warning and song title DIR/cok_timer.png; then it opens the debug tools over them (DIR/debug.png), shows
// the logo in English and Traditional Chinese and the talk room's result band (DIR/logo_en.png,
// DIR/logo_zh.png, DIR/talk_result.png), the result screen's count-up and card
// (DIR/result_count.png, DIR/result_card.png) and plays the sample video (DIR/video.png). Exits 0 when every
// file arrived ready and everything was shown, 1 otherwise.

#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorNameHash.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorSync.h"
#include "engine/core/QorThread.h"
#include "engine/core/QorTimer.h"
#include "engine/graphics/QorPassContext.h"
#include "engine/graphics/QorResBMPFont.h"
#include "engine/graphics/QorResSSBP.h"
#include "engine/graphics/QorSGraEng.h"
#include "engine/graphics/QorSOMapChip.h"
#include "engine/graphics/QorSOSprite.h"
#include "engine/graphics/QorScroll.h"
#include "engine/graphics/QorShaderSet.h"
#include "engine/graphics/dx9/QorImplDX9.h"
#include "engine/main/QorEngineStart.h"
#include "engine/objseq/QorObjSeq.h"
#include "engine/objseq/QorResObjSeq.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Window.h"
#include "engine/resource/QorResBin.h"
#include "engine/resource/QorResContainer.h"
#include "engine/resource/QorResSCLFont.h"
#include "engine/resource/QorResSetData.h"
#include "engine/resource/QorSFileEng.h"
#include "engine/resource/QorSResPool.h"
#include "engine/resource/tFileTableWin.h"
#include "engine/runtime/QorEngineMain.h"
#include "engine/runtime/QorEngineSettings.h"
#include "engine/runtime/QorSAchievement.h"
#include "engine/runtime/QorSApplication.h"
#include "engine/runtime/QorSFrameWindow.h"
#include "engine/runtime/QorSInputEng.h"
#include "engine/runtime/QorSWindowsInput.h"
#include "engine/runtime/QorTask.h"
#include "engine/scene/QorSSceneContext.h"
#include "engine/scene/QorSSetEng.h"
#include "engine/scene/QorSceneObjSeq.h"
#include "engine/sound/QorSoundPlayerImpl.h"
#include "engine/sound/QorVideoPlayer.h"
#include "engine/window/QorMessageBox.h"
#include "engine/window/QorSWndEng.h"
#include "engine/window/QorWnd.h"
#include "engine/window/QorWndButton.h"
#include "engine/window/QorWndCheckBox.h"
#include "engine/window/QorWndColorPicker.h"
#include "engine/window/QorWndColorPickerFrame.h"
#include "engine/window/QorWndDockingFrame.h"
#include "engine/window/QorWndDockingTab.h"
#include "engine/window/QorWndEdit.h"
#include "engine/window/QorWndFrame.h"
#include "engine/window/QorWndLabel.h"
#include "engine/window/QorWndMenu.h"
#include "engine/window/QorWndPullDown.h"
#include "engine/window/QorWndTreeView.h"
#include "engine/window/QorWndView.h"
#include "game/app/GameParamTables.h"
#include "game/app/cSceneActionStage.h"
#include "game/app/cWndMenu.h"
#include "game/cipher/cDataCipher.h"
#include "game/data/LvDB.h"
#include "game/data/SaveManager.h"
#include "game/data/cOZR2Suffix.h"
#include "game/data/sDataDecryptionKey.h"
#include "game/debug/cParamTable.h"
#include "game/effect/ScreenMask.h"
#include "game/effect/cTaskShaderEffect.h"
#include "game/enemy/cBsWork.h"
#include "game/enemy/zako/cZkWork17.h"
#include "game/event/base/cEvent.h"
#include "game/event/base/cEventDelivaryInfo.h"
#include "game/event/cEvent0202.h"
#include "game/event/cEvent0302.h"
#include "game/event/cEventManager.h"
#include "game/event/cGmkWorkEventTrigger.h"
#include "game/event/chara/cEventCharaBase.h"
#include "game/event/chara/cEventCharaDemo01.h"
#include "game/event/chara/cEventCharaDemo10.h"
#include "game/event/chara/cEventCharaDemo10Actors.h"
#include "game/event/chara/cEventCharaDevava.h"
#include "game/event/chara/cEventCharaFade.h"
#include "game/event/system/EvCMD.h"
#include "game/event/system/EventActionRequest.h"
#include "game/event/system/cEventSystemTask.h"
#include "game/frame/cApplication.h"
#include "game/frame/cRenderingInfo.h"
#include "game/frame/cSceneManager.h"
#include "game/frame/cTaskCamera.h"
#include "game/frame/cWndKeySettings.h"
#include "game/frame/sGameManager.h"
#include "game/gimmick/BrokenPiece.h"
#include "game/gimmick/cGmkWork02.h"
#include "game/gimmick/cGmkWork04.h"
#include "game/gimmick/cGmkWork05.h"
#include "game/gimmick/cGmkWork08.h"
#include "game/gimmick/cGmkWork08BrokenPiece.h"
#include "game/gimmick/cGmkWork09.h"
#include "game/gimmick/cGmkWork12.h"
#include "game/gimmick/cGmkWork13.h"
#include "game/gimmick/cGmkWork16.h"
#include "game/gimmick/cGmkWork17.h"
#include "game/gimmick/cGmkWork25Sound.h"
#include "game/gimmick/cGmkWork45.h"
#include "game/gimmick/cGmkWorkEvBlock.h"
#include "game/hit/OzrcCollSys.h"
#include "game/hit/OzrcHitSys.h"
#include "game/hit/QorSHitEng.h"
#include "game/hit/cCollInfo.h"
#include "game/hud/cHudActionWork.h"
#include "game/hud/cHudText.h"
#include "game/hud/cHudWork.h"
#include "game/hud/cHudWorkAbility.h"
#include "game/hud/cHudWorkAcceleration.h"
#include "game/hud/cHudWorkBonusMessage.h"
#include "game/hud/cHudWorkCokBeginEnd.h"
#include "game/hud/cHudWorkCokKudos.h"
#include "game/hud/cHudWorkCokMain.h"
#include "game/hud/cHudWorkCokRushCounter.h"
#include "game/hud/cHudWorkCredit.h"
#include "game/hud/cHudWorkCutInSpSkill.h"
#include "game/hud/cHudWorkDamage.h"
#include "game/hud/cHudWorkEXWeapon.h"
#include "game/hud/cHudWorkEmVitalGauge.h"
#include "game/hud/cHudWorkIndicator.h"
#include "game/hud/cHudWorkLogo.h"
#include "game/hud/cHudWorkMissionTime.h"
#include "game/hud/cHudWorkMoneyText.h"
#include "game/hud/cHudWorkPanel.h"
#include "game/hud/cHudWorkPauseMenu.h"
#include "game/hud/cHudWorkPopup.h"
#include "game/hud/cHudWorkRanking.h"
#include "game/hud/cHudWorkResult.h"
#include "game/hud/cHudWorkSaveLoad.h"
#include "game/hud/cHudWorkSkillMenu.h"
#include "game/hud/cHudWorkSkillMenuIcon.h"
#include "game/hud/cHudWorkSongTitle.h"
#include "game/hud/cHudWorkStatus.h"
#include "game/hud/cHudWorkTitle.h"
#include "game/hud/cHudWorkVoravWarm.h"
#include "game/hud/cHudWorkZaRuNavi.h"
#include "game/hud/cHudzQCokBlitz.h"
#include "game/hud/cHudzQCokCtrl.h"
#include "game/player/bit/cPshWorkBit.h"
#include "game/player/cPlWork.h"
#include "game/player/cPlWork00.h"
#include "game/text/TextStylePresets.h"
#include "game/text/cHudWorkTalk.h"
#include "game/text/cTaskTextSprite.h"
#include "game/text/cTextObject.h"
#include "game/work/cHitInfo.h"
#include "game/work/cHitParams.h"
#include "game/work/cPlStatusVorav.h"
#include "game/work/cWorkGroup.h"
#include "game/work/cWorkSetKinds.h"
#include "game/work/effect/cEffMapDebri.h"
#include "game/work/effect/cEffShaderBase.h"
#include "game/work/effect/cEffWork00.h"
#include "game/work/effect/cEffWork01.h"
#include "game/work/effect/cEffWork02.h"
#include "game/work/effect/cEffWork04.h"
#include "game/work/effect/cEffWork05.h"
#include "game/work/effect/cEffWork06.h"
#include "game/work/effect/cEffWorkBossDead.h"
#include "game/work/effect/cEffWorkFlash.h"
#include "game/work/effect/cEffWorkPlCommon.h"
#include "game/work/effect/cEffWorkRefLight.h"
#include "game/work/effect/cEffWorkScreen.h"
#include "game/work/effect/cEffzQ01.h"
#include "game/work/effect/cElectricBlinkEff.h"
#include "tests/program/DriverEngine.h"
#include "tools/SampleData.h"
#include "tools/SetDataWriter.h"

#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Defined with the stage's steps; the HUD steps use it too.
long framesUntil(long limit, const std::function<bool()>& done);

namespace {

// Without --frames the load gets ten seconds of frames.
constexpr long kDefaultFrames = 600;
// Frames the card plays before the map comes.
constexpr long kCardFrames = 3;
// Frames of the map, the camera's step each frame (map pixels) and the frames
// between two map shots.
constexpr long kMapFrames = 9;
// Frames the action stage gets to load and start its area and the area's
// event its opening (the fade-in and the begin banner), and the frames the
// pause menu's answer gets to end the area.
constexpr long kStageFrames = 260;
// Frames the stage runs before its picture, from its first running frame.
constexpr long kStageRunningFrames = 180;
constexpr long kPauseFrames = 4;
// The effects spawned on the running stage: the frames until the shot of
// their animations, then the frames until the shot without them (their
// sequences play twelve frames; each goes the update after its end).
constexpr long kEffectShownFrames = 6;
constexpr long kEffectGoneFrames = 10;
// The sand smoke and the splash: the frames until their shot, then until the
// last puff (sixty frames of life at most) has gone.
constexpr long kSmokeShownFrames = 8;
constexpr long kSmokeGoneFrames = 64;
// The cut finish, the spark and the wall effect: the frames until their shot,
// then until they have all gone; the white flash: its peak frame, then the
// frames until it has gone.
constexpr long kSparkShownFrames = 6;
constexpr long kSparkGoneFrames = 16;
constexpr long kFlashPeakFrames = 11;
constexpr long kFlashGoneFrames = 21;
// The stage light: the frames a fade takes (eighteen levels), where the card
// that writes the stencil value 17 stands on the stage, and its priority
// (before the light mask's 44).
constexpr long kLightFadeFrames = 20;
constexpr float kStencilCardX = 300.0f, kStencilCardY = 250.0f;
constexpr int32_t kStencilCardPriority = 40;
// The screen mask's fades and the black panel's frames.
constexpr float kMaskFadeFrames = 10.0f;
constexpr float kPanelFrames = 62.0f;
// The screen filter over the running stage: the frames until its shot, the
// frames it stays paused before the next, and after its stop.
constexpr long kFilterShownFrames = 12;
constexpr long kFilterPausedFrames = 4;
constexpr long kFilterStoppedFrames = 2;
// The screen-filter test effects put over the running stage by class name
// (all of them unless --test-filter names one), and the frames whose
// uniforms are logged.
const char* const kTestFilterClasses[] = {
    "cEffShaderCircleTest",
    "cEffShaderWaveTest",
    "cEffShaderGaussianBlurTest",
    "cEffShaderGaussianBlurLiteTest",
    "cEffShaderSepiaTest",
    "cEffShaderMosaicTest",
    "cEffShaderCRTTest",
    "cEffShaderCheckerTest",
    "cEffShaderRGBShiftTest",
    "cEffShaderBlockGlitchTest",
    "cEffShaderNoiseAndScanlineTest",
    "cEffShaderJitterGlitchTest",
    "cEffShaderLensDistortionNoiseTest",
    "cEffShaderWater01Test",
    "cEffShaderWater02Test",
    "cEffShaderToonWater01Test",
    "cEffShaderToonWater02Test",
    "cEffShaderNWater01Test",
};
constexpr long kTestFilterLoggedFrames = 3;
std::vector<std::string> gTestFilters(std::begin(kTestFilterClasses), std::end(kTestFilterClasses));
// Frames the sample event gets to run out (its waits take 90).
constexpr long kEventFrames = 100;
// Frames of the walk into the first area's gimmicks: the trigger's event
// (90 frames of waits) ends well inside them.
constexpr long kWalkFrames = 140;
// Where the walker starts left of the trigger, and its pace.
constexpr float kWalkStartOffset = 100.0f;
constexpr float kWalkStep = 2.0f;
// The walk through the first area's gates: where the player is put down
// left of the first, the frames the set layer gets to place them, the pace
// and the frames the walk gets (both gates' movements end well inside them).
constexpr float kGateWalkStartOffset = 50.0f;
constexpr long kGateSettleFrames = 2;
constexpr float kGateStep = 2.0f;
constexpr long kGateWalkFrames = 160;
// Frames the list of the work commands gets (it waits 10 between its action
// and its removal).
constexpr long kWorkEventFrames = 20;
// The player event's list runs in 7 frames.
constexpr long kPlayerEventFrames = 12;
// Frames the camera gets to come back to the player put back at its start.
constexpr long kPlayerSettleFrames = 60;
// The list of fades and camera moves: its fades' frames, the camera's slide
// to the right, the frames it holds there and the frames the whole list gets.
constexpr float kEventFadeFrames = 10.0f;
constexpr float kEventCameraShift = 160.0f;
constexpr float kEventCameraHold = 5.0f;
constexpr long kCameraEventFrames = 150;
// Frames the caption list gets (its WAIT_TEXT holds 30), the explosion gets
// (it takes about 300), the frame of its held white screen, and the frames of
// the fade-in after it.
constexpr long kTextEventFrames = 40;
constexpr long kExplosionEventFrames = 320;
constexpr long kExplosionWhiteShot = 120;
constexpr long kExplosionBackFrames = 5;
constexpr float kPanStep = 8.0f;
constexpr long kShotEvery = 4;
// Frames the debug tools show before their shot.
constexpr long kDebugFrames = 3;
// Where the camera starts: the view's grid lies inside the sample map.
constexpr float kCameraX = 272.0f, kCameraY = 192.0f;
// The map draws at two pixels a map pixel; the card keeps its own size.
constexpr float kMapScale = 2.0f;
// Above the map's layers (priorities 0 and 16).
constexpr int32_t kCardPriority = 32;

// The video's frames after it starts, the clock's step for each (at 30
// frames a second, game frame n shows video frame n / 2 - 1 whatever the
// float rounding), its scale and priority (above the card).
constexpr long kVideoFrames = 9;
constexpr int64_t kVideoStepNanoseconds = 16'700'000;
constexpr float kVideoScale = 4.0f;
constexpr uint32_t kVideoPriority = 64;
// Seconds of real time the video gets to decode its first frames.
constexpr int kVideoStartSeconds = 20;

std::atomic<int64_t> gVideoClock{0};
int64_t videoClock() {
    return gVideoClock.load();
}

// The counter reads the video clock from now on, starting at the real time;
// frames then move it on by steps.
void startVideoClock() {
    int64_t ticksPerSecond = 0;
    const int64_t now = platform::counterValue();
    gVideoClock = platform::counterFrequency(ticksPerSecond) && ticksPerSecond > 0
                      ? int64_t(double(now) * 1e9 / double(ticksPerSecond))
                      : int64_t(platform::milliseconds()) * 1'000'000;
    platform::setCounterOverride(&videoClock);
}

struct Names {
    std::map<uint32_t, std::string> nodes; // key -> tree path
    std::map<uint32_t, std::string> kinds; // kind -> extension
};

Names sampleNames() {
    Names names;
    for (const tools::SampleNode& node : tools::makeSampleTree()) {
        names.nodes[tools::sampleNodeKey(node)] = node.name;
        const size_t dot = node.name.find_last_of('.');
        if (node.isFile && dot != std::string::npos) {
            const std::string extension = node.name.substr(dot + 1);
            names.kinds[calcNameHash(extension.c_str())] = extension;
        }
    }
    return names;
}

std::string hexOf(const QorSharedBuffer& buffer) {
    std::string text;
    char digits[4];
    for (uint32_t i = 0; i < buffer.getSize(); ++i) {
        std::snprintf(digits, sizeof digits, "%02x", buffer.getData()[i]);
        text += digits;
    }
    return text;
}

// A resource whose loader failed is ready but holds nothing.
bool logResource(const QorRes& res, const tFileTableWin& table, const Names& names) {
    const uint32_t key = res.getKey();
    const tFileTableWin::QorRecord record = table.getByLabelHash(key);
    const uint32_t kind = record ? record.getKind() : 0;
    const auto kindName = names.kinds.find(kind);
    const auto nodeName = names.nodes.find(key);

    bool ready = res.isReady();
    std::string extra;
    if (const auto* bin = dynamic_cast<const QorResBin*>(&res)) {
        ready = ready && bin->getData();
        if (ready) extra = " bytes " + hexOf(*bin->getData());
    } else if (const auto* sequence = dynamic_cast<const QorResObjSeq*>(&res)) {
        ready = ready && sequence->getSequenceData();
    } else if (const auto* font = dynamic_cast<const QorResBMPFont*>(&res)) {
        ready = ready && font->getData();
    } else if (const auto* scroll = dynamic_cast<const QorResScroll*>(&res)) {
        ready = ready && scroll->mMapData && scroll->mTextureSet;
    } else if (const auto* set = dynamic_cast<const QorResSetData*>(&res)) {
        ready = ready && set->getData();
    } else if (const auto* animation = dynamic_cast<const QorResSSBPI*>(&res)) {
        ready = ready && animation->getSSBP();
    }
    char kindText[16];
    std::snprintf(kindText, sizeof kindText, "%08x", kind);
    std::printf("resource %08x %s %s %s%s\n", key,
                kindName != names.kinds.end() ? kindName->second.c_str() : kindText,
                ready ? "ready" : "failed", nodeName != names.nodes.end() ? nodeName->second.c_str() : "?",
                extra.c_str());
    std::fflush(stdout);
    return ready;
}

// Frames until the container has every file, logging each as it arrives.
// False when a file failed or the frames ran out first.
// The container keeps the resources alive for the caller.
bool loadShowcase(long frameLimit, QorSFileEng::QorResContainer::SPtr& showcase) {
    QorSFileEng* files = QorSFileEng::getInstance();
    const tFileTableWin& table = tFileTableWin::program();
    if (!table.isBound()) {
        std::printf("the program's file table is empty\n");
        return false;
    }
    files->setFileTable(&table);
    files->setPackageName(tools::kSamplePackageName);

    showcase = new QorSFileEng::QorResContainer();
    showcase->addKey(calcNameHash("Showcase"));
    // The world passes hold the "Video" shader set.
    showcase->addKey(tools::kSampleWorldPassesKey);
    files->queueContainer(showcase.get());
    files->loadQueued(true);

    const Names names = sampleNames();
    QorSFrameWindow* frameWindow = QorSFrameWindow::getInstance();
    QorSApplication* app = QorSApplication::getInstance();
    QorTimer timer;
    size_t logged = 0;
    bool allReady = true;
    long frames = 0;
    int exitCode = 0;
    while (frames < frameLimit && !frameWindow->pumpMessages(exitCode)) {
        if (!takeFrameDecision(*app, timer)) {
            restUntilNextFrame(*app, timer);
            continue;
        }
        frameWindow->getImplementation()->frame(app);
        ++frames;
        const auto& resources = showcase->getResources();
        auto it = resources.begin();
        std::advance(it, logged);
        for (; it != resources.end(); ++it, ++logged) allReady = logResource(**it, table, names) && allReady;
        if (!files->isLoading() && showcase->isLoaded()) break;
    }
    const bool done = !files->isLoading() && showcase->isLoaded();
    if (done)
        std::printf("showcase loaded: %zu resources after %ld frames\n", logged, frames);
    else
        std::printf("showcase not loaded after %ld frames\n", frames);
    return done && allReady && logged > 0;
}

// Runs frames of the application, calling `step` before each; false when the
// window closed first. Every frame is drawn: a step may look at the last.
template <class Step> bool runFrames(long count, Step step) {
    return runDriverFrames(count, [&](long frame) {
               step(frame);
               return true;
           }) == count;
}

// The same, drawing only the frames `drawn(frame)` names: software
// rasterising is most of the driver's time, and shots and pixel probes look
// at few frames.
template <class Step, class Drawn> bool runFrames(long count, Step step, Drawn drawn) {
    const bool ran = runDriverFrames(count, [&](long frame) {
                         skipDriverDraws(!drawn(frame));
                         step(frame);
                         return true;
                     }) == count;
    skipDriverDraws(false);
    return ran;
}

// The same, drawing only the frames for which `drawn()` answers true as
// their drawing starts (their updates done): for a step that shoots the
// frame a state was first reached in, known only once it was updated.
template <class Step, class Drawn> bool runFramesDrawnWhen(long count, Step step, Drawn drawn) {
    drawDriverFramesWhen(drawn);
    const bool ran = runFrames(count, step);
    drawDriverFramesWhen(nullptr);
    return ran;
}

// Names a run's last frame only.
auto lastOf(long count) {
    return [count](long frame) { return frame + 1 == count; };
}

// Runs frames nobody looks at until the last.
bool runFrames(long count) {
    const auto nothing = [](long) {};
    return runFrames(count, nothing, lastOf(count));
}

// Writes the last presented frame; true without a shots folder.
bool writeShot(const std::string& shots, const std::string& name) {
    return writeDriverShot(shots, name);
}

// A toolkit window with a plain red face in the picture's top-left corner.
void addRedWindow() {
    auto* window = new QorWnd(nullptr); // the window tree owns it
    window->mFaceName = "QorWndPartsFace";
    const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    std::memcpy(window->mFaceColor, red, sizeof red);
    window->setSize(200.0f, 100.0f);
    window->setHorizontalAlign(QorWnd::kAlignLow, 0.0f);
    window->setVerticalAlign(QorWnd::kAlignHigh, 0.0f);
}

// Holds the edit box's caret fully opaque after the box's own fading, so
// the picture does not depend on the clock.
class SteadyCaret : public QorWnd::QorHandler {
public:
    void onUpdate(QorWnd* wnd) override {
        if (auto* edit = dynamic_cast<QorWndEdit*>(wnd)) edit->mCaretSprite->mModColor.a = 1.0f;
    }
};

// An edit box with two lines, a selection from the first line into the
// second, and the caret at the selection's end.
void addEditBox() {
    auto* edit = new QorWndEdit(nullptr, QorWndEdit::kMultiLine, 0); // the window tree owns it
    edit->setSize(220.0f, 80.0f);
    edit->setHorizontalAlign(QorWnd::kAlignLow, 20.0f);
    edit->setVerticalAlign(QorWnd::kAlignHigh, 290.0f);
    edit->addHandler(new SteadyCaret());
    edit->setText("First line\nSecond line");
    edit->mCursorLine = edit->mLines.begin();
    edit->mCursorColumn = 6;
    edit->beginSelection();
    edit->mCursorLine = std::next(edit->mLines.begin());
    edit->mCursorColumn = 6;
    edit->updateCaret();
    edit->updateSelection(true);
}

// Two framed windows docked as tabs of one docking frame at the bottom left,
// the first one shown with a label in it.
void buildDockedFrames() {
    auto* dock = new QorWndDockingFrame(nullptr, true); // the window tree owns the windows
    dock->setRect(-392.0f, -76.0f, 200.0f, 140.0f);
    auto* tab = new QorWndDockingTab(dock->getClientView());
    tab->setHorizontalMargins(0.0f, 0.0f);
    tab->setVerticalMargins(0.0f, 0.0f);
    auto* first = new QorWndFrame(nullptr, "Tab one", false);
    auto* label = new QorWndLabel(first->getClientView(), "Docked", 0);
    label->setHorizontalAlign(QorWnd::kAlignLow, 10.0f);
    label->setVerticalAlign(QorWnd::kAlignHigh, 10.0f);
    tab->addWndFrame(first, nullptr);
    tab->addWndFrame(new QorWndFrame(nullptr, "Tab two", false), nullptr);
    tab->selectWndFrame(first);
    tab->scrollToWndFrame(first);
}

// A tree view three levels deep: "Sprites" collapsed over its child, "Sounds"
// open and selected.
void addTreeView() {
    auto* tree = new QorWndTreeView(nullptr, 0, 1); // the window tree owns it
    tree->setSize(200.0f, 150.0f);
    tree->setHorizontalAlign(QorWnd::kAlignLow, 250.0f);
    tree->setVerticalAlign(QorWnd::kAlignHigh, 330.0f);
    auto add = [tree](QorWndTreeView::QorItem* parent, const char* label) {
        QorWndTreeView::QorItem::SPtr item(new QorWndTreeView::QorItem(tree, label, label));
        tree->moveItem(parent, item.get(), 3);
        return item.get();
    };
    QorWndTreeView::QorItem* assets = add(nullptr, "Assets");
    QorWndTreeView::QorItem* sprites = add(assets, "Sprites");
    add(sprites, "Hero");
    QorWndTreeView::QorItem* sounds = add(assets, "Sounds");
    add(sounds, "Jump");
    add(nullptr, "Scenes");
    tree->setItemExpanded(sprites, false);
    tree->selectOnly(sounds);
}

// A menu bar of two entries and a pull-down of three choices along the top.
struct MenuAndPullDown {
    void build() {
        menu = new QorWndMenu(nullptr); // the window tree owns both
        menu->setRect(-122.0f, 369.0f, 340.0f, 30.0f);
        menu->mNoFocus = 1;
        QorWndTreeView* file = menu->addEntry(1, QorVariant(QorString("File")));
        for (const char* label : {"Open", "Save"}) {
            QorWndTreeView::QorItem::SPtr item(
                new QorWndMenu::QorItem(file, label, QorVariant(QorString(label))));
            file->moveItem(nullptr, item.get(), 0);
        }
        menu->addEntry(2, QorVariant(QorString("Tools")));
        pullDown = new QorWndPullDown(nullptr, 256.0f);
        pullDown->setRect(158.0f, 369.0f, 180.0f, 30.0f);
        const char* choices[] = {"Keyboard", "Pad", "Mouse"};
        for (int i = 0; i < 3; ++i) {
            QorWndTreeView::QorItem::SPtr item = pullDown->createItem(choices[i]);
            item->setName(std::to_string(i).c_str());
            pullDown->addItem(item.get());
        }
        pullDown->selectByName("1", false);
    }
    // Opens the pull-down's list, then the menu's first entry without taking
    // the focus from it.
    void open() {
        pullDown->openList(true);
        menu->openEntry(menu->findEntry(1));
    }
    QorWndMenu* menu = nullptr;
    QorWndPullDown* pullDown = nullptr;
};

// Builds a few controls below the red window on its first step: their
// captions upload glyphs, which reach the graphics engine only while a frame records.
class ControlsTask : public QorTask {
public:
    bool update() override {
        if (!mBuilt) {
            mBuilt = true;
            auto* button = new QorWndButton(nullptr, "Start"); // the window tree owns the controls
            button->setSize(120.0f, 40.0f);
            button->setHorizontalAlign(QorWnd::kAlignLow, 20.0f);
            button->setVerticalAlign(QorWnd::kAlignHigh, 120.0f);
            auto* box = new QorWndCheckBox(nullptr, "Sound");
            box->mChecked = true;
            box->forEachHandler([box](QorWnd::QorHandler& h) { h.onResize(box); });
            box->setHorizontalAlign(QorWnd::kAlignLow, 20.0f);
            box->setVerticalAlign(QorWnd::kAlignHigh, 180.0f);
            auto* label = new QorWndLabel(nullptr, "Label text", 0);
            label->setHorizontalAlign(QorWnd::kAlignLow, 20.0f);
            label->setVerticalAlign(QorWnd::kAlignHigh, 240.0f);
            addEditBox();
            addTreeView();
            auto* frame = new QorWndFrame(nullptr, "Framed window", true);
            frame->setRect(60.0f, 170.0f, 360.0f, 220.0f);
            auto* picker = new QorWndColorPickerFrame(nullptr, "Colour");
            picker->setPosition(512.0f - picker->getSize().width / 2.0f,
                                384.0f - picker->getSize().height / 2.0f);
            picker->getPicker()->setColor(1.0f, 0.0f, 1.0f, 1.0f);
            buildDockedFrames();
            mMenus.build();
            // "Continue?" with "いいえ" and "はい"
            QorMessageBox(QorMessageBox::kCaution, QorMessageBox::kNoYes, "Caution",
                          "\xE7\xB6\x9A\xE3\x81\x91\xE3\x81\xBE\xE3\x81\x99\xE3\x81\x8B\xEF\xBC\x9F");
            for (QorWnd* w = QorSWndEng::getInstance()->getRootView()->getFirstChild(); w;
                 w = w->getNextSibling())
                if (auto* box = dynamic_cast<QorWndFrame*>(w->getFirstChild()); box && w->mStayOnTop) {
                    box->setPosition(0.0f, -230.0f);
                    mCover = w;
                }
        } else if (!mOpened) {
            mOpened = true;
            mMenus.open();
        }
        return QorTask::update();
    }

    // Takes the caution box out of the tree, as its buttons do.
    void closeBox() {
        QorWnd::SPtr cover(mCover.get());
        if (!cover) return;
        QorScopedLock lock(&QorSWndEng::getLock());
        cover->detach(true);
    }

private:
    bool mBuilt = false;
    bool mOpened = false;
    MenuAndPullDown mMenus;
    QorTWeakPointer<QorWnd> mCover;
};

// Plays the card in the root view's graph for a few frames.
bool showCard(const QorObjSeq::SPtr& card, const std::string& shots) {
    QorWndView* view = QorSWndEng::getInstance()->getRootView();
    addRedWindow();
    card->setDrawList(view->getSceneGraph());
    if (!card->playSequence(1)) {
        std::printf("the card does not play\n");
        return false;
    }
    QorTSharedPointer<ControlsTask> controls(new ControlsTask);
    QorSApplication::getInstance()->addTask(controls.get());
    const bool shown = runFrames(kCardFrames, [&](long) { card->update(); });
    std::printf("card shown for %ld frames\n", shown ? kCardFrames : 0L);
    controls->closeBox();
    controls->end();
    return shown && writeShot(shots, "card.png");
}

// The families the text tasks draw with: "main" Latin first with a kana
// fallback behind it, "chinese" for Chinese.
bool registerFonts() {
    const std::pair<const char*, const char*> faces[] = {
        {"main", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
        {"main", "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"},
        {"chinese", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"}};
    for (const auto& [family, path] : faces) {
        std::string bytes;
        if (!platform::readFile(path, bytes)) {
            std::printf("cannot read %s\n", path);
            return false;
        }
        QorResSCLFont::SPtr font(new QorResSCLFont(calcNameHash(path)));
        font->setData(
            QorSharedBuffer::SPtr(QorSharedBuffer::createCopy(bytes.data(), uint32_t(bytes.size()))).get());
        QorSFontEng::getInstance()->addFont(family, font.get());
    }
    return true;
}

// Frames of each text step, and where the texts stand below the middle.
constexpr long kTextStepFrames = 3;
constexpr float kTextY = -280.0f;
constexpr float kTalkX = -300.0f, kTalkY = -240.0f;

// Buttons the driver presses: each for the one frame after it is pressed.
class DriverApplication : public cApplication {
public:
    bool isButtonTriggered(int32_t id) override { return mTriggered.count(id) != 0; }
    void endUpdate() override { mTriggered.clear(); }
    std::set<int32_t> mTriggered;
};

// The text steps run in the task walk, as game code runs them: layouts upload
// glyphs, which reach the graphics engine only while a frame records.
class TextStage : public QorTask {
public:
    struct Step {
        std::string shot; // the step's last frame, DIR/<shot>.png
        std::function<void(TextStage&)> run;
    };
    explicit TextStage(std::vector<Step> steps) : mSteps(std::move(steps)) {}

    bool update() override {
        if (mFrame % kTextStepFrames == 0 && size_t(mFrame / kTextStepFrames) < mSteps.size())
            mSteps[size_t(mFrame / kTextStepFrames)].run(*this);
        ++mFrame;
        return QorTask::update();
    }

    const std::vector<Step>& getSteps() const { return mSteps; }

    cTaskTextSprite::SPtr mText;
    cHudWorkTalk::SPtr mTalk;
    QorTSharedPointer<cHudWorkTalk::QorCoArgscoActionDemo> mDemo;

private:
    std::vector<Step> mSteps;
    long mFrame = 0;
};

// What a text task shows: nothing after a clear.
std::string shownText(const cTaskTextSprite* text) {
    return text && text->mTextSprite->mCharCount > 0 ? text->mShownText.getText() : "";
}

// Text tasks in the interface pass (here the root view's graph): a localised
// label of the sample talk file in English, then in Japanese after the
// language is switched; then the talk window playing the sample talk in
// English, its second page after a Decide; last, in traditional Chinese, a
// text whose full-width "！" is drawn apart, in "main", over its space.
bool showTexts(const std::string& shots) {
    if (!registerFonts()) return false;
    QorWndView* view = QorSWndEng::getInstance()->getRootView();
    cRenderingInfo::SPtr info(new cRenderingInfo);
    info->mGraphs[1].mGraph = view->getSceneGraph();
    setCurrentRenderingInfo(info.get());
    auto application = std::make_shared<DriverApplication>();
    QorGameApplication::setCurrent(application);
    cOZR2Suffix::SPtr suffix(new cOZR2Suffix);
    setCurrentSuffix(suffix.get());
    suffix->setLanguage(1);
    sDataDecryptionKey::create()->mKeyText = getDataKeySetting();

    const tools::SampleTalkPage* pages = tools::kSampleTalkPages;
    std::string labelShown, talkShown[2];
    bool talkRunning = false;
    std::vector<TextStage::Step> steps = {
        {"label_0",
         [&](TextStage& stage) {
             stage.mText = new cTaskTextSprite(0, kCardPriority, "Talk");
             stage.mText->mLocalMatrix.setTranslation(0.0f, kTextY, 0.0f);
             stage.addChild(stage.mText.get());
             stage.mText->setLabel(pages[0].label, 1, 1);
         }},
        {"label_1", [&](TextStage&) { suffix->setLanguage(0); }},
        {"talk_0",
         [&](TextStage& stage) {
             labelShown = shownText(stage.mText.get());
             // Ended, it leaves the tree in this walk and its sprite the graph with it.
             stage.mText->end();
             stage.mText.reset();
             suffix->setLanguage(1);
             stage.mTalk = new cHudWorkTalk(0, kCardPriority, 0, 0);
             stage.mTalk->mLocalMatrix.setTranslation(kTalkX, kTalkY, 0.0f);
             stage.addChild(stage.mTalk.get());
             stage.mDemo = stage.mTalk->startActionDemo("Talk", "Talk_", 0);
         }},
        {"talk_1",
         [&](TextStage& stage) {
             talkShown[0] = shownText(stage.mTalk->mText.get());
             application->mTriggered = {Decide};
         }},
        {"punctuation",
         [&](TextStage& stage) {
             talkShown[1] = shownText(stage.mTalk->mText.get());
             talkRunning = !stage.mDemo->isEnd();
             stage.mTalk->end();
             suffix->setLanguage(10);
             stage.mText = new cTaskTextSprite(0, kCardPriority, nullptr);
             stage.mText->mLocalMatrix.setTranslation(0.0f, kTextY, 0.0f);
             stage.addChild(stage.mText.get());
             stage.mText->setText("\xE4\xBD\xA0\xE5\xA5\xBD\xEF\xBC\x81", 1, 1); // "你好！"
         }},
    };
    QorTSharedPointer<TextStage> stage(new TextStage(steps));
    QorSApplication::getInstance()->addTask(stage.get());
    bool written = true;
    const long frames = long(steps.size()) * kTextStepFrames;
    const bool shown = runFrames(frames + 1, [&](long frame) {
        if (frame > 0 && frame % kTextStepFrames == 0)
            written =
                writeShot(shots, stage->getSteps()[size_t(frame / kTextStepFrames - 1)].shot + ".png") &&
                written;
    });
    const bool apart = stage->mText && stage->mText->mPunctuation.size() == 1 &&
                       shownText(stage->mText.get()) == "\xE4\xBD\xA0\xE5\xA5\xBD\xE3\x80\x80";
    const bool labelOk = labelShown == pages[0].jp;
    const bool talkOk = talkShown[0] == pages[0].en && talkShown[1] == pages[1].en && talkRunning;
    std::printf("label %s shown in %s\n", pages[0].label, labelOk ? "Japanese" : "?");
    std::printf("talk %s then %s after Decide%s\n", pages[0].label, pages[1].label, talkOk ? "" : ": wrong");
    std::printf("traditional Chinese punctuation %s\n", apart ? "drawn apart" : "not placed");

    stage->detach(false);
    stage.reset();
    setCurrentSuffix(nullptr);
    suffix.reset();
    QorGameApplication::setCurrent(nullptr);
    application.reset();
    setCurrentRenderingInfo(nullptr);
    sDataDecryptionKey::destroy();
    return shown && written && labelOk && talkOk && apart;
}

// The camera block of the stage: map point (x, y) in the middle of the view,
// map y upwards on the screen as in the world, one map unit kMapScale pixels.
void lookAt(QorObjParams& camera, float x, float y) {
    camera.mLocalMatrix.setTranslation(-x, -y, 0.0f);
    camera.mLocalMatrix.scale(kMapScale, kMapScale, 1.0f);
}

// Makes the stage's map the way the action stage does, in the task walk of a
// frame: creating the map records its layers' buffers into that frame.
class MapStage : public QorTask {
public:
    using SPtr = QorTSharedPointer<MapStage>;

    MapStage(QorResScroll& resource, QorSSceneContext::QorContext& context)
        : mResource(&resource), mContext(context) {}

    bool update() override {
        if (mScroll) return false;
        mScroll = new QorScroll(mResource->mMapData.get(), mResource->mTextureSet.get(), 0.0f, 0.0f);
        mScroll->mDrawList = mContext.mDrawList.get();
        mScroll->mParams.mParentParams = &mContext.mCamera;
        mScroll->mParams.mInheritFlags &= uint16_t(~0x58u);
        mScroll->mMinFilter = mScroll->mMagFilter = 0;
        for (int32_t i = 0; i < mScroll->getLayerCount(); ++i) {
            QorSOMapChip* chip = mScroll->getLayer(i)->getMapChip();
            chip->mMinFilter = chip->mMagFilter = 0;
        }
        mContext.mScroll.mScroll = mScroll;
        QorSSceneContext::getInstance()->addTask(mScroll.get(), QorSSceneContext::kScrollRoot, true);
        return false;
    }

    QorTSharedPointer<QorResScroll> mResource;
    QorSSceneContext::QorContext& mContext;
    QorScroll::SPtr mScroll;
};

// Makes the sample map the stage's map in a scene context drawing into the
// root view, as the action stage makes its map, and pans the camera across it
// behind the card.
bool showMap(const QorObjSeq::SPtr& card, const std::string& shots) {
    auto* resource =
        dynamic_cast<QorResScroll*>(QorSResPool::getInstance()->find(calcNameHash("Showcase/Map.scb")));
    if (!resource || !resource->mMapData) {
        std::printf("no map to show\n");
        return false;
    }
    QorWndView* view = QorSWndEng::getInstance()->getRootView();
    card->setDrawPriority(kCardPriority);

    QorSSceneContext::QorContext context;
    context.mDrawList = view->getSceneGraph();
    QorSSceneContext* contexts = QorSSceneContext::getInstance();
    contexts->makeCurrent(&context);
    QorSSceneContext::QorTaskRoot* root = context.getTaskRoot(QorSSceneContext::kScrollRoot);
    QorSApplication::getInstance()->addTask(root);

    MapStage::SPtr stage(new MapStage(*resource, context));
    QorSApplication::getInstance()->addTask(stage.get());
    long shot = 0;
    bool written = true;
    const bool shown = runFrames(kMapFrames, [&](long frame) {
        // The map's first update comes in the frame after its creation.
        if (frame >= 2 && (frame - 2) % kShotEvery == 0)
            written = writeShot(shots, "map_" + std::to_string(shot++) + ".png") && written;
        lookAt(context.mCamera, kCameraX + kPanStep * float(frame),
               kCameraY - kPanStep * float(frame) / 2.0f);
        card->update();
    });
    written = writeShot(shots, "map_" + std::to_string(shot++) + ".png") && written;
    const int32_t drawn = stage->mScroll ? stage->mScroll->getDrawnCount() : 0;
    std::printf("map shown for %ld frames, %d layers drawn\n", shown ? kMapFrames : 0L, int(drawn));

    stage->detach(false);
    root->detach(false);
    contexts->makeCurrent(nullptr);
    return shown && written && drawn == 2;
}

// Runs one frame of the application on the video clock, a step later.
void videoFrame() {
    gVideoClock += kVideoStepNanoseconds;
    QorSFrameWindow::getInstance()->getImplementation()->frame(QorSApplication::getInstance());
}

// The pixel of the last presented frame at the fractions of its width and
// height; false without one.
bool framePixel(uint8_t rgb[3], float across, float down) {
    auto* impl = dynamic_cast<QorSGraEng::QorImplDX9*>(QorSGraEng::getInstance()->getImpl());
    platform::Image image;
    if (!impl || !impl->backend().device() || !impl->backend().device()->readPresentedFrame(image) ||
        image.width == 0 || image.height == 0)
        return false;
    const size_t x = size_t(float(image.width) * across), y = size_t(float(image.height) * down);
    std::memcpy(rgb, &image.rgba[(y * image.width + x) * 4], 3);
    return true;
}

bool centrePixel(uint8_t rgb[3]) {
    return framePixel(rgb, 0.5f, 0.5f);
}

// Starts the sample video on a sprite in the root view through the "Video"
// shader set, as the special-skill cut-in does, in the task walk of a frame
// (the player's texture commands reach the graphics engine only while a frame
// records).
class VideoStage : public QorTask {
public:
    using SPtr = QorTSharedPointer<VideoStage>;

    explicit VideoStage(QorSceneGraph::QorShaderSet* set) : mSet(set) {}

    bool update() override {
        if (mPlayer) return false;
        mPlayer = new QorVideoPlayer(tools::kSampleVideoName);
        QorSOSprite* sprite = mPlayer->getSprite();
        sprite->mShaderSet = mSet;
        sprite->mLocalMatrix.scale(kVideoScale, kVideoScale, 1.0f);
        QorSWndEng::getInstance()->getRootView()->getSceneGraph()->addSOByPriority(sprite, kVideoPriority);
        QorSApplication::getInstance()->addTask(mPlayer.get());
        mPlayer->mPlayFlag = 1;
        return false;
    }

    QorTSharedPointer<QorSceneGraph::QorShaderSet> mSet;
    QorTSharedPointer<QorVideoPlayer> mPlayer;
};

bool showVideo(const std::string& shots) {
    auto* sets = dynamic_cast<QorResObjSeq*>(QorSResPool::getInstance()->find(tools::kSampleWorldPassesKey));
    QorSceneGraph::QorShaderSet* set = sets ? sets->findShaderSet(calcNameHash("Video")) : nullptr;
    if (!set) {
        std::printf("no \"Video\" shader set\n");
        return false;
    }
    VideoStage::SPtr stage(new VideoStage(set));
    QorSApplication::getInstance()->addTask(stage.get());

    // Frames until the player has decoded ahead and started its sound track;
    // its clock then counts only the steps below.
    startVideoClock();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kVideoStartSeconds);
    while (!(stage->mPlayer && stage->mPlayer->mStartedFlag) && std::chrono::steady_clock::now() < deadline) {
        videoFrame();
        platform::yieldThread();
    }
    const bool started = stage->mPlayer && stage->mPlayer->mStartedFlag;
    long frames = 0;
    for (; started && frames < kVideoFrames; ++frames) videoFrame();
    platform::setCounterOverride(nullptr);

    uint8_t centre[3] = {};
    bool written = true, read = true;
    if (!shots.empty()) {
        written = writeShot(shots, "video.png");
        read = centrePixel(centre);
    }
    std::printf("video shown for %ld frames, centre %u %u %u\n", frames, centre[0], centre[1], centre[2]);
    if (stage->mPlayer) {
        stage->mPlayer->end();
        stage->mPlayer->getSprite()->unlink();
    }
    stage->detach(false);
    return started && written && read;
}

// Frames the HUD sample shows before its shot; the layout's scale and where
// the piece and its label stand on the interface (1920 x 1080 units).
constexpr long kHudFrames = 3;
constexpr long kHudLoadFrames = 60;
constexpr float kHudScale = 4.0f;
constexpr float kHudX = -160.0f, kHudLabelX = 240.0f, kHudY = -400.0f;

// A HUD piece as the in-game pieces are built: its layout (the sample's red
// quad) under its own layout block at priority 224 with the interface shader
// set on "Root", and a text holder child showing the label "A" of "HudTest".
class HudSample : public cHudWork {
public:
    HudSample() {
        mLayout.mParentParams = this;
        mLayout.mLocalMatrix.setScaling(kHudScale, kHudScale, 1.0f);
        mSeq = createHudLayout(tools::kSampleHudLayoutKey, &mLayout, kHudLayoutPriority,
                               calcNameHash(tools::kSampleHudLayoutSequence), mPlayerName);
        finishHudConstruction();
    }
    // Once the piece hangs in the tree: its label beside the quad.
    void addLabel() {
        mTexts = new cHudText;
        addHudChild(mTexts.get());
        mTexts->addText(0, getTextStylePreset(0), kHudLayoutPriority, tools::kSampleHudTextFile);
        mTexts->setTextParent(0, this);
        mTexts->getTextState(0).setTranslation(kHudLabelX, 0.0f, 0.0f);
        mTexts->setTextLabel(0, tools::kSampleHudTexts[0].label, 1);
        // The sample's "ObjInterface" shaders place nothing (they take no
        // view-projection); the label draws with the HUD's interface GLSL.
        auto* sets = dynamic_cast<QorResObjSeq*>(QorSResPool::getInstance()->find(kInterfaceShaderResource));
        if (cTaskTextSprite* text = mTexts->mTexts.at(0).get(); text && sets)
            text->mTextSprite->mSprite->mShaderSet = sets->findShaderSet(kInterfaceShaderSet);
    }

    QorObjParams mLayout;
    QorString mPlayerName{"main"};
    QorObjSeq* mSeq = nullptr;
    cHudText::SPtr mTexts;
};

// Builds the HUD sample inside a frame's task walk, as game code does (its
// label's glyphs reach the graphics engine only while a frame records).
class HudStage : public QorTask {
public:
    explicit HudStage(cScene& scene) : mScene(&scene) {}

    bool update() override {
        if (mPiece) return false;
        mScene->makeCurrent();
        mScene->makeRenderingInfoCurrent();
        mPiece = new HudSample;
        mPiece->attachToHudLayer();
        mPiece->mLocalMatrix.setTranslation(kHudX, kHudY, 0.0f);
        mPiece->addLabel();
        return false;
    }

    QorTSharedPointer<cScene> mScene;
    QorTSharedPointer<HudSample> mPiece;
};

// A scene drawing into the root view with the sample's passes, and on its
// HUD layer a piece built by the HUD conventions: the red quad at priority
// 224 and, beside it, a text holder's label "A". Its last frame becomes
// DIR/hud.png.
bool showHud(const std::string& shots) {
    QorSFileEng::QorResContainer::SPtr resources(new QorSFileEng::QorResContainer());
    resources->addKey(tools::kSampleInterfacePassesKey);
    resources->addKey(tools::kSampleHudLayoutKey);
    // Loaded in the frames' task walks: the layout's texture reaches the
    // graphics engine only while a frame records. The scene builds its
    // interface pass from the passes: they must be there first.
    QorSFileEng::getInstance()->loadContainer(resources.get(), true);
    runDriverFrames(kHudLoadFrames, [&](long) { return !resources->isLoaded(); });
    auto application = std::make_shared<DriverApplication>();
    QorGameApplication::setCurrent(application);
    cOZR2Suffix::SPtr suffix(new cOZR2Suffix);
    setCurrentSuffix(suffix.get());
    suffix->setLanguage(1);
    sDataDecryptionKey::create()->mKeyText = getDataKeySetting();

    QorTSharedPointer<cScene> scene(
        new cScene(application.get(), nullptr, QorSWndEng::getInstance()->getRootView()));
    // The sample's interface pass keeps the pass's default scissor (a corner
    // of the view); the HUD scene's draws within the view's.
    if (QorSceneGraph::QorPassContext* pass =
            scene->mRenderingInfo->getPassContext(cRenderingInfo::kInterface))
        pass->mFlags |= QorSceneGraph::QorPassContext::kOuterScissor;
    QorSApplication::getInstance()->addTask(scene.get());
    QorTSharedPointer<HudStage> stage(new HudStage(*scene));
    QorSApplication::getInstance()->addTask(stage.get());
    const bool shown = runFrames(kHudFrames);
    const bool written = writeShot(shots, "hud.png");

    const HudSample* piece = stage->mPiece.get();
    const bool layout = resources->isLoaded() && piece && piece->mSeq && piece->mSeq->getPlayer() &&
                        piece->mSeq->getDrawPriority() == cHudWork::kHudLayoutPriority &&
                        piece->mSeq->getDrawList() == scene->getInterfaceSceneGraph();
    const cTaskTextSprite* label = piece ? piece->mTexts->mTexts.at(0).get() : nullptr;
    const std::string text = label && label->mTextSprite->mCharCount > 0 ? label->mShownText.getText() : "";
    std::printf("hud layout %s at priority %d beside label \"%s\"\n", layout ? "shown" : "missing",
                int(cHudWork::kHudLayoutPriority), text.c_str());

    stage->detach(false);
    stage.reset();
    scene->detach(false);
    scene.reset();
    setCurrentRenderingInfo(nullptr);
    setCurrentSuffix(nullptr);
    suffix.reset();
    sDataDecryptionKey::destroy();
    QorGameApplication::setCurrent(nullptr);
    application.reset();
    return shown && written && layout && text == tools::kSampleHudTexts[0].en;
}

// The main cockpit HUD over the sample's cockpit layout, moved down into the
// picture's empty lower part: slid into place at the quick speed, then hit
// from 500 to 300 of 672; the frame ten steps after the hit becomes
// DIR/cockpit.png (green to 300, red from 300 to 500, the frame to 672, the
// energy bar at 60 of 100, the skill gauge half charged, the first weapon's
// plate between two of the fourth's and the score 1234567).
constexpr float kCokY = -880.0f;
constexpr long kCokSlideFrames = 20, kCokDamageFrames = 10;

class CokStage : public QorTask {
public:
    explicit CokStage(cScene& scene) : mScene(&scene) {}

    bool update() override {
        if (!mPiece) {
            mScene->makeCurrent();
            mScene->makeRenderingInfoCurrent();
            mPiece = new cHudWorkCokMain;
            mPiece->attachToHudLayer();
            mPiece->mLocalMatrix.setTranslation(0.0f, kCokY, 0.0f);
            mPiece->setVitalMax(672.0f);
            mPiece->setVital(500.0f, true);
            mPiece->setExEnergyMax(100.0f);
            mPiece->setExEnergy(60.0f);
            mPiece->setExWeapon(0, false);
            mPiece->setScore(1234567, true);
            mPiece->setSkillGauge(0.5f, true);
            mPiece->setShown(1, 1);
            return false;
        }
        if (++mSteps == kCokSlideFrames) mPiece->setVital(300.0f, false);
        useHudInterfaceSet(*mPiece);
        return false;
    }

    // The sample's "ObjInterface" shaders place nothing (they take no
    // view-projection): the sequences that end up with them draw with the
    // HUD's interface GLSL instead, the masks among them.
    static void useHudInterfaceSet(QorTaskNode& task) {
        auto* sets =
            dynamic_cast<QorResObjSeq*>(QorSResPool::getInstance()->find(cHudWork::kInterfaceShaderResource));
        if (!sets) return;
        QorSceneGraph::QorShaderSet* objInterface = sets->findShaderSet(calcNameHash("ObjInterface"));
        for (const auto& child : task.getChildList()) {
            if (auto* seq = dynamic_cast<QorObjSeq*>(child.get()))
                for (QorObjSeq::QorNode* node : seq->getNodeList())
                    if (node->mSprite->mShaderSet.get() == objInterface)
                        node->mSprite->mShaderSet = sets->findShaderSet(cHudWork::kInterfaceShaderSet);
            useHudInterfaceSet(static_cast<QorTaskNode&>(*child));
        }
    }

    QorTSharedPointer<cScene> mScene;
    QorTSharedPointer<cHudWorkCokMain> mPiece;
    long mSteps = 0;
};

bool showCokMain(const std::string& shots) {
    QorSFileEng::QorResContainer::SPtr resources(new QorSFileEng::QorResContainer());
    // The scene builds its interface pass from the passes: they come first.
    resources->addKey(tools::kSampleInterfacePassesKey);
    resources->addKey(tools::kSampleCokLayoutKey);
    QorSFileEng::getInstance()->loadContainer(resources.get(), true);
    runDriverFrames(kHudLoadFrames, [&](long) { return !resources->isLoaded(); });
    auto application = std::make_shared<DriverApplication>();
    QorGameApplication::setCurrent(application);
    cOZR2Suffix::SPtr suffix(new cOZR2Suffix);
    setCurrentSuffix(suffix.get());
    suffix->setLanguage(1);
    // The first and the fourth weapon obtained: the plate has neighbours.
    Save::cManager::create();
    storeUnaligned(getCurrentSlotData() + Save::kObtainedExWeaponsOffset, uint32_t(0b1001));

    QorTSharedPointer<cScene> scene(
        new cScene(application.get(), nullptr, QorSWndEng::getInstance()->getRootView()));
    if (QorSceneGraph::QorPassContext* pass =
            scene->mRenderingInfo->getPassContext(cRenderingInfo::kInterface))
        pass->mFlags |= QorSceneGraph::QorPassContext::kOuterScissor;
    QorSApplication::getInstance()->addTask(scene.get());
    QorTSharedPointer<CokStage> stage(new CokStage(*scene));
    QorSApplication::getInstance()->addTask(stage.get());
    const bool shown = runFrames(1 + kCokSlideFrames + kCokDamageFrames);
    const bool written = writeShot(shots, "cockpit.png");

    const cHudWorkCokMain* piece = stage->mPiece.get();
    const auto maskX = [piece](uint32_t mask) {
        return double(piece->mMasks[mask]->mLocalMatrix.getPosition().x);
    };
    const bool placed = resources->isLoaded() && piece && piece->mLayout->getPlayer() &&
                        piece->mLayout->mLocalMatrix.getPosition().y == 0.0f;
    if (placed)
        std::printf("cockpit in place, masks at %.0f %.0f %.0f %.1f, score %u\n",
                    maskX(cHudWorkCokMain::kMaskVital), maskX(cHudWorkCokMain::kMaskTrail),
                    maskX(cHudWorkCokMain::kMaskFrame), maskX(cHudWorkCokMain::kMaskEnergy),
                    piece->mScoreShown);
    else
        std::printf("cockpit not shown\n");

    stage->detach(false);
    stage.reset();
    scene->detach(false);
    scene.reset();
    setCurrentRenderingInfo(nullptr);
    Save::cManager::destroy();
    setCurrentSuffix(nullptr);
    suffix.reset();
    QorGameApplication::setCurrent(nullptr);
    application.reset();
    return shown && written && placed;
}

// The cockpit's kudos piece over the sample's kudos layout: 1234 kudos at a
// rate of 29.9 given at once, slid into place; the frame after the slide and
// the first noise becomes DIR/kudos.png (the gold plate of the 1000 look, the
// digits 1234 and 29.9, the speaker above the plate), the piece moved down
// into the picture's empty lower left.
constexpr float kKudosY = -700.0f;
constexpr long kKudosSlideFrames = 20, kKudosSettleFrames = 10;

class KudosStage : public QorTask {
public:
    explicit KudosStage(cScene& scene) : mScene(&scene) {}

    bool update() override {
        if (!mPiece) {
            mScene->makeCurrent();
            mScene->makeRenderingInfoCurrent();
            mPiece = new cHudWorkCokKudos;
            mPiece->attachToHudLayer();
            mPiece->mLocalMatrix.setTranslation(0.0f, kKudosY, 0.0f);
            mPiece->setKudos(1234, true);
            mPiece->setRate(29.9f, true);
            mPiece->setShown(1, 0);
            return false;
        }
        CokStage::useHudInterfaceSet(*mPiece);
        return false;
    }

    QorTSharedPointer<cScene> mScene;
    QorTSharedPointer<cHudWorkCokKudos> mPiece;
};

bool showCokKudos(const std::string& shots) {
    QorSFileEng::QorResContainer::SPtr resources(new QorSFileEng::QorResContainer());
    resources->addKey(tools::kSampleInterfacePassesKey);
    resources->addKey(tools::kSampleCokKudosLayoutKey);
    QorSFileEng::getInstance()->loadContainer(resources.get(), true);
    runDriverFrames(kHudLoadFrames, [&](long) { return !resources->isLoaded(); });
    auto application = std::make_shared<DriverApplication>();
    QorGameApplication::setCurrent(application);

    QorTSharedPointer<cScene> scene(
        new cScene(application.get(), nullptr, QorSWndEng::getInstance()->getRootView()));
    if (QorSceneGraph::QorPassContext* pass =
            scene->mRenderingInfo->getPassContext(cRenderingInfo::kInterface))
        pass->mFlags |= QorSceneGraph::QorPassContext::kOuterScissor;
    QorSApplication::getInstance()->addTask(scene.get());
    QorTSharedPointer<KudosStage> stage(new KudosStage(*scene));
    QorSApplication::getInstance()->addTask(stage.get());
    const bool shown = runFrames(1 + kKudosSlideFrames + kKudosSettleFrames);
    const bool written = writeShot(shots, "kudos.png");

    const cHudWorkCokKudos* piece = stage->mPiece.get();
    const bool placed = resources->isLoaded() && piece && piece->mLayout->getPlayer() &&
                        piece->mLayout->mLocalMatrix.getPosition().x == 0.0f;
    if (placed)
        std::printf("kudos in place, %u at %u, look %u, speaker %u\n", piece->mKudosShown, piece->mRateShown,
                    unsigned(piece->mHighBase), unsigned(piece->mSpeakerOn));
    else
        std::printf("kudos not shown\n");

    stage->detach(false);
    stage.reset();
    scene->detach(false);
    scene.reset();
    setCurrentRenderingInfo(nullptr);
    QorGameApplication::setCurrent(nullptr);
    application.reset();
    return shown && written && placed;
}

// The cockpit's Blitz gauge and panel display over the sample's layouts: the
// gauge opened at 120 of 180 below the centre, so two-thirds full; the panel
// display, with panel 0 obtained, picking up panel 1. The frame after the
// pick-up's flashes have gone becomes DIR/cok_gauges.png: the gauge's cyan
// fill to two-thirds of its grey base, and the plate with the red and the
// green panel obtained and the other two slots grey.
constexpr float kCokGaugeY = -300.0f;
// The panel display moved out of the top left corner, where the card lies.
constexpr float kCokPanelX = 385.0f, kCokPanelY = -253.0f;
constexpr long kCokGaugeFrames = 50;

class CokGaugeStage : public QorTask {
public:
    explicit CokGaugeStage(cScene& scene) : mScene(&scene) {}

    bool update() override {
        if (mBlitz) return false;
        mScene->makeCurrent();
        mScene->makeRenderingInfoCurrent();
        mBlitz = new cHudzQCokBlitz;
        mBlitz->attachToHudLayer();
        mBlitz->mLocalMatrix.setTranslation(0.0f, kCokGaugeY, 0.0f);
        mBlitz->setMax(180.0f);
        mBlitz->setValue(120.0f, false);
        mPanel = new cHudWorkPanel;
        mPanel->attachToHudLayer();
        mPanel->mLocalMatrix.setTranslation(kCokPanelX, kCokPanelY, 0.0f);
        mPanel->playPanelGet(1);
        return false;
    }

    QorTSharedPointer<cScene> mScene;
    QorTSharedPointer<cHudzQCokBlitz> mBlitz;
    QorTSharedPointer<cHudWorkPanel> mPanel;
};

bool showCokGauges(const std::string& shots) {
    QorSFileEng::QorResContainer::SPtr resources(new QorSFileEng::QorResContainer());
    resources->addKey(tools::kSampleInterfacePassesKey);
    resources->addKey(tools::kSampleBlitzLayoutKey);
    resources->addKey(tools::kSamplePanelLayoutKey);
    QorSFileEng::getInstance()->loadContainer(resources.get(), true);
    runDriverFrames(kHudLoadFrames, [&](long) { return !resources->isLoaded(); });
    auto application = std::make_shared<DriverApplication>();
    QorGameApplication::setCurrent(application);
    sGameManager::create()->mPanelFlags = 0b0001;

    QorTSharedPointer<cScene> scene(
        new cScene(application.get(), nullptr, QorSWndEng::getInstance()->getRootView()));
    if (QorSceneGraph::QorPassContext* pass =
            scene->mRenderingInfo->getPassContext(cRenderingInfo::kInterface))
        pass->mFlags |= QorSceneGraph::QorPassContext::kOuterScissor;
    QorSApplication::getInstance()->addTask(scene.get());
    QorTSharedPointer<CokGaugeStage> stage(new CokGaugeStage(*scene));
    QorSApplication::getInstance()->addTask(stage.get());
    const bool shown = runFrames(kCokGaugeFrames);
    const bool written = writeShot(shots, "cok_gauges.png");

    const cHudzQCokBlitz* blitz = stage->mBlitz.get();
    const cHudWorkPanel* panel = stage->mPanel.get();
    const bool placed = resources->isLoaded() && blitz && panel && blitz->mOpened &&
                        blitz->mLayout.mLocalMatrix.isIdentity() && !panel->mSkip &&
                        panel->mLayout.mLocalMatrix.isIdentity();
    if (placed)
        std::printf("blitz gauge open, mask at %.0f of 250; panel 1 obtained beside panel 0\n",
                    double(blitz->mSequences[cHudzQCokBlitz::kSeqMask]->mLocalMatrix.getPosition().x));
    else
        std::printf("blitz gauge and panel display not shown\n");

    stage->detach(false);
    stage.reset();
    scene->detach(false);
    scene.reset();
    setCurrentRenderingInfo(nullptr);
    sGameManager::destroy();
    QorGameApplication::setCurrent(nullptr);
    application.reset();
    return shown && written && placed;
}

// The rush counter and the bonus message over the sample's layouts: the
// counter opened at 12; three bonus messages ten frames apart, the first two
// pushed down and dimmed. The frame after the last push has ended becomes
// DIR/cok_bonus.png: the counter's "12" in ticks and, in the lower left, the
// XBreak caption with +7, the Aerial3 one with +42 and the QuickBreak one
// with +1234, each lower and the lower two dimmed.
constexpr float kCokBonusX = -470.0f, kCokBonusY = -250.0f;
constexpr float kCokRushX = 160.0f, kCokRushY = -190.0f;
constexpr long kCokBonusGap = 10, kCokBonusFrames = 40;

class CokBonusStage : public QorTask {
public:
    explicit CokBonusStage(cScene& scene) : mScene(&scene) {}

    bool update() override {
        if (!mBonus) {
            mScene->makeCurrent();
            mScene->makeRenderingInfoCurrent();
            mCounter = new cHudWorkCokRushCounter;
            mCounter->attachToHudLayer();
            mCounter->mLocalMatrix.setTranslation(kCokRushX, kCokRushY, 0.0f);
            mCounter->open(12);
            mBonus = new cHudWorkBonusMessage;
            mBonus->attachToHudLayer();
            mBonus->mLocalMatrix.setTranslation(kCokBonusX, kCokBonusY, 0.0f);
        }
        static const BonusMessageInfo messages[] = {{0, 1234, 0}, {1, 42, 3}, {4, 7, 0}};
        if (mSteps % kCokBonusGap == 0 && mSteps / kCokBonusGap < long(std::size(messages)))
            mBonus->startMessage(messages[mSteps / kCokBonusGap]);
        ++mSteps;
        return false;
    }

    QorTSharedPointer<cScene> mScene;
    QorTSharedPointer<cHudWorkCokRushCounter> mCounter;
    QorTSharedPointer<cHudWorkBonusMessage> mBonus;
    long mSteps = 0;
};

bool showCokBonus(const std::string& shots) {
    QorSFileEng::QorResContainer::SPtr resources(new QorSFileEng::QorResContainer());
    resources->addKey(tools::kSampleInterfacePassesKey);
    resources->addKey(tools::kSampleRushCounterKey);
    resources->addKey(tools::kSampleBonusMessageKeys[0]);
    QorSFileEng::getInstance()->loadContainer(resources.get(), true);
    runDriverFrames(kHudLoadFrames, [&](long) { return !resources->isLoaded(); });
    auto application = std::make_shared<DriverApplication>();
    QorGameApplication::setCurrent(application);
    cOZR2Suffix::SPtr suffix(new cOZR2Suffix);
    setCurrentSuffix(suffix.get());
    suffix->setLanguage(1);

    QorTSharedPointer<cScene> scene(
        new cScene(application.get(), nullptr, QorSWndEng::getInstance()->getRootView()));
    if (QorSceneGraph::QorPassContext* pass =
            scene->mRenderingInfo->getPassContext(cRenderingInfo::kInterface))
        pass->mFlags |= QorSceneGraph::QorPassContext::kOuterScissor;
    QorSApplication::getInstance()->addTask(scene.get());
    QorTSharedPointer<CokBonusStage> stage(new CokBonusStage(*scene));
    QorSApplication::getInstance()->addTask(stage.get());
    const bool shown = runFrames(kCokBonusFrames);
    const bool written = writeShot(shots, "cok_bonus.png");

    const cHudWorkBonusMessage* bonus = stage->mBonus.get();
    const cHudWorkCokRushCounter* counter = stage->mCounter.get();
    bool placed = resources->isLoaded() && bonus && counter && counter->mVisible && counter->mDigits[0];
    std::string ys;
    for (uint32_t i = 0; placed && i < 3; ++i) {
        placed = bonus->mSlots[i].message->mVisible != 0;
        ys += " " + std::to_string(int(bonus->mSlots[i].message->mLocalMatrix.getPosition().y));
    }
    if (placed)
        std::printf("rush counter at %d, bonus messages at%s\n", counter->mCount, ys.c_str());
    else
        std::printf("rush counter and bonus messages not shown\n");

    stage->detach(false);
    stage.reset();
    scene->detach(false);
    scene.reset();
    setCurrentRenderingInfo(nullptr);
    setCurrentSuffix(nullptr);
    suffix.reset();
    QorGameApplication::setCurrent(nullptr);
    application.reset();
    return shown && written && placed;
}

// What a HUD step stands on: its resources (the interface passes and `keys`)
// loaded, a driver application current (with the English suffix unless told
// otherwise), and, once the step has set up what it needs, a scene drawing
// into the root view whose interface pass keeps to the view. Taken down in
// reverse order when it goes.
struct HudDriverScene {
    HudDriverScene(std::initializer_list<uint32_t> keys, bool english = true)
        : resources(new QorSFileEng::QorResContainer()), application(std::make_shared<DriverApplication>()) {
        resources->addKey(tools::kSampleInterfacePassesKey);
        for (const uint32_t key : keys) resources->addKey(key);
        QorSFileEng::getInstance()->loadContainer(resources.get(), true);
        runDriverFrames(kHudLoadFrames, [&](long) { return !resources->isLoaded(); });
        QorGameApplication::setCurrent(application);
        if (!english) return;
        suffix = new cOZR2Suffix;
        setCurrentSuffix(suffix.get());
        suffix->setLanguage(1);
    }
    ~HudDriverScene() {
        if (scene) {
            scene->detach(false);
            scene.reset();
            setCurrentRenderingInfo(nullptr);
        }
        if (suffix) {
            setCurrentSuffix(nullptr);
            suffix.reset();
        }
        QorGameApplication::setCurrent(nullptr);
        application.reset();
    }
    // The scene, and the step's stage task running beside it.
    template <class Stage> QorTSharedPointer<Stage> start() {
        scene = new cScene(application.get(), nullptr, QorSWndEng::getInstance()->getRootView());
        if (QorSceneGraph::QorPassContext* pass =
                scene->mRenderingInfo->getPassContext(cRenderingInfo::kInterface))
            pass->mFlags |= QorSceneGraph::QorPassContext::kOuterScissor;
        QorSApplication::getInstance()->addTask(scene.get());
        QorTSharedPointer<Stage> stage(new Stage(*scene));
        QorSApplication::getInstance()->addTask(stage.get());
        return stage;
    }

    QorSFileEng::QorResContainer::SPtr resources;
    std::shared_ptr<DriverApplication> application;
    cOZR2Suffix::SPtr suffix;
    QorTSharedPointer<cScene> scene;
};

// The skill menu's icons over the sample's layout, opened in the normal
// layout side by side with the menu's gauge at two-thirds. The frame after
// their opens have ended becomes DIR/skill_icons.png: on the left the yellow
// fill up to two-thirds of the bolt icon, white below and grey above, under
// a dark shade; on the right the dim green healing plate with its cross.
constexpr float kSkillIconsX = 154.0f, kSkillIconsY = -330.0f;
constexpr long kSkillIconsFrames = 24;

class SkillIconsStage : public QorTask {
public:
    explicit SkillIconsStage(cScene& scene) : mScene(&scene) {}

    bool update() override {
        if (mSP) return false;
        mScene->makeCurrent();
        mScene->makeRenderingInfoCurrent();
        mMenu = new cHudWorkSkillMenu;
        mMenu->setSPGauge(2.0f / 3.0f);
        mSP = new cHudWorkSPSkillMenuIcon(mMenu.get());
        mHealing = new cHudWorkHealingSkillMenuIcon;
        for (const auto& [icon, x] : {std::pair<cHudWorkSkillMenuIcon*, float>{mSP.get(), -kSkillIconsX},
                                      {mHealing.get(), kSkillIconsX}}) {
            icon->attachToHudLayer();
            icon->mLocalMatrix.setTranslation(x, kSkillIconsY, 0.0f);
            icon->startActionOpen();
        }
        return false;
    }

    QorTSharedPointer<cScene> mScene;
    QorTSharedPointer<cHudWorkSkillMenu> mMenu;
    QorTSharedPointer<cHudWorkSPSkillMenuIcon> mSP;
    QorTSharedPointer<cHudWorkHealingSkillMenuIcon> mHealing;
};

bool showSkillIcons(const std::string& shots) {
    HudDriverScene hud({tools::kSampleSkillMenuLayoutKey}, false);
    QorTSharedPointer<SkillIconsStage> stage = hud.start<SkillIconsStage>();
    const bool shown = runFrames(kSkillIconsFrames);
    const bool written = writeShot(shots, "skill_icons.png");

    const cHudWorkSPSkillMenuIcon* sp = stage->mSP.get();
    const cHudWorkHealingSkillMenuIcon* healing = stage->mHealing.get();
    const bool placed = hud.resources->isLoaded() && sp && healing && sp->mLayout.mVisible &&
                        healing->mLayout.mVisible && sp->mLayout.mLocalMatrix.isIdentity() &&
                        healing->mLayout.mLocalMatrix.isIdentity();
    if (placed)
        std::printf("skill icons open, gauge mask at %.1f\n",
                    double(sp->mSequences[cHudWorkSPSkillMenuIcon::kSeqMask]->mLocalMatrix.getPosition().y));
    else
        std::printf("skill icons not shown\n");

    stage->detach(false);
    stage.reset();
    return shown && written && placed;
}

// The skill menu itself, moved down to the right, opened in the normal layout with the
// healing icon chosen in its second frame. The frame after the opens have
// ended becomes DIR/skill_menu.png: the two icons with their name plates and
// texts, the white selection frame around the healing icon.
constexpr float kSkillMenuDriverX = 220.0f, kSkillMenuDriverY = -470.0f;
constexpr long kSkillMenuDriverFrames = 24;

class SkillMenuStage : public QorTask {
public:
    explicit SkillMenuStage(cScene& scene) : mScene(&scene) {}

    bool update() override {
        mScene->makeCurrent();
        mScene->makeRenderingInfoCurrent();
        if (!mMenu) {
            mMenu = new cHudWorkSkillMenu;
            mMenu->attachToHudLayer();
            mMenu->mLocalMatrix.setTranslation(kSkillMenuDriverX, kSkillMenuDriverY, 0.0f);
            mMenu->setSPGauge(1.0f);
            mMenu->open();
        } else if (mMenu->mSelection == cHudWorkSkillMenu::kSelectNone) {
            // What a press of the down direction does.
            mMenu->mSelection = cHudWorkSkillMenu::kSelectHealing;
            mMenu->startAttackSelectSkill(mMenu->mHealingIcon.get());
        }
        // The names too draw with the HUD's interface GLSL, as the song title's.
        auto* sets =
            dynamic_cast<QorResObjSeq*>(QorSResPool::getInstance()->find(cHudWork::kInterfaceShaderResource));
        if (sets)
            for (cTaskTextSprite* text : {mMenu->mSkillText.get(), mMenu->mHealingText.get()})
                if (text && text->mTextSprite)
                    text->mTextSprite->mSprite->mShaderSet =
                        sets->findShaderSet(cHudWork::kInterfaceShaderSet);
        return false;
    }

    QorTSharedPointer<cScene> mScene;
    cHudWorkSkillMenu::SPtr mMenu;
};

bool showSkillMenu(const std::string& shots) {
    HudDriverScene hud({tools::kSampleSkillMenuLayoutKey});
    // The names come from the English text file.
    cOZR2Suffix::SPtr suffix(new cOZR2Suffix);
    setCurrentSuffix(suffix.get());
    suffix->setLanguage(1);
    sDataDecryptionKey::create()->mKeyText = getDataKeySetting();

    QorTSharedPointer<SkillMenuStage> stage = hud.start<SkillMenuStage>();
    const bool shown = runFrames(kSkillMenuDriverFrames);
    const bool written = writeShot(shots, "skill_menu.png");

    const cHudWorkSkillMenu* menu = stage->mMenu.get();
    const bool placed = hud.resources->isLoaded() && menu && menu->mVisible && menu->isBusy() &&
                        menu->mFrameSeq->mLocalMatrix.getPosition().x == 154.0f &&
                        menu->mHealingText->mShownText == "Healing";
    std::printf(placed ? "skill menu open on healing\n" : "skill menu not shown\n");

    if (menu) stage->mMenu->detach(false);
    stage->detach(false);
    stage.reset();
    sDataDecryptionKey::destroy();
    return shown && written && placed;
}

// The cockpit's OVER DRIVE banner, moved down below the windows, over the
// acceleration lines of a start at 0.2 radians to the right: the frame
// after the banner has faded in becomes DIR/cok_indicator.png.
constexpr long kCokIndicatorFrames = 30;
constexpr float kCokIndicatorY = -530.0f;

class CokIndicatorStage : public QorTask {
public:
    explicit CokIndicatorStage(cScene& scene) : mScene(&scene) {}

    bool update() override {
        if (!mIndicator) {
            mScene->makeCurrent();
            mScene->makeRenderingInfoCurrent();
            mAcceleration = new cHudWorkAcceleration;
            mAcceleration->attachToHudLayer();
            mAcceleration->startAccel(0.2f, 0);
            mIndicator = new cHudWorkIndicator;
            mIndicator->attachToHudLayer();
            mIndicator->mLocalMatrix.setTranslation(0.0f, kCokIndicatorY, 0.0f);
            mIndicator->playAction(cHudWorkIndicator::kOverDrive);
        }
        return false;
    }

    QorTSharedPointer<cScene> mScene;
    QorTSharedPointer<cHudWorkAcceleration> mAcceleration;
    QorTSharedPointer<cHudWorkIndicator> mIndicator;
};

bool showCokIndicator(const std::string& shots) {
    HudDriverScene hud({tools::kSampleIndicatorEffectKey, tools::kSampleIndicatorLabelKeys[1],
                        tools::kSampleAccelerationKey});
    QorTSharedPointer<CokIndicatorStage> stage = hud.start<CokIndicatorStage>();
    const bool shown = runFrames(kCokIndicatorFrames);
    const bool written = writeShot(shots, "cok_indicator.png");

    const cHudWorkIndicator* indicator = stage->mIndicator.get();
    const cHudWorkAcceleration* accel = stage->mAcceleration.get();
    const bool placed = hud.resources->isLoaded() && indicator && accel &&
                        indicator->getShowing() == cHudWorkIndicator::kOverDrive &&
                        indicator->mEffectSeq[0]->mModColor.a == 1.0f && accel->mLoopSeq[0]->mVisible;
    std::printf(placed ? "OVER DRIVE shown over the speed lines\n"
                       : "OVER DRIVE or the speed lines not shown\n");

    stage->detach(false);
    stage.reset();
    return shown && written && placed;
}

// The stage banners: the START banner at its frame 100 (the edge bars, the
// line, the speed lines, the triangle tiles and the gold word in the middle)
// becomes DIR/banner_start.png; then the end banner at its frame 30 (its
// tiles above and the white bars of the word "CLEAR") DIR/banner_clear.png.
constexpr long kBannerStartFrames = 101, kBannerClearFrames = 31;

class StageBannerStage : public QorTask {
public:
    explicit StageBannerStage(cScene& scene) : mScene(&scene) {}

    bool update() override {
        mScene->makeCurrent();
        mScene->makeRenderingInfoCurrent();
        if (mType != mShownType) {
            if (mBanner) mBanner->end();
            mBanner = createCokBeginEndHud(mType);
            mBanner->open();
            mShownType = mType;
        }
        CokStage::useHudInterfaceSet(*mBanner);
        return false;
    }

    QorTSharedPointer<cScene> mScene;
    cHudWorkCokBeginEnd::SPtr mBanner;
    uint8_t mType = 0;
    int mShownType = -1;
};

bool showStageBanners(const std::string& shots) {
    HudDriverScene hud({tools::kSampleBannerBeginKey, tools::kSampleBannerEndAKey,
                        tools::kSampleBannerEndBKey, tools::kSampleBannerWordsKey,
                        cHudWorkCokBegin::kBlackResource});
    QorTSharedPointer<StageBannerStage> stage = hud.start<StageBannerStage>();
    bool shown = runFrames(kBannerStartFrames);
    bool written = writeShot(shots, "banner_start.png");
    const auto* begin = dynamic_cast<const cHudWorkCokBegin*>(stage->mBanner.get());
    const bool started = hud.resources->isLoaded() && begin && begin->isOpening() &&
                         begin->mSequences[8]->getSequenceId() == calcNameHash("START_レイアウト_色チェンジ");
    stage->mType = 2;
    shown = runFrames(kBannerClearFrames) && shown;
    written = writeShot(shots, "banner_clear.png") && written;
    const auto* clear = dynamic_cast<const cHudWorkCokEnd*>(stage->mBanner.get());
    const bool cleared = clear && clear->mSequences[7]->getSequenceId() == calcNameHash("CLEAR_イン");
    std::printf(started && cleared ? "START and CLEAR banners shown\n" : "the stage banners not shown\n");

    if (stage->mBanner) stage->mBanner->end();
    stage->detach(false);
    stage.reset();
    return shown && written && started && cleared;
}

// The mission timer at 12:34:56 slid back into place, the low-vital warning
// switched on at once and the title of the sixteenth song: the frame when
// the title's text has faded in becomes DIR/cok_timer.png (the timer's
// seven-segment digits right of the middle, the red border round the screen,
// the title plate with "Song 15" at the bottom left).
constexpr long kCokTimerFrames = 34;
constexpr float kCokTimerX = -454.0f, kCokTimerY = -508.0f;

class CokTimerStage : public QorTask {
public:
    explicit CokTimerStage(cScene& scene) : mScene(&scene) {}

    bool update() override {
        if (!mTimer) {
            mScene->makeCurrent();
            mScene->makeRenderingInfoCurrent();
            mTimer = new cHudWorkMissionTime;
            mTimer->attachToHudLayer();
            // Clear of the window toolkit's windows.
            mTimer->mLocalMatrix.setTranslation(kCokTimerX, kCokTimerY, 0.0f);
            mWarning = new cHudWorkDamage;
            mWarning->attachToHudLayer();
            mWarning->startWarning(0.0f);
            mTitle = new cHudWorkSongTitle;
            mTitle->attachToHudLayer();
            mTitle->show(0x80007EB4967Aull);
            return false;
        }
        // One frame out of view, then back in at once.
        if (mSteps++ == 1) mTimer->setShown(1, 1);
        CokStage::useHudInterfaceSet(*mTimer);
        CokStage::useHudInterfaceSet(*mWarning);
        CokStage::useHudInterfaceSet(*mTitle);
        // The title's text too draws with the HUD's interface GLSL.
        auto* sets =
            dynamic_cast<QorResObjSeq*>(QorSResPool::getInstance()->find(cHudWork::kInterfaceShaderResource));
        if (sets)
            mTitle->mText->mTextSprite->mSprite->mShaderSet =
                sets->findShaderSet(cHudWork::kInterfaceShaderSet);
        return false;
    }

    QorTSharedPointer<cScene> mScene;
    QorTSharedPointer<cHudWorkMissionTime> mTimer;
    QorTSharedPointer<cHudWorkDamage> mWarning;
    QorTSharedPointer<cHudWorkSongTitle> mTitle;
    long mSteps = 0;
};

bool showCokTimer(const std::string& shots) {
    HudDriverScene hud({tools::kSampleMissionTimeKey, tools::kSampleDamageKey, tools::kSampleSongTitleKey});
    // The title's text file is enciphered.
    sDataDecryptionKey::create()->mKeyText = getDataKeySetting();
    // The timer option on.
    Save::cManager::create()->getSystemData()[Save::kOptionBitsOffset] |= 2;
    sGameManager::create()->mMissionTime = 90548;

    QorTSharedPointer<CokTimerStage> stage = hud.start<CokTimerStage>();
    const bool shown = runFrames(kCokTimerFrames);
    const bool written = writeShot(shots, "cok_timer.png");

    const cHudWorkMissionTime* timer = stage->mTimer.get();
    const cHudWorkDamage* warning = stage->mWarning.get();
    const cHudWorkSongTitle* title = stage->mTitle.get();
    const bool placed = hud.resources->isLoaded() && timer && warning && title && timer->mVisible &&
                        timer->mLayout->mLocalMatrix.getPosition().y == 0.0f && timer->mNodes[0] &&
                        warning->mLayout->mModColor.a == 1.0f && title->mVisible &&
                        title->mText->mModColor.a == 1.0f;
    if (placed)
        std::printf("mission timer at %llu ticks, warning at alpha 1, song title \"%s\"\n",
                    static_cast<unsigned long long>(timer->mLastTicks), title->mText->mShownText.getText());
    else
        std::printf("mission timer, warning and song title not shown\n");

    stage->detach(false);
    stage.reset();
    sGameManager::destroy();
    Save::cManager::destroy();
    sDataDecryptionKey::destroy();
    return shown && written && placed;
}

// The navigator's window over the sample's layout with message 12: the frame
// in which it has opened fully becomes DIR/navi.png (the band, the
// spectrogram's bars clipped by the mask, the text "Navi 12"). The sample has
// no voices: the step lets go of the message's voice, which would end at once
// and close the window with it.
constexpr long kNaviOpenFrames = 60;

class NaviStage : public QorTask {
public:
    explicit NaviStage(cScene& scene) : mScene(&scene) {}

    bool update() override {
        if (!mNavi) {
            mScene->makeCurrent();
            mScene->makeRenderingInfoCurrent();
            mNavi = new cHudWorkZaRuNavi;
            mNavi->attachToHudLayer();
            mNavi->playMessage("ZaRuNavi_12");
            return false;
        }
        // No voice: the window stays open for its silent 120 frames.
        if (mNavi->mVoice) {
            QorSharedInstanceLock lock;
            mNavi->mVoice.reset();
        }
        CokStage::useHudInterfaceSet(*mNavi);
        auto* sets =
            dynamic_cast<QorResObjSeq*>(QorSResPool::getInstance()->find(cHudWork::kInterfaceShaderResource));
        if (sets && mNavi->mTextTask->mTextSprite)
            mNavi->mTextTask->mTextSprite->mSprite->mShaderSet = sets->findShaderSet(cHudWork::kInterfaceShaderSet);
        return false;
    }

    bool open() const { return mNavi && mNavi->mActionHash == calcNameHash("coActionMove"); }

    QorTSharedPointer<cScene> mScene;
    QorTSharedPointer<cHudWorkZaRuNavi> mNavi;
};

bool showNavi(const std::string& shots) {
    HudDriverScene hud({tools::kSampleNaviLayoutKey});
    // The messages' text file is enciphered.
    sDataDecryptionKey::create()->mKeyText = getDataKeySetting();
    // The navigator option on.
    Save::cManager::create()->getSystemData()[Save::kOptionBitsOffset] |= 1;

    QorTSharedPointer<NaviStage> stage = hud.start<NaviStage>();
    const long opened = framesUntil(kNaviOpenFrames, [&] { return stage->open(); });
    const bool written = opened > 0 && writeShot(shots, "navi.png");
    const cHudWorkZaRuNavi* navi = stage->mNavi.get();
    const std::string text = navi && navi->mTextTask->mTextSprite ? navi->mTextTask->mShownText.getText() : "";
    std::printf("navigator open after %ld frames with \"%s\"\n", opened, text.c_str());

    stage->detach(false);
    stage.reset();
    Save::cManager::destroy();
    sDataDecryptionKey::destroy();
    return written && text == "Navi 12";
}

namespace emgauge {

// Two enemy stand-ins on a HUD scene, each with the vital gauge its hit
// set-up asks for: a common enemy at 50 of 80 (a yellow bar at 5/8) left of
// the middle and a boss with three gauges, the first at three quarters
// (the second's yellow shows beyond it), right of it. The frame after both
// have opened and shaken becomes
// DIR/em_vital_gauge.png.
constexpr long kEmGaugeFrames = 20;

class EmGaugeStage : public QorTask {
public:
    explicit EmGaugeStage(cScene& scene) : mScene(&scene) {}

    bool update() override {
        if (!mEnemy) {
            mScene->makeCurrent();
            mScene->makeRenderingInfoCurrent();
            // Below the toolkit's windows.
            mEnemy = standIn(cHitWork::kHitKindEnemy, {80.0f}, -80.0f, -80.0f);
            mBoss = standIn(cHitWork::kHitKindBoss, {100.0f, 100.0f, 100.0f}, 40.0f, -80.0f);
            return false;
        }
        if (++mSteps == 8) {
            mEnemy->setVital(50.0f, 80.0f);
            mBoss->setVital(225.0f, 300.0f);
        }
        for (cActWork* owner : {mEnemy.get(), mBoss.get()})
            if (cWork* gauge = owner->mVitalGauge.get()) CokStage::useHudInterfaceSet(*gauge);
        return false;
    }

    QorTSharedPointer<cActWork> standIn(uint8_t kind, std::vector<float> vitals, float x, float y) {
        QorTSharedPointer<cActWork> work(new cActWork(0, 0, 0, 0));
        work->getTween().setChannel(QorTween::kPositionX, x);
        work->getTween().setChannel(QorTween::kPositionY, y);
        work->mLocalMatrix.setTranslation(x, y, 0.0f);
        mScene->mContext.getTaskRoot(9)->addChild(work.get());
        work->hitInitialize(cHitWork::HitInitializeParams(kind, nullptr, 0, nullptr, 0, vitals, nullptr, 0));
        return work;
    }

    QorTSharedPointer<cScene> mScene;
    QorTSharedPointer<cActWork> mEnemy, mBoss;
    long mSteps = 0;
};

bool showEmVitalGauges(const std::string& shots) {
    QorSFileEng::QorResContainer::SPtr resources(new QorSFileEng::QorResContainer());
    for (const uint32_t key : {tools::kSampleInterfacePassesKey, tools::kSampleEmVitalGaugeKey})
        resources->addKey(key);
    QorSFileEng::getInstance()->loadContainer(resources.get(), true);
    runDriverFrames(kHudLoadFrames, [&](long) { return !resources->isLoaded(); });
    auto application = std::make_shared<DriverApplication>();
    QorGameApplication::setCurrent(application);

    QorTSharedPointer<cScene> scene(
        new cScene(application.get(), nullptr, QorSWndEng::getInstance()->getRootView()));
    if (QorSceneGraph::QorPassContext* pass =
            scene->mRenderingInfo->getPassContext(cRenderingInfo::kInterface))
        pass->mFlags |= QorSceneGraph::QorPassContext::kOuterScissor;
    QorSApplication::getInstance()->addTask(scene.get());
    QorTSharedPointer<EmGaugeStage> stage(new EmGaugeStage(*scene));
    QorSApplication::getInstance()->addTask(stage.get());
    const bool shown = runFrames(kEmGaugeFrames);
    const bool written = writeShot(shots, "em_vital_gauge.png");

    const auto* enemy =
        stage->mEnemy ? dynamic_cast<cHudWorkEmVitalGauge*>(stage->mEnemy->mVitalGauge.get()) : nullptr;
    const auto* boss =
        stage->mBoss ? dynamic_cast<cHudWorkEmVitalGauge*>(stage->mBoss->mVitalGauge.get()) : nullptr;
    const bool placed = resources->isLoaded() && enemy && boss && enemy->isOpen() && boss->isOpen() &&
                        enemy->mBarSeqs[3] && enemy->mBarSeqs[3]->getPlayer() && boss->mBarSeqs[1];
    if (placed) {
        const math::Vector3 at = enemy->mLocalMatrix.getPosition(), bossAt = boss->mLocalMatrix.getPosition();
        std::printf(
            "vital gauges open: common bar %.3f at %.0f %.0f, boss bars %.3f %.3f %.3f at %.0f %.0f\n",
            double(enemy->mBarScales[3]), double(at.x), double(at.y), double(boss->mBarScales[3]),
            double(boss->mBarScales[2]), double(boss->mBarScales[1]), double(bossAt.x), double(bossAt.y));
    } else {
        std::printf("vital gauges not shown\n");
    }

    for (cActWork* owner : {stage->mEnemy.get(), stage->mBoss.get()})
        if (owner) owner->end();
    runFrames(2);
    stage->detach(false);
    stage.reset();
    scene->detach(false);
    scene.reset();
    setCurrentRenderingInfo(nullptr);
    QorGameApplication::setCurrent(nullptr);
    application.reset();
    return shown && written && placed;
}

} // namespace emgauge

// The title's quit question: a yes/no pop-up opened on the HUD layer; the
// frame after its fades becomes DIR/popup.png (the window with "Quit the
// game?", "Yes" black on the white cursor bar and "No" below; its dimmer
// darkens only the black below the toolkit windows). Then the scripted
// buttons: the down arrow moves the cursor to "No" and Decide answers 1.
constexpr long kPopupOpenFrames = 6, kPopupFrames = 40;
// Smaller and moved down into the picture's empty lower part, below the toolkit windows.
constexpr float kPopupScale = 0.7f, kPopupY = -360.0f;

class PopupStage : public QorTask {
public:
    explicit PopupStage(cScene& scene) : mScene(&scene) {}

    bool update() override {
        if (mPopup) return false;
        mScene->makeCurrent();
        mScene->makeRenderingInfoCurrent();
        cHudWorkPopup::CreateInfo info("Title", "QuitGameCaution", "System", "SelectYes", "System",
                                       "SelectNo", 0);
        info.mOption = cHudWorkPopup::kOptionCancel;
        mPopup = cHudWorkPopup::create(info);
        mPopup->mLocalMatrix.setScaling(kPopupScale, kPopupScale, 1.0f);
        mPopup->mLocalMatrix.translate(0.0f, kPopupY, 0.0f);
        // The sample's "ObjInterface" shaders place nothing: the dimmer and
        // the texts draw with the HUD's interface GLSL, as the HUD sample's label.
        hudNodeInterfaceShader(mPopup->mDimmer.get(), calcNameHash("Root"));
        auto* sets =
            dynamic_cast<QorResObjSeq*>(QorSResPool::getInstance()->find(cHudWork::kInterfaceShaderResource));
        for (const cHudText::SPtr& texts : mPopup->mTexts)
            for (const auto& [id, weak] : texts->mTexts)
                if (const cTaskTextSprite::SPtr text = weak.lock(); text && sets)
                    text->mTextSprite->mSprite->mShaderSet =
                        sets->findShaderSet(cHudWork::kInterfaceShaderSet);
        mPopup->startAction();
        return false;
    }

    QorTSharedPointer<cScene> mScene;
    cHudWorkPopup::SPtr mPopup;
};

bool showPopup(const std::string& shots) {
    HudDriverScene hud({tools::kSamplePopupLayoutKey, cHudWorkPopup::kDimmerResource});
    sDataDecryptionKey::create()->mKeyText = getDataKeySetting();
    // The down arrow pressed for one frame, with the input engine's poll held off.
    ButtonCodeMap& keys = hud.application->getKeyboardMap().mButtons;
    constexpr uint8_t kDownArrow = 31;
    addButtonCode(keys, MenuDown, kDownArrow);
    QorSInputEng* input = QorSInputEng::getInstance();
    QorSInputEng::QorKeyState& keyboard = input->getKeyState(QorSInputEng::kKeyboardId);

    QorTSharedPointer<PopupStage> stage = hud.start<PopupStage>();
    bool opened = runFrames(kPopupOpenFrames);
    const bool written = writeShot(shots, "popup.png");
    opened = opened && stage->mPopup && stage->mPopup->isBusy() && stage->mPopup->mVisible;
    long closedAt = -1;
    const bool shown = runFrames(kPopupFrames, [&](long frame) {
        input->setDisabled(frame < 2);
        keyboard.mPrevious[kDownArrow] = 0;
        keyboard.mCurrent[kDownArrow] = frame == 0 ? 1 : 0;
        if (frame == 2) hud.application->mTriggered = {Decide};
        if (closedAt < 0 && stage->mPopup && !stage->mPopup->isBusy()) closedAt = frame;
    });
    input->setDisabled(false);
    const int answer = stage->mPopup ? stage->mPopup->getResult() : -1;
    std::printf("pop-up %s, answered %d, closed %s\n", opened ? "open" : "not open", answer,
                closedAt >= 0 ? "after its window's sequence" : "never");

    if (stage->mPopup) stage->mPopup->end();
    stage->detach(false);
    stage.reset();
    sDataDecryptionKey::destroy();
    return opened && shown && written && answer == 1 && closedAt >= 0;
}

// Hides the toolkit's windows over the root view while it lives, so a HUD
// step after the debug tools shows whole; they come back as they were.
class HiddenWindows {
public:
    HiddenWindows() {
        if (QorWndView* view = QorSWndEng::getInstance()->getRootView())
            for (const auto& child : view->getChildList())
                if (auto* window = dynamic_cast<QorWnd*>(child.get()); window && window->mVisible) {
                    window->mVisible = 0;
                    mHidden.emplace_back(window);
                }
    }
    ~HiddenWindows() {
        for (const QorWnd::SPtr& window : mHidden) window->mVisible = 1;
    }

private:
    std::vector<QorWnd::SPtr> mHidden;
};

// Gives a HUD work's text tasks the HUD's interface GLSL, as the sequences get it.
void useHudTextSet(cTaskTextSprite* text) {
    auto* sets =
        dynamic_cast<QorResObjSeq*>(QorSResPool::getInstance()->find(cHudWork::kInterfaceShaderResource));
    if (text && sets)
        text->mTextSprite->mSprite->mShaderSet = sets->findShaderSet(cHudWork::kInterfaceShaderSet);
}

// The sample's staff credits in English, run eight times as fast with the
// toolkit's windows hidden: the frames
// once the title page, the first section page (its header, a name with its
// note, a line above a name) and the thanks page have faded in become
// DIR/credits_title.png, credits_section.png and credits_thanks.png; the
// pictures cycle on the right.
constexpr float kCreditsSpeed = 8.0f;
constexpr long kCreditsPageLimit = 200;

class CreditsStage : public QorTask {
public:
    explicit CreditsStage(cScene& scene) : mScene(&scene) {}

    bool update() override {
        if (!mCredit) {
            mScene->makeCurrent();
            mScene->makeRenderingInfoCurrent();
            mCredit = new cHudWorkCredit(0, 0, 0, 0);
            mCredit->attachToHudLayer();
            return false;
        }
        CokStage::useHudInterfaceSet(*mCredit);
        for (const auto& text : mCredit->mTextSprites) useHudTextSet(text.get());
        return false;
    }

    // The first text of the page shows the label or text, fully faded in.
    bool pageShown(const char* shown) const {
        const cTaskTextSprite* text = mCredit ? mCredit->mTextSprites[0].get() : nullptr;
        return text && text->mModColor.a == 1.0f &&
               (text->mShownLabel == shown || text->mShownText == QorString(shown));
    }

    QorTSharedPointer<cScene> mScene;
    QorTSharedPointer<cHudWorkCredit> mCredit;
};

bool showCredits(const std::string& shots) {
    const HiddenWindows hidden;
    HudDriverScene hud({tools::kSampleCreditLayouts[0]});
    sDataDecryptionKey::create()->mKeyText = getDataKeySetting();
    // The closing achievement check reads the slot's play time.
    Save::cManager::create();
    const bool hadAchievements = QorTSingleton<QorSAchievement>::getInstance() != nullptr;
    QorSApplication* app = QorSApplication::getInstance();
    app->speed = kCreditsSpeed;
    QorTSharedPointer<CreditsStage> stage = hud.start<CreditsStage>();
    bool ok = true;
    std::vector<std::string> pages;
    for (const auto& [label, shot] : {std::pair{"TITLE", "credits_title.png"},
                                      {"LABEL_00_00", "credits_section.png"},
                                      {"THANKS", "credits_thanks.png"}}) {
        ok = ok && framesUntil(kCreditsPageLimit, [&] { return stage->pageShown(label); }) > 0 &&
             writeShot(shots, shot);
        if (ok) {
            size_t texts = 0;
            for (const auto& text : stage->mCredit->mTextSprites) texts += text ? 1 : 0;
            pages.push_back(
                std::string(stage->mCredit->mTextSprites[0].get()->mTextSprite->mCharCount ? "" : "empty ") +
                label + " (" + std::to_string(texts) + ")");
        }
    }
    std::printf("credits:");
    for (const std::string& page : pages) std::printf(" %s", page.c_str());
    std::printf("\n");

    app->speed = 1.0f;
    stage->mCredit->detach(false);
    stage->detach(false);
    stage.reset();
    if (!hadAchievements) QorSAchievement::destroy();
    Save::cManager::destroy();
    sDataDecryptionKey::destroy();
    return ok;
}

// The save and load indicator on the HUD layer, saving (the spinning
// squares at the bottom right with "SAVING…" left of them), then loading
// over the sample's title picture (its dark blue backdrop, the white line
// along the bottom, the logo on its node): the frames kSaveLoadFrames after
// each start become DIR/saving.png and DIR/loading.png. The two are never
// shown together: the picture draws over the text. The toolkit's windows
// are hidden meanwhile.
constexpr long kSaveLoadFrames = 12;

class SaveLoadStage : public QorTask {
public:
    explicit SaveLoadStage(cScene& scene) : mScene(&scene) {}

    bool update() override {
        if (!mIndicator) {
            mScene->makeCurrent();
            mScene->makeRenderingInfoCurrent();
            mIndicator = new cHudWorkSaveLoad;
            mIndicator->startSave();
            mIndicator->attachToHudLayer();
            return false;
        }
        CokStage::useHudInterfaceSet(*mIndicator);
        useHudTextSet(mIndicator->mTextSprite);
        return false;
    }

    QorTSharedPointer<cScene> mScene;
    cHudWorkSaveLoad::SPtr mIndicator;
};

bool showSaveLoad(const std::string& shots) {
    const HiddenWindows hidden;
    HudDriverScene hud(
        {tools::kSampleSaveLoadIndicatorKey, tools::kSampleTitlePictureKey, cHudWorkLogo::getLogoLayout(1)});
    QorTSharedPointer<SaveLoadStage> stage = hud.start<SaveLoadStage>();
    bool shown = runFrames(kSaveLoadFrames) && writeShot(shots, "saving.png");
    cHudWorkSaveLoad* indicator = stage->mIndicator.get();
    const bool saving = indicator && indicator->mIndicatorSeq && indicator->mTextSprite &&
                        indicator->mTextSprite->mTextSprite->mCharCount > 0;
    const std::string text = saving ? indicator->mTextSprite->mShownText.getText() : "";
    if (indicator) indicator->startLoad(tools::kSampleTitlePictureKey);
    shown = shown && runFrames(kSaveLoadFrames) && writeShot(shots, "loading.png");
    const bool loading =
        indicator && indicator->mPictureSeq && indicator->mLineSeq && indicator->mLogo &&
        !indicator->mTextSprite &&
        indicator->mLogo->mParentParams == indicator->mPictureSeq->findNode(calcNameHash("タイトルロゴ"));
    std::printf("saving indicator with \"%s\", loading picture %s\n", text.c_str(),
                loading ? "with its line and logo" : "not shown");

    if (indicator) indicator->end();
    runFrames(1);
    stage->detach(false);
    stage.reset();
    return shown && saving && loading;
}

// The sample's title screen with its press-any-button prompt, then its menu
// opened on "GameStart" (the title layout faded out behind it): the frame
// after the first becomes DIR/title.png, the frame after the opening's 10
// DIR/title_menu.png. The toolkit's windows are hidden meanwhile.
constexpr long kTitleMenuOpenFrames = 10;

class TitleMenuStage : public QorTask {
public:
    explicit TitleMenuStage(cScene& scene) : mScene(&scene) {}

    bool update() override {
        if (!mTitle) {
            mScene->makeCurrent();
            mScene->makeRenderingInfoCurrent();
            mTitle = new cHudWorkTitle;
            mTitle->attachToHudLayer();
            mTitle->startActionPressAny();
            return false;
        }
        CokStage::useHudInterfaceSet(*mTitle);
        for (const auto& item : mTitle->mItems) useHudTextSet(item.first);
        for (cTaskTextSprite* text : {mTitle->mPromptTexts[0], mTitle->mPromptTexts[1], mTitle->mVersionText})
            useHudTextSet(text);
        return false;
    }

    QorTSharedPointer<cScene> mScene;
    QorTSharedPointer<cHudWorkTitle> mTitle;
};

bool showTitleMenu(const std::string& shots) {
    const HiddenWindows hidden;
    HudDriverScene hud({tools::kSampleTitleLayoutKey, tools::kSampleTitleMenuKey, cHudWorkLogo::getLogoLayout(1)});
    // The texts' file "Title" is enciphered.
    sDataDecryptionKey::create()->mKeyText = getDataKeySetting();
    QorTSharedPointer<TitleMenuStage> stage = hud.start<TitleMenuStage>();
    bool shown = runFrames(2) && writeShot(shots, "title.png");
    cHudWorkTitle* title = stage->mTitle.get();
    if (title) title->startActionOpen();
    shown = shown && runFrames(kTitleMenuOpenFrames) && writeShot(shots, "title_menu.png");
    const bool open = title && !title->isActionBusy() && title->mCursorSeq && title->mMenuLayout &&
                      title->mMenuLayout->mModColor.a == 1.0f && title->mTitleLayout->mModColor.a == 0.0f;
    std::printf("title menu %s on item %d of %zu\n", open ? "open" : "not open", title ? int(title->mCursor) : -1,
                title ? title->mItems.size() : size_t(0));
    if (title) title->end();
    runFrames(1);
    stage->detach(false);
    stage.reset();
    sDataDecryptionKey::destroy();
    return shown && open;
}

// A page of the pause menu for the driver: it shows its label in the
// menu's header while open and, once told, asks to leave the menu at once.
class DriverPausePage : public cHudWork {
public:
    DriverPausePage(cHudWorkPauseMenu* menu, const char* label)
        : cHudWork(0, 0, 0, 0), mMenu(menu), mLabel(label) {}
    void open() { mAction = HUD_CHANGE_ACTION(coActionMove); }
    void close() { HUD_CHANGE_ACTION(coActionClose); }
    bool isBusy() const { return mAction && !mAction->isEnd(); }

    CO_FUNC_PROTO(coActionMove, );
    CO_FUNC_PROTO(coActionClose, );

    QorTWeakPointer<cHudWorkPauseMenu> mMenu;
    const char* mLabel;
    QorTSharedPointer<QorCoArgs> mAction;
    bool mLeaves = false;
};

CO_FUNC(DriverPausePage, coActionMove) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coActionMove);
    if (cHudWorkPauseMenu* menu = mMenu.get()) menu->setHeaderLabel(mLabel);
    while (!mLeaves) CO_SLEEP(0);
    CO_END;
}

CO_FUNC(DriverPausePage, coActionClose) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coActionClose);
    CO_END;
}

} // namespace

template <> struct cHudWorkPauseMenu::tItemOps<DriverPausePage> {
    static bool isRunning(DriverPausePage& page) { return page.isBusy(); }
    static void open(DriverPausePage& page) { page.open(); }
    static void close(DriverPausePage& page) { page.close(); }
    static bool isInputCaptured(DriverPausePage&) { return false; }
    static bool isExitRequested(DriverPausePage& page) { return page.mLeaves; }
};

namespace {

// The action stage's pause menu in a normal game with the driver's pages in
// its first and last tab slots, opened with the money shown and the
// toolkit's windows hidden: the frame after its 3-frame fade-in becomes
// DIR/pause_menu.png (the screen darkened, the grey window with the header
// "EX Weapons" on its white bar, the gold highlight on the first of the four
// tabs, the money 1234 and the mission time right-aligned on their plates,
// the first and third panels collected at the upper left).
constexpr long kPauseMenuOpenFrames = 5;

class PauseMenuStage : public QorTask {
public:
    explicit PauseMenuStage(cScene& scene) : mScene(&scene) {}

    bool update() override {
        if (!mMenu) {
            mScene->makeCurrent();
            mScene->makeRenderingInfoCurrent();
            mMenu = new cHudWorkPauseMenu(0, 0, 0, 0);
            mMenu->attachToHudLayer();
            const char* const labels[2] = {"EXWeapon", "Option"};
            for (int i = 0; i < 2; ++i) {
                mPages[i] = new DriverPausePage(mMenu.get(), labels[i]);
                mPages[i]->attachToHudLayer();
            }
            mMenu->setEXWeaponItem(mPages[0].get());
            mMenu->setOptionItem(3, mPages[1].get());
            mMenu->open(true);
        }
        CokStage::useHudInterfaceSet(*mMenu);
        for (const auto& [id, weak] : mMenu->mHeader->mTexts) useHudTextSet(weak.lock().get());
        useHudTextSet(mMenu->mMoney->mText);
        useHudTextSet(mMenu->mMissionTime->mTextTask);
        return false;
    }

    QorTSharedPointer<cScene> mScene;
    QorTSharedPointer<cHudWorkPauseMenu> mMenu;
    QorTSharedPointer<DriverPausePage> mPages[2];
};

bool showPauseMenu(const std::string& shots) {
    const HiddenWindows hidden;
    HudDriverScene hud({cHudWorkPauseMenu::kLayoutResource, cHudWorkPauseMenu::kBackgroundResource,
                        tools::kSamplePanelLayoutKey});
    // The texts' file "PauseMenu" is enciphered.
    sDataDecryptionKey::create()->mKeyText = getDataKeySetting();
    const bool ownSave = !Save::cManager::getInstance(), ownGame = !sGameManager::getInstance();
    Save::cManager* save = Save::cManager::create();
    save->setCurrentSlot(0);
    storeUnaligned<uint32_t>(save->getGameData(0) + Save::kMoneyOffset, 1234);
    sGameManager* game = sGameManager::create();
    game->mPanelFlags = 0b0101;
    game->mMissionTime = 90548;

    QorTSharedPointer<PauseMenuStage> stage = hud.start<PauseMenuStage>();
    const bool shown = runFrames(kPauseMenuOpenFrames) && writeShot(shots, "pause_menu.png");
    cHudWorkPauseMenu* menu = stage->mMenu.get();
    const bool open = menu && menu->isBusy() && stage->mPages[0]->isBusy() &&
                      menu->mBackground->mModColor.a == 0.8f && menu->mLayout->mModColor.a == 1.0f;
    std::printf("pause menu %s on tab 0 with \"%s\"\n", open ? "open" : "not open",
                open ? menu->mMoney->mText->mShownText.getText() : "");
    if (menu) menu->end();
    for (const auto& page : stage->mPages)
        if (page) page->end();
    runFrames(1);
    stage->detach(false);
    stage.reset();
    if (ownGame) sGameManager::destroy();
    if (ownSave) Save::cManager::destroy();
    sDataDecryptionKey::destroy();
    return shown && open;
}

// The action stage's pause menu with a driver page in its first slot, the
// ability page in the second and the status page in the third, stepped on
// with TabNext. Each page's frame once its 4-frame slide has ended becomes
// DIR/pause_ability.png (seven rows, the first two and "Ability 5" bought
// with their checks, the cursor's blue plate on the first row, the prices
// of the others beside their coins, "Ability 6" dearer than the 8000 in
// hand greyed, the first of three page dots red, the description's frame on the
// right) and DIR/pause_status.png (level 12 in two digits beside the label,
// 150／200 with its gauge at three-quarters, the skill gauge at half, the
// experience gauge at a third, play time 01：02：03 and 3 missions).
constexpr long kPausePagesFrames = 6;

class PausePagesStage : public QorTask {
public:
    explicit PausePagesStage(cScene& scene) : mScene(&scene) {}

    bool update() override {
        if (!mMenu) {
            mScene->makeCurrent();
            mScene->makeRenderingInfoCurrent();
            mMenu = new cHudWorkPauseMenu(0, 0, 0, 0);
            mMenu->attachToHudLayer();
            mFirst = new DriverPausePage(mMenu.get(), "EXWeapon");
            mFirst->attachToHudLayer();
            mAbility = new cHudWorkAbility;
            mAbility->attachToHudLayer();
            mAbility->setOwner(mMenu.get());
            mStatus = new cHudWorkStatus;
            mStatus->attachToHudLayer();
            mStatus->setOwner(mMenu.get());
            mMenu->setEXWeaponItem(mFirst.get());
            mMenu->setAbilityItem(mAbility.get());
            mMenu->setStatusItem(mStatus.get());
            mMenu->open(true);
        }
        for (cHudWork* work : {static_cast<cHudWork*>(mMenu.get()), static_cast<cHudWork*>(mAbility.get()),
                               static_cast<cHudWork*>(mStatus.get())}) {
            CokStage::useHudInterfaceSet(*work);
            for (const auto& child : work->getChildList())
                useHudTextSet(dynamic_cast<cTaskTextSprite*>(child.get()));
        }
        for (const auto& [id, weak] : mMenu->mHeader->mTexts) useHudTextSet(weak.lock().get());
        useHudTextSet(mMenu->mMoney->mText);
        useHudTextSet(mMenu->mMissionTime->mTextTask);
        return false;
    }

    QorTSharedPointer<cScene> mScene;
    QorTSharedPointer<cHudWorkPauseMenu> mMenu;
    QorTSharedPointer<DriverPausePage> mFirst;
    QorTSharedPointer<cHudWorkAbility> mAbility;
    QorTSharedPointer<cHudWorkStatus> mStatus;
};

bool showPauseStatusAbility(const std::string& shots) {
    const HiddenWindows hidden;
    HudDriverScene hud({cHudWorkPauseMenu::kLayoutResource, cHudWorkPauseMenu::kBackgroundResource,
                        tools::kSamplePanelLayoutKey, tools::kSampleStatusLayoutKey,
                        tools::kSampleLevelLabelKey, tools::kSampleAbilityLayoutKey,
                        tools::kSampleAbilityFrameKey});
    sDataDecryptionKey::create()->mKeyText = getDataKeySetting();
    const bool ownSave = !Save::cManager::getInstance(), ownGame = !sGameManager::getInstance();
    Save::cManager* save = Save::cManager::create();
    save->setCurrentSlot(0);
    uint8_t* slot = save->getGameData(0);
    storeUnaligned<uint32_t>(slot + Save::kMoneyOffset, 8000);
    storeUnaligned<uint32_t>(slot + Save::kAbilityOffset, 0b10011);
    storeUnaligned<uint32_t>(slot + Save::kAbility2Offset, 0b10001);
    storeUnaligned<uint32_t>(slot + Save::kClearedMissionsOffset, 0b1011);
    slot[Save::kLevelOffset] = 12;
    storeUnaligned<uint32_t>(slot + Save::kLevelOffset + 4, LvDB::getNextExp(12) / 3);
    save->getPlayTime(0) = 3723 * 120;
    sGameManager* game = sGameManager::create();
    game->mPlStatusControl.createStatus(0, 200.0f, 150.0f);
    game->mPlStatusControl.setViewDetached(0);
    if (auto* vorav = dynamic_cast<cPlStatusVorav*>(game->mPlStatusControl.getStatus())) {
        auto& skill = vorav->getSkillEnergy().mParams;
        skill.set(skill.getMaximum() * 0.5f, skill.getMaximum());
    }
    cHudWorkAbility::registerParams();

    // TabNext on one key, pressed for one frame with the input engine's poll held off.
    ButtonCodeMap& keys = hud.application->getKeyboardMap().mButtons;
    constexpr uint8_t kTabKey = 33;
    addButtonCode(keys, TabNext, kTabKey);
    QorSInputEng* input = QorSInputEng::getInstance();
    QorSInputEng::QorKeyState& keyboard = input->getKeyState(QorSInputEng::kKeyboardId);
    input->setDisabled(true);
    keyboard.mPrevious[kTabKey] = keyboard.mCurrent[kTabKey] = 0;
    const auto nextTab = [&] {
        keyboard.mCurrent[kTabKey] = 1;
        const bool ran = runFrames(1);
        keyboard.mCurrent[kTabKey] = 0;
        return ran;
    };

    QorTSharedPointer<PausePagesStage> stage = hud.start<PausePagesStage>();
    bool shown = runFrames(kPauseMenuOpenFrames) && nextTab() && runFrames(kPausePagesFrames) &&
                 writeShot(shots, "pause_ability.png");
    const bool ability = stage->mAbility->isBusy() && stage->mAbility->mSelected == 0;
    shown = shown && nextTab() && runFrames(kPausePagesFrames) && writeShot(shots, "pause_status.png");
    const bool status = stage->mStatus->isBusy() && !stage->mAbility->mVisible;
    input->setDisabled(false);
    std::printf("pause pages: ability %s, status %s with \"%s\"\n", ability ? "open" : "not open",
                status ? "open" : "not open", stage->mStatus->mTexts[1]->mShownText.getText());
    for (cHudWork* work :
         {static_cast<cHudWork*>(stage->mMenu.get()), static_cast<cHudWork*>(stage->mFirst.get()),
          static_cast<cHudWork*>(stage->mAbility.get()), static_cast<cHudWork*>(stage->mStatus.get())})
        if (work) work->end();
    runFrames(1);
    stage->detach(false);
    stage.reset();
    if (ownGame) sGameManager::destroy();
    if (ownSave) Save::cManager::destroy();
    sDataDecryptionKey::destroy();
    return shown && ability && status;
}


// The action stage's pause menu in a normal game with the real extra-weapon
// page in its first tab slot: weapons 0, 1, 3, 4 and 6 owned, 3 equipped,
// the player's energies full but for weapon 1's at half and weapon 4's
// empty, shortcuts up on weapon 3 and down on weapon 0, the left-stick press
// on weapon 3 beside its mark. The frame after the page has slid in becomes
// DIR/ex_weapon.png (the grid with the gold frame and the white cursor on
// weapon 3, its description, the escape button at the lower right); Y
// pressed for one frame opens the escape menu, whose open pose two frames
// later becomes DIR/ex_weapon_escape.png (RETRY black on the white cursor,
// RESTART and EXIT white, "Back").
constexpr long kEXWeaponOpenFrames = 6, kEXWeaponEscapeFrames = 2;
constexpr uint8_t kEXWeaponEscapeKey = 60;

class EXWeaponStage : public QorTask {
public:
    explicit EXWeaponStage(cScene& scene) : mScene(&scene) {}

    bool update() override {
        if (!mMenu) {
            mScene->makeCurrent();
            mScene->makeRenderingInfoCurrent();
            mMenu = new cHudWorkPauseMenu(0, 0, 0, 0);
            mMenu->attachToHudLayer();
            mPage = new cHudWorkEXWeapon(1, 0, 0, 0);
            mPage->attachToHudLayer();
            mPage->setOwner(mMenu.get());
            mMenu->setEXWeaponItem(mPage.get());
            mMenu->open(true);
        }
        CokStage::useHudInterfaceSet(*mMenu);
        CokStage::useHudInterfaceSet(*mPage);
        for (const auto& [id, weak] : mMenu->mHeader->mTexts) useHudTextSet(weak.lock().get());
        useHudTextSet(mMenu->mMoney->mText);
        useHudTextSet(mMenu->mMissionTime->mTextTask);
        for (const cHudWorkEXWeapon::Cell& cell : mPage->mCells) useHudTextSet(cell.mName);
        for (const cHudWorkEXWeapon::EscapeItem& item : mPage->mEscapeItems) useHudTextSet(item.mText);
        useHudTextSet(mPage->mDescription);
        useHudTextSet(mPage->mBackLabel);
        return false;
    }

    QorTSharedPointer<cScene> mScene;
    QorTSharedPointer<cHudWorkPauseMenu> mMenu;
    QorTSharedPointer<cHudWorkEXWeapon> mPage;
};

bool showEXWeaponPage(const std::string& shots) {
    const HiddenWindows hidden;
    HudDriverScene hud({cHudWorkPauseMenu::kLayoutResource, cHudWorkPauseMenu::kBackgroundResource,
                        tools::kSamplePanelLayoutKey, cHudWorkEXWeapon::kLayoutResource,
                        cHudWorkEXWeapon::kIconResource});
    sDataDecryptionKey::create()->mKeyText = getDataKeySetting();
    addButtonCode(hud.application->getKeyboardMap().mButtons, BtnY, kEXWeaponEscapeKey);
    const bool ownSave = !Save::cManager::getInstance(), ownGame = !sGameManager::getInstance();
    Save::cManager* save = Save::cManager::create();
    save->setCurrentSlot(0);
    uint8_t* slot = save->getGameData(0);
    std::vector<uint8_t> kept(slot, slot + Save::kGameDataSize);
    storeUnaligned<uint32_t>(slot + Save::kMoneyOffset, 1234);
    storeUnaligned<uint32_t>(slot + Save::kObtainedExWeaponsOffset, 0b1011011);
    slot[Save::kEquippedExWeaponOffset] = 3;
    const uint8_t shortcuts[6] = {3, 0, 255, 255, 255, 3};
    std::copy(std::begin(shortcuts), std::end(shortcuts), slot + Save::kExShortcutOffset);
    slot[Save::kSlotSwitchOffset] |= 1;
    sGameManager* game = sGameManager::create();
    game->mPanelFlags = 0b0101;
    game->mMissionTime = 90548;
    cPlStatusBase::SPtr oldStatus = game->mPlStatusControl.mStatus;
    game->mPlStatusControl.createStatus(0, 100.0f, 100.0f);
    if (auto* status = dynamic_cast<cPlStatusVorav*>(game->mPlStatusControl.getStatus())) {
        status->getExWeaponEnergy().fillAll();
        status->getExWeaponEnergy().getEntry(1)->decreaseRate(0.5f);
        status->getExWeaponEnergy().getEntry(4)->decreaseAll();
    }

    QorTSharedPointer<EXWeaponStage> stage = hud.start<EXWeaponStage>();
    const bool grid = runFrames(kEXWeaponOpenFrames) && writeShot(shots, "ex_weapon.png");
    QorSInputEng* input = QorSInputEng::getInstance();
    QorSInputEng::QorKeyState& keyboard = input->getKeyState(QorSInputEng::kKeyboardId);
    input->setDisabled(true);
    keyboard.mPrevious[kEXWeaponEscapeKey] = 0;
    keyboard.mCurrent[kEXWeaponEscapeKey] = 1;
    runFrames(1);
    keyboard.mCurrent[kEXWeaponEscapeKey] = 0;
    const bool escape = runFrames(kEXWeaponEscapeFrames) && writeShot(shots, "ex_weapon_escape.png");
    input->setDisabled(false);
    cHudWorkEXWeapon* page = stage->mPage.get();
    const bool open = page && page->isActionRunning() &&
                      page->mEscapeLayout->getSequenceId() == calcNameHash("ESCAPE_イン") &&
                      page->mEscapeItems[0].mText->mModColor.r == 0.0f;
    std::printf("extra-weapon page %s, escape menu %s\n",
                page && page->isActionRunning() ? "open" : "not open", open ? "open on RETRY" : "not open");
    if (stage->mMenu) stage->mMenu->end();
    if (page) page->end();
    runFrames(1);
    stage->detach(false);
    stage.reset();
    game->mPlStatusControl.mStatus = oldStatus;
    std::copy(kept.begin(), kept.end(), slot);
    if (ownGame) sGameManager::destroy();
    if (ownSave) Save::cManager::destroy();
    sDataDecryptionKey::destroy();
    return grid && escape && open;
}

// The logo piece over the sample's title picture (its dark blue backdrop),
// 240 units above the centre: its English layout (gold) becomes
// DIR/logo_en.png; after the switch to Traditional Chinese its own (green)
// DIR/logo_zh.png. Back in English, the talk room's result message, moved
// 240 below the centre, opens its dark band with "A new song is open."; the
// frame after its opening becomes DIR/talk_result.png, and confirm closes
// it. The toolkit's windows are hidden meanwhile.
constexpr long kLogoFrames = 2, kTalkResultFrames = 8;
constexpr float kLogoDriverY = 240.0f, kTalkResultDriverY = -240.0f;

class LogoTalkResultStage : public QorTask {
public:
    explicit LogoTalkResultStage(cScene& scene) : mScene(&scene) {}

    bool update() override {
        if (!mLogo) {
            mScene->makeCurrent();
            mScene->makeRenderingInfoCurrent();
            mBackdrop = new cHudWork(0, 0, 0, 0);
            mBackdrop->attachToHudLayer();
            if (QorObjSeq* picture = mBackdrop->createObjSeqUi(tools::kSampleTitlePictureKey, nullptr))
                picture->playSequence(calcNameHash("eye"), mSeqName, 0, 0.0f);
            mLogo = new cHudWorkLogo;
            mLogo->mLocalMatrix.setTranslation(0.0f, kLogoDriverY, 0.0f);
            mLogo->attachToHudLayer();
            mResult = new cHudWorkVoravWarm;
            mResult->attachToHudLayer();
            mResult->getTween().setChannel(QorTween::kPositionY, kTalkResultDriverY);
            return false;
        }
        CokStage::useHudInterfaceSet(*mBackdrop);
        CokStage::useHudInterfaceSet(*mResult);
        useHudTextSet(mResult->mTextTask);
        return false;
    }

    QorTSharedPointer<cScene> mScene;
    QorTSharedPointer<cHudWork> mBackdrop;
    QorString mSeqName{"main"};
    cHudWorkLogo::SPtr mLogo;
    cHudWorkVoravWarm::SPtr mResult;
};

bool showLogoAndTalkResult(const std::string& shots) {
    const HiddenWindows hidden;
    HudDriverScene hud({cHudWorkLogo::getLogoLayout(1), cHudWorkLogo::getLogoLayout(10),
                        cHudWorkVoravWarm::kBandResource, tools::kSampleTitlePictureKey});
    // The talk file is enciphered.
    sDataDecryptionKey::create()->mKeyText = getDataKeySetting();
    QorTSharedPointer<LogoTalkResultStage> stage = hud.start<LogoTalkResultStage>();
    bool shown = runFrames(kLogoFrames) && writeShot(shots, "logo_en.png");
    const uint32_t english = stage->mLogo ? stage->mLogo->mLogoLayoutId : 0;
    hud.suffix->setLanguage(10);
    shown = shown && runFrames(kLogoFrames) && writeShot(shots, "logo_zh.png");
    const uint32_t chinese = stage->mLogo ? stage->mLogo->mLogoLayoutId : 0;
    hud.suffix->setLanguage(1);
    QorTSharedPointer<QorTask::QorCoArgs> record;
    if (stage->mResult) record = stage->mResult->startActionMove(1);
    shown = shown && runFrames(kTalkResultFrames) && writeShot(shots, "talk_result.png");
    const std::string line = stage->mResult ? stage->mResult->mTextTask->mShownLabel.getText() : "";
    const bool open = record && !record->isEnd() && stage->mResult->mVisible;
    hud.application->mTriggered = {cHudWorkVoravWarm::kButtonConfirm};
    runFrames(2);
    const bool closed = record && record->isEnd();
    std::printf("logo layouts %08X then %08X, talk result \"%s\" %s\n", english, chinese, line.c_str(),
                open && closed ? "opened and confirmed" : "not shown");
    for (cHudWork* work : {stage->mBackdrop.get(), static_cast<cHudWork*>(stage->mLogo.get()),
                           static_cast<cHudWork*>(stage->mResult.get())})
        if (work) work->end();
    runFrames(1);
    stage->detach(false);
    stage.reset();
    sDataDecryptionKey::destroy();
    return shown && open && closed && english == cHudWorkLogo::getLogoLayout(1) &&
           chinese == cHudWorkLogo::getLogoLayout(10);
}

// The result screen of a cleared stage 1 with rank S: 40 frames into its
// score count the count-up (half-counted score, time at 00:00:00) becomes
// DIR/result_count.png. Then the card alone with both records new: once its
// BEST marks are on (36 frames) it becomes DIR/result_card.png (the rank
// card's frame and rank block, the logo, total and time, the 1.5 bonus mark,
// the stage name, the BEST frames and marks, the character), and Decide
// ends it.
constexpr long kResultCountFrames = 40, kResultCardFrames = 36;

class ResultScreenStage : public QorTask {
public:
    explicit ResultScreenStage(cScene& scene) : mScene(&scene) {}

    bool update() override {
        // Each card is made in the walk, where its scene's drawing list is current.
        mScene->makeCurrent();
        mScene->makeRenderingInfoCurrent();
        if (!mStarted) mCount = make(0);
        if (mCardAsked && !mCard) mCard = make(1);
        mStarted = true;
        return false;
    }
    cHudWorkResult::SPtr make(int32_t cardOnly) {
        cHudWorkResult::SPtr card(new cHudWorkResult(cardOnly, 0, 0, 0));
        card->attachToUiRoot(18);
        card->setup({.kind = 1,
                     .score = 123456,
                     .bonus = 61728,
                     .rank = 3,
                     .newBestScore = true,
                     .playTime = 18061,
                     .bonusGrade = 3,
                     .newBestTime = true});
        card->startActionMain();
        return card;
    }

    QorTSharedPointer<cScene> mScene;
    cHudWorkResult::SPtr mCount;
    cHudWorkResult::SPtr mCard;
    bool mStarted = false;
    bool mCardAsked = false;
};

bool showResultScreen(const std::string& shots) {
    const HiddenWindows hidden;
    HudDriverScene hud({tools::kSampleResultCommonKey, tools::kSampleResultTextKeys[1],
                        tools::kSampleResultCardKeys[3], tools::kSampleResultCharaKey,
                        cHudWorkLogo::getLogoLayout(1)});
    QorTSharedPointer<ResultScreenStage> stage = hud.start<ResultScreenStage>();
    bool shown = runFrames(kResultCountFrames) && writeShot(shots, "result_count.png");
    const bool counting = stage->mCount && stage->mCount->isActionBusy();
    // Ended and let go: its pictures leave the draw list with it.
    if (stage->mCount) stage->mCount->end();
    stage->mCount.reset();
    stage->mCardAsked = true;
    shown = shown && runFrames(kResultCardFrames) && writeShot(shots, "result_card.png");
    const bool marked =
        stage->mCard && stage->mCard->mBestScoreFrame && stage->mCard->mBestScoreFrame->mVisible;
    hud.application->mTriggered = {Decide};
    runFrames(2);
    const bool ended = stage->mCard && !stage->mCard->isActionBusy();
    std::printf("result screen %s, card %s\n", counting ? "counting" : "not counting",
                marked && ended ? "shown with its records and ended on Decide" : "not shown");
    if (stage->mCard) stage->mCard->end();
    runFrames(1);
    stage->detach(false);
    stage.reset();
    return shown && counting && marked && ended;
}

// The base menu's ranking board of stage 1 with two stored runs (600000 in
// 02:30:50, then empty entries), score rank 1 highlighted: DIR/ranking.png.
// Decide on it opens that run's card alone between the overlay's curtains
// (its rank card and character loaded by the board); once the curtains have
// opened it becomes DIR/ranking_card.png. Decide closes the card, Cancel the board.
constexpr long kRankingFrames = 3, kRankingCardLimit = 60, kRankingCardRest = 40;

class RankingBoardStage : public QorTask {
public:
    explicit RankingBoardStage(cScene& scene) : mScene(&scene) {}

    bool update() override {
        mScene->makeCurrent();
        mScene->makeRenderingInfoCurrent();
        if (mBoard) {
            for (cTaskTextSprite* text : mBoard->mHeads) useHudTextSet(text);
            for (const cHudWorkRanking::Row& row : mBoard->mRows) {
                useHudTextSet(row.rank);
                useHudTextSet(row.value);
            }
            return false;
        }
        mBoard = new cHudWorkRanking;
        mBoard->attachToUiRoot(cHudWorkRanking::kCardLayer);
        mBoard->mVisible = 1;
        mBoard->setStage(0);
        mBoard->startActionMove();
        return false;
    }
    cHudWorkResult* card() const {
        for (const auto& child : mScene->mContext.getTaskRoot(cHudWorkRanking::kCardLayer)->getChildList())
            if (auto* found = dynamic_cast<cHudWorkResult*>(child.get())) return found;
        return nullptr;
    }
    bool curtainsOpen() const {
        const QorObjSeq* overlay = mBoard ? mBoard->mNodes[cHudWorkRanking::kOverlay].get() : nullptr;
        return overlay && overlay->getSequenceId() == calcNameHash("ベース_アウト") && overlay->getPlayer() &&
               overlay->getPlayer()->mFinished;
    }

    QorTSharedPointer<cScene> mScene;
    cHudWorkRanking::SPtr mBoard;
};

bool showRankingBoard(const std::string& shots) {
    const HiddenWindows hidden;
    HudDriverScene hud({tools::kSampleRankingLayoutKey, tools::kSampleRankingOverlayKey,
                        tools::kSampleStagePicturesKey, tools::kSampleResultCommonKey,
                        tools::kSampleResultTextKeys[1], cHudWorkLogo::getLogoLayout(1)});
    // The "BaseMenu" texts are enciphered.
    sDataDecryptionKey::create()->mKeyText = getDataKeySetting();
    const bool ownSave = !Save::cManager::getInstance();
    Save::cManager* save = Save::cManager::create();
    save->setCurrentSlot(0);
    uint8_t* block = save->getGameData(0) + Save::kRankingOffset + Save::kRankingStride;
    for (uint32_t entry = 0; entry < 20; ++entry) {
        const bool stored = entry == 0 || entry == 10;
        storeUnaligned<uint32_t>(block + 16 * entry, stored ? 600000u : 0u);
        storeUnaligned<uint64_t>(block + 16 * entry + 8, stored ? 18061u : ~uint64_t(0));
    }

    QorTSharedPointer<RankingBoardStage> stage = hud.start<RankingBoardStage>();
    bool shown = runFrames(kRankingFrames) && writeShot(shots, "ranking.png");
    const std::string best = stage->mBoard ? stage->mBoard->mRows[0].value->mShownText.getText() : "";
    const std::string time = stage->mBoard ? stage->mBoard->mRows[10].value->mShownText.getText() : "";
    hud.application->mTriggered = {Decide};
    const long opened =
        framesUntil(kRankingCardLimit, [&] { return stage->curtainsOpen() && stage->card(); });
    shown = shown && opened > 0 && writeShot(shots, "ranking_card.png");
    const int32_t rank = stage->card() ? stage->card()->mValues.rank : -1;
    runFrames(kRankingCardRest);
    hud.application->mTriggered = {Decide};
    const long closed = framesUntil(kRankingCardLimit, [&] {
        return !stage->card() && !stage->mBoard->mNodes[cHudWorkRanking::kOverlay]->mVisible;
    });
    hud.application->mTriggered = {Cancel};
    runFrames(1);
    const bool ended = stage->mBoard && !stage->mBoard->isActionBusy();
    std::printf("ranking board of stage 1 with %s in %s, card of rank %d %s\n", best.c_str(), time.c_str(),
                rank, closed > 0 && ended ? "closed, board ended on Cancel" : "not closed");
    if (stage->mBoard) stage->mBoard->end();
    runFrames(1);
    stage->detach(false);
    stage.reset();
    if (ownSave) Save::cManager::destroy();
    sDataDecryptionKey::destroy();
    return shown && closed > 0 && ended && rank == 3;
}

// Holds the debug menu's timing label to fixed figures after the menu's own
// refresh, so the picture does not depend on the clock.
class SteadyTimes : public QorWnd::QorHandler {
public:
    explicit SteadyTimes(QorWndLabel* label) : mLabel(label) {}
    void onDraw(QorWnd*) override {
        if (QorWndLabel* label = mLabel.get()) label->setText("C:16 G:4", 1, false);
    }
    QorTWeakPointer<QorWndLabel> mLabel;
};

// Opens the debug tools inside a frame's task walk, as a tool opens them,
// so their captions' glyphs reach the frame's commands.
class DebugToolsTask : public QorTask {
public:
    bool update() override {
        if (!mKeySettings) mKeySettings = cWndKeySettings::create(nullptr, nullptr);
        if (!mMenu) {
            mMenu = cWndMenu::create();
            mMenu->getWindow()->addHandler(new SteadyTimes(mMenu->getTimeLabel()));
        }
        return false;
    }

private:
    cWndKeySettings::SPtr mKeySettings;
    cWndMenu::SPtr mMenu;
};

// The debug tools over the card: the key-settings window at the screen's
// centre showing the keyboard's default bindings, the debug menu in the
// top-left corner.
bool showDebugTools(const QorObjSeq::SPtr& card, const std::string& shots) {
    QorTSharedPointer<DebugToolsTask> tools(new DebugToolsTask);
    QorSApplication::getInstance()->addTask(tools.get());
    const bool shown = runFrames(kDebugFrames, [&](long) { card->update(); });
    std::printf("debug tools shown for %ld frames\n", shown ? kDebugFrames : 0L);
    tools->detach(false);
    return shown && writeShot(shots, "debug.png");
}

} // namespace

// The sample event played by the running stage's event system: a wait of 30
// frames, then the 60 frames of TEST_EVENT.
bool playSampleEvent() {
    const cEventSystemTask* system = cEventSystemTask::getInstance();
    if (!isEventSystemReady() || !loadEventSteps("SampleWait")) {
        std::printf("event SampleWait not loaded\n");
        return false;
    }
    submitEventSteps();
    long shown = -1;
    long ended = -1;
    runFrames(
        kEventFrames,
        [&](long frame) {
            if (ended >= 0 || frame == 0) return;
            if (!isEventRunning()) {
                ended = frame;
                std::printf("event SampleWait ended in frame %ld\n", frame);
            } else if (long(system->runningIndex) != shown) {
                shown = long(system->runningIndex);
                std::printf("event SampleWait command %ld %s from frame %ld\n", shown,
                            EventCommand::getName(system->runningSteps[size_t(shown)].mCode), frame);
            }
        },
        lastOf(kEventFrames));
    return ended >= 0;
}

namespace {

// The event's boss: the driver's own work on the boss base under the name of
// the first boss (kind 2, number 20), which the game does not link yet. It
// says which event actions it is sent, keeps them, and ends its entrance and
// transformation at once; the driver moves its death on through the base's
// event bits.
class DriverBoss : public cBsWork {
    WORK_DECLARE_DTI(DriverBoss)
    DriverBoss() = default;
    DriverBoss(int32_t a, int32_t b, int32_t c, int32_t d) : cBsWork(a, b, c, d, 0) {}
    void requestEventAction(const EventActionParams& params) override {
        std::printf("event work %s sent action %08X\n", getDTI()->getName(), unsigned(params.actionId));
        mActions.push_back(params.actionId);
        cBsWork::requestEventAction(params);
        if (params.actionId == calcNameHash("登場")) mEventBits |= kEventAppeared;
        if (params.actionId == calcNameHash("変身開始")) mEventBits |= kEventTransformed;
    }
    bool asked(const char* action) const {
        return std::find(mActions.begin(), mActions.end(), calcNameHash(action)) != mActions.end();
    }
    std::vector<uint32_t> mActions;
};

} // namespace

WORK_DEFINE_DTI_EX(DriverBoss, "cBsWork01", &cBsWork::sMyDTI, new DriverBoss(), new DriverBoss(a, b, c, d))

// A list built in code on the running stage's event system: BOOT_WORK makes
// the boss under work number 1 beside the player, ACTION_WORK sends it
// "登場", and ten frames later REMOVE_WORK ends it. Logs the frame the boss
// appears in the work table and the frame it has gone from the stage.
bool playWorkEvent() {
    constexpr uint32_t kWorkNo = 1;
    cEventSystemTask::EvCMD appear(EventCommand::ACTION_WORK, int32_t(kWorkNo));
    appear.setWord(1, calcNameHash("登場"));
    addEventSteps({cEventSystemTask::EvCMD(EventCommand::BOOT_WORK, int32_t(kWorkNo), 2, 20, 400.0f, 256.0f),
                   appear, cEventSystemTask::EvCMD(EventCommand::WAIT_FRAME, 0, 0, 0, 10.0f),
                   cEventSystemTask::EvCMD(EventCommand::REMOVE_WORK, int32_t(kWorkNo))},
                  true);
    submitEventSteps();
    QorTWeakPointer<cWork> boss;
    long booted = -1;
    long gone = -1;
    runFrames(
        kWorkEventFrames,
        [&](long frame) {
            const cEventSystemTask* system = cEventSystemTask::getInstance();
            if (booted < 0 && system && system->findWork(kWorkNo)) {
                booted = frame;
                boss = system->findWork(kWorkNo);
                std::printf("event list booted %s under work number %u in frame %ld\n",
                            boss.get()->getDTI()->getName(), kWorkNo, frame);
            } else if (booted >= 0 && gone < 0 && !boss) {
                gone = frame;
                std::printf("event list removed work number %u in frame %ld, %s\n", kWorkNo, frame,
                            isEventRunning() ? "list running" : "list ended");
            }
        },
        lastOf(kWorkEventFrames));
    return gone >= 0;
}

// A list that drives the player and freezes the stage around it:
// PL_AREA fences 480 about the player, PL_WARP moves it 32 right facing
// left, PL_PAUSE hides and holds it, SCENE_PAUSE freezes the stage and
// SET_JOY_STATE holds Jump for ten frames; after a wait of five frames it
// all goes back, and the player is put back where it stood. Logs what the
// player and the stage show in the first frame and after the list.
bool playPlayerEvent(cSceneActionStage& stage) {
    using Cmd = cEventSystemTask::EvCMD;
    auto* player = dynamic_cast<cPlWork*>(stage.mPlayer.get());
    OzrcCollAreaLine::CtrlBlock* area = OzrcCollSys::getInstance()->getAreaLine().getBlock(0);
    if (!player || !area || !stage.mCamera) {
        std::printf("player event: no player, area line or camera\n");
        return false;
    }
    const math::Vector3 start = player->getPos();
    const uint8_t startFlip = player->mFlips[0];
    addEventSteps({Cmd(EventCommand::PL_AREA, 0, 0, 0, start.x),
                   Cmd(EventCommand::PL_WARP, 1, 0, 0, start.x + 32.0f, start.y),
                   Cmd(EventCommand::PL_PAUSE, 1), Cmd(EventCommand::SCENE_PAUSE, 1),
                   Cmd(EventCommand::SET_JOY_STATE, ActionJump, 0, 0, 10.0f),
                   Cmd(EventCommand::WAIT_FRAME, 0, 0, 0, 5.0f), Cmd(EventCommand::SCENE_PAUSE, 0),
                   Cmd(EventCommand::PL_PAUSE, 0), Cmd(EventCommand::PL_AREA, -1)},
                  true);
    submitEventSteps();
    const auto show = [&](const char* when) {
        float left = -1.0f, right = -1.0f;
        area->get(3, left);
        area->get(2, right);
        const math::Vector3 at = player->getPos();
        std::printf("player event %s: area %.0f to %.0f, player at %.0f %.0f flip %u %s %s\n", when,
                    double(left), double(right), double(at.x - start.x), double(at.y - start.y),
                    unsigned(player->mFlips[0]), player->mVisible ? "shown" : "hidden",
                    player->mSkip ? "held" : "running");
        std::printf("player event %s: stage %s, camera %s, event %s, jump %s\n", when,
                    (stage.mContext.mSceneFlags & 1u) ? "paused" : "running",
                    stage.mCamera->mSkip ? "held" : "running",
                    cEventSystemTask::getInstance()->mSkip ? "held" : "running",
                    stage.mVirtualKeys->isOn(ActionJump) ? "held" : "free");
    };
    long ended = -1;
    long released = -1;
    runFrames(
        kPlayerEventFrames,
        [&](long frame) {
            if (frame == 1) show("frame 1");
            if (ended < 0 && frame > 0 && !isEventRunning()) {
                ended = frame;
                std::printf("player event list ended in frame %ld\n", frame);
                show("end");
                // Back where the later steps expect it, facing as the list left it.
                player->warp({start.x, start.y, start.z}, player->mFlips[0]);
                player->snapCamera();
            }
            if (released < 0 && frame > 0 && !stage.mVirtualKeys->isOn(ActionJump)) released = frame;
        },
        lastOf(kPlayerEventFrames));
    std::printf("player event jump released in frame %ld\n", released);
    // The later steps start from the player where it stood, with the camera
    // back on it.
    const float back[3] = {start.x, start.y, start.z};
    player->warp(back, startFlip);
    runFrames(kPlayerSettleFrames);
    return ended >= 0 && released >= 0;
}

// A list on the running stage's event system that fades the screen out and
// in, fixes the camera where it stands, slides it kEventCameraShift to the
// right and waits for it, holds there, then gives it back to the player and
// waits again. Logs each wait with the frames it held the list, and where
// the camera stood; DIR/event_faded.png is the frame in which the fade-out
// ended, DIR/event_shifted.png the view once the camera has arrived.
bool playCameraEvent(cSceneActionStage& stage, const std::string& shots) {
    using EvCMD = cEventSystemTask::EvCMD;
    const math::Vector3 start = stage.mCamera->mPos;
    addEventSteps({EvCMD(EventCommand::FADE_OUT, 0, 0, 0, kEventFadeFrames), EvCMD(EventCommand::WAIT_FADE),
                   EvCMD(EventCommand::FADE_IN, 0, 0, 0, kEventFadeFrames), EvCMD(EventCommand::WAIT_FADE),
                   EvCMD(EventCommand::SET_CAMERA_POS_FIX, 0, 0, 0, start.x, start.y),
                   EvCMD(EventCommand::SET_CAMERA_POS_SMOOTH, 0, 0, 0, start.x + kEventCameraShift, start.y),
                   EvCMD(EventCommand::WAIT_CAMERA_MOVE),
                   EvCMD(EventCommand::WAIT_FRAME, 0, 0, 0, kEventCameraHold),
                   EvCMD(EventCommand::SET_CAMERA_PL_AIM), EvCMD(EventCommand::WAIT_CAMERA_MOVE)},
                  true);
    submitEventSteps();
    const cEventSystemTask* system = cEventSystemTask::getInstance();
    long index = -1;
    long since = 0;
    long ended = -1;
    bool faded = false;
    bool shifted = false;
    const auto running = [&] { return isEventRunning() ? long(system->runningIndex) : -1; };
    // The frames shot below: those that leave the fade-out, the camera move, or the list.
    const auto looked = [&] {
        const long now = running();
        return ended < 0 && now != index && (index == 1 || index == 6 || now < 0);
    };
    runFramesDrawnWhen(kCameraEventFrames, [&](long frame) {
        if (ended >= 0 || frame == 0) return;
        const long now = running();
        if (now == index) return;
        // Only waits hold the list over a frame's end.
        if (index >= 0)
            std::printf("event camera list %s (command %ld) waited %ld frames\n",
                        EventCommand::getName(system->runningSteps[size_t(index)].mCode), index,
                        frame - since);
        const math::Vector3 at = stage.mCamera->mPos;
        if (index == 1) faded = writeShot(shots, "event_faded.png");
        if (index == 6) {
            std::printf("event camera moved from %.0f %.0f to %.0f %.0f\n", double(start.x), double(start.y),
                        double(at.x), double(at.y));
            shifted = writeShot(shots, "event_shifted.png");
        }
        if (now < 0) {
            ended = frame;
            writeShot(shots, "event_back.png");
            std::printf("event camera list ended in frame %ld, camera back at %.0f %.0f\n", frame,
                        double(at.x), double(at.y));
        }
        index = now;
        since = frame;
    }, looked);
    return ended >= 0 && faded && shifted;
}

// The sample event "SampleText" on the running stage's event system: its
// TEXT_SET_TEXT puts "Sample" on the event's text object and its WAIT_TEXT
// holds the timed list; logs the caption and the frame the list ends in.
bool playTextEvent() {
    const cEventSystemTask* system = cEventSystemTask::getInstance();
    if (!loadEventSteps("SampleText")) {
        std::printf("event SampleText not loaded\n");
        return false;
    }
    submitEventSteps();
    std::string caption;
    long ended = -1;
    runFrames(
        kTextEventFrames,
        [&](long frame) {
            if (ended >= 0 || frame == 0) return;
            if (!isEventRunning()) {
                ended = frame;
                return;
            }
            if (caption.empty() && system->eventText && system->eventText->mMainSprite)
                caption = system->eventText->mMainSprite->mText.getText();
        },
        lastOf(kTextEventFrames));
    std::printf("event SampleText showed \"%s\", ended in frame %ld\n", caption.c_str(), ended);
    return ended >= 0 && caption == "Sample";
}

// A mid-boss explosion that ends in black on the running stage: the screen
// flashes white, a black panel covers the stage under the fade-in, and an
// instant black fade-out ends it; a fade-in then gives the stage back. Logs
// the frame the panel appears in and the frame the list ends in;
// DIR/explosion_white.png is the held white screen, DIR/explosion_black.png
// the end, DIR/explosion_back.png the stage given back.
bool playExplosionEvent(cSceneActionStage& stage, const std::string& shots) {
    using EvCMD = cEventSystemTask::EvCMD;
    addEventSteps({EvCMD(EventCommand::MIDDLE_BOSS_EXPLOSION, 1)}, true);
    submitEventSteps();
    long panel = -1;
    long ended = -1;
    bool white = false;
    runFrames(
        kExplosionEventFrames,
        [&](long frame) {
            if (ended >= 0 || frame == 0) return;
            if (frame == kExplosionWhiteShot) white = writeShot(shots, "explosion_white.png");
            if (panel < 0)
                for (const auto& child : stage.mContext.getTaskRoot(18)->getChildList())
                    if (dynamic_cast<cEffWorkScreen*>(child.get())) panel = frame;
            if (!isEventRunning()) ended = frame;
        },
        [](long frame) { return frame + 1 == kExplosionWhiteShot || frame + 1 == kExplosionEventFrames; });
    std::printf("event explosion made its black panel in frame %ld, ended in frame %ld\n", panel, ended);
    const bool black = writeShot(shots, "explosion_black.png");
    addEventSteps({EvCMD(EventCommand::FADE_IN, 0, 0, 0, -1.0f), EvCMD(EventCommand::WAIT_FADE)}, true);
    submitEventSteps();
    runFrames(kExplosionBackFrames);
    const bool back = !isEventRunning() && writeShot(shots, "explosion_back.png");
    return ended >= 0 && panel >= 0 && white && black && back;
}

// An explosion, a guard and a mirrored wall kick in a row on the running
// stage, low on the screen clear of the toolkit windows: DIR/effects_0.png
// shows their quads mid-animation (growing, tinted green, blue and red),
// DIR/effects_1.png the stage without them.
bool showEffects(cSceneActionStage& stage, const std::string& shots) {
    stage.makeCurrent();
    constexpr float kY = 180.0f;
    QorTSharedPointer<cEffWork> effects[] = {
        Eff::createPresetEffWork00(2, {200.0f, kY, 0.0f}),
        Eff::createEffWork01(cEffWork01::CreateParams(2, {320.0f, kY, 0.0f})),
        cEffWorkPlCommon::createWallKick({440.0f, kY, 0.0f}, 1),
    };
    const auto attached = [&] {
        long count = 0;
        for (const auto& effect : effects) count += effect->getParent() != nullptr;
        return count;
    };
    const bool shown = runFrames(kEffectShownFrames) && attached() == 3 && writeShot(shots, "effects_0.png");
    const bool gone = runFrames(kEffectGoneFrames) && attached() == 0 && writeShot(shots, "effects_1.png");
    std::printf("effects shown for %ld frames, %s after %ld more\n", kEffectShownFrames,
                gone ? "gone" : "still there", kEffectGoneFrames);
    return shown && gone;
}

// A large span of sand smoke and a water splash asked for inside the pool
// under the ground's pictures, low on the screen clear of the toolkit windows
// as the effects before them: DIR/smoke_0.png shows twenty puffs spread over
// the span and, left of them, the splash on the pool's surface;
// DIR/smoke_1.png the stage once they have all gone.
bool showSmokeAndSplash(cSceneActionStage& stage, const std::string& shots) {
    stage.makeCurrent();
    const auto puffs = [&] {
        long count = 0;
        for (const auto& child : stage.mContext.getTaskRoot(9)->getChildList())
            count += dynamic_cast<cEffWork04*>(child.get()) != nullptr;
        return count;
    };
    // The puffs draw from the application's generator: from its fixed seeds,
    // the frame does not depend on the draws made before.
    if (const std::shared_ptr<cApplication> application = stage.getApplication())
        application->mRand = QorRand();
    Eff::createSandSmokeSpan(2, {350.0f, 175.0f, 0.0f}, 180.0f, 0);
    const long spawned = puffs();
    QorTSharedPointer<cEffWork06> splash =
        Eff::createEffWork06(cEffWork06::CreateParams(cEffWork06::kWater, 1, 0, {128.0f, 150.0f, 0.0f}));
    const float splashY = splash->getPos().y;
    const bool shown = runFrames(kSmokeShownFrames) && puffs() == spawned && splash->getParent() &&
                       writeShot(shots, "smoke_0.png");
    const bool gone = runFrames(kSmokeGoneFrames) && puffs() == 0 && !splash->getParent() &&
                      writeShot(shots, "smoke_1.png");
    std::printf("sand smoke of %ld puffs and a splash at y %.0f shown for %ld frames, %s after %ld more\n",
                spawned, double(splashY), kSmokeShownFrames, gone ? "gone" : "still there", kSmokeGoneFrames);
    return shown && gone;
}

// A cut finish and a small spark low on the screen as the effects before
// them, and a wall effect pushed left onto the right face of the stage's
// left pillar (x 112, from 16 units away): DIR/sparks_0.png shows them
// mid-animation, DIR/sparks_1.png the stage once they have gone. Then a white
// flash (10 frames up, 20 down) over the stage: DIR/flash.png at its peak.
bool showSparksAndFlash(cSceneActionStage& stage, const std::string& shots) {
    stage.makeCurrent();
    constexpr float kY = 180.0f;
    const auto makeZq01 = [](int32_t variant, const math::Vector3& at, uint8_t flip) {
        QorTSharedPointer<cEffzQ01> effect(
            static_cast<cEffzQ01*>(cEffzQ01::sMyDTI.createWithArgs(variant, 168, 0, 0)));
        effect->placeAt(at);
        effect->setFlip(0, flip);
        effect->placeOnLayer(9);
        return effect;
    };
    // Held weakly: a detached effect still alive would keep its pictures drawn.
    QorTWeakPointer<cWork> cut, spark, wall;
    cut = Eff::createEffWork05(cEffWork05::CreateParams({200.0f, kY, 0.0f}, 0, 1, 1.5f)).get();
    spark = makeZq01(0, {320.0f, kY, 0.0f}, 0).get();
    wall = makeZq01(cEffzQ01::kWallVariant, {128.0f, 280.0f, 0.0f}, 1).get();
    const auto attached = [&] {
        long count = 0;
        for (cWork* effect : {cut.get(), spark.get(), wall.get()}) count += effect && effect->getParent();
        return count;
    };
    const bool shown = runFrames(kSparkShownFrames) && attached() == 3 && writeShot(shots, "sparks_0.png");
    const math::Vector3 wallAt = wall.get() ? wall.get()->getPos() : math::Vector3();
    const bool gone = runFrames(kSparkGoneFrames) && attached() == 0 && writeShot(shots, "sparks_1.png");
    std::printf("cut finish, spark and wall effect at %.0f %.0f shown for %ld frames, %s after %ld more\n",
                double(wallAt.x), double(wallAt.y), kSparkShownFrames, gone ? "gone" : "still there",
                kSparkGoneFrames);

    QorTWeakPointer<Eff::Flash::cEffWorkFlash> flash;
    flash = Eff::Flash::create(10.0f, 20.0f).get();
    const bool lit = runFrames(kFlashPeakFrames) && writeShot(shots, "flash.png");
    float peak = 0.0f;
    if (flash.get())
        for (const auto& child : flash.get()->getChildList())
            if (auto* seq = dynamic_cast<QorObjSeq*>(child.get())) peak = seq->mModColor.a;
    const bool dark = runFrames(kFlashGoneFrames) && !(flash.get() && flash.get()->getParent());
    std::printf("white flash at level %.2f in frame %ld, %s after %ld more\n", double(peak), kFlashPeakFrames,
                dark ? "gone" : "still there", kFlashGoneFrames);
    return shown && gone && lit && dark;
}

// Frames until the test holds, at most `limit`; -1 past it. The test is
// taken once a frame, as the frame's drawing starts (its updates done), and
// only the frame that meets it is drawn: it is the one looked at.
long framesUntil(long limit, const std::function<bool()>& done) {
    bool met = false;
    bool asked = false;
    drawDriverFramesWhen([&] {
        asked = true;
        return met = done();
    });
    long frame = 1;
    for (; frame <= limit; ++frame) {
        asked = false;
        if (!runFrames(1, [](long) {})) {
            met = false;
            break;
        }
        if (!asked) met = done();
        if (met) break;
    }
    drawDriverFramesWhen(nullptr);
    return met ? frame : -1;
}

// A boss's death staged on the stage, from the lit pillar on: the driver
// darkens the boss-death panel and raises the pillar at the test boss's death
// centre, then runs the boss base's order from the pillar's end (impact, panel
// back to 0.25, a burst of six large cubes, 120 frames; light gathering to its end and 10
// frames; explosion, 3 frames; white chips, 60 frames; the panel fading out
// over 45 frames). DIR/bossdead_0.png shows the panel with the lit pillar,
// bossdead_1.png the cube burst, bossdead_2.png the white chips,
// bossdead_3.png the stage once everything has gone. The generator restarts
// from its seeds for the step and is given back its state after it.
namespace bossdeath {

constexpr long kLitLimit = 200;
constexpr long kLargeCubes = 6;
constexpr float kPillarWait = 6.0f;
constexpr float kGatheredWait = 5.0f;
constexpr long kBurstShotFrames = 30;
constexpr long kChipShotFrames = 4;
constexpr long kPanelFadeFrames = 45;

bool showBossDeath(cSceneActionStage& stage, const std::string& shots) {
    using Dead = cEffWorkBossDead;
    stage.makeCurrent();
    Dead::registerParams(); // as the game's boot does
    // Tuned down to keep the step short: a smaller burst (each large cube
    // makes 20 works), and shorter waits before the pillar lights and after
    // the light has gathered.
    std::vector<cParamDef>& tuning = getParamTable(calcNameHash(Dead::kParamTitle))->mParams;
    tuning[1] = cParamDef(tuning[1].mName.getText(), kPillarWait);
    tuning[2].mValue = uint32_t(kLargeCubes);
    tuning[25] = cParamDef(tuning[25].mName.getText(), kGatheredWait);
    const std::shared_ptr<cApplication> application = stage.getApplication();
    const QorRand saved = application ? application->mRand : QorRand();
    if (application) application->mRand = QorRand();
    const math::Vector3 centre{320.0f, 200.0f, 0.0f};
    const uint32_t resource = tools::kSampleTestBossDeadKey;
    const auto living = [&](int32_t kind) {
        long count = 0;
        for (const auto& child : stage.mContext.getTaskRoot(9)->getChildList())
            if (auto* piece = dynamic_cast<Dead*>(child.get());
                piece && piece->mCreateArg0 == kind && !piece->mEnd)
                ++count;
        return count;
    };
    QorTWeakPointer<Dead> panel, pillar, ready;
    panel = Dead::createBlackFade().get();
    panel.get()->startActBlackPanel(0.5f, 5.0f, false);
    pillar = Dead::createCubePillar(centre, resource).get();
    const long lit =
        framesUntil(kLitLimit, [&] { return pillar.get() && (pillar.get()->mFlags & Dead::kFlagPillarLit); });
    bool ok = lit > 0 && writeShot(shots, "bossdead_0.png");

    if (Dead* p = pillar.get()) p->end();
    Dead::createChangeExplosion(centre);
    if (Dead* p = panel.get()) p->startActBlackPanel(0.25f, 60.0f, false);
    const long large = long(Dead::createCubeBurst(centre, resource).size());
    ok = ok && runFrames(kBurstShotFrames) && writeShot(shots, "bossdead_1.png");
    ok = ok && runFrames(120 - kBurstShotFrames);
    const long medium = living(Dead::kCubeM);

    ready = Dead::createExplosionReady(centre).get();
    ok = ok && runFrames(5) && framesUntil(100, [&] { return !ready.get() || ready.get()->mEnd; }) > 0;
    ok = ok && runFrames(10);
    Dead::createExplosion(centre);
    ok = ok && runFrames(3);
    Dead::createWhiteChip();
    ok = ok && runFrames(kChipShotFrames) && living(Dead::kWhiteChip) == 1 &&
         writeShot(shots, "bossdead_2.png");
    ok = ok && runFrames(60 - kChipShotFrames);
    if (Dead* p = panel.get()) p->startActBlackPanel(0.0f, kPanelFadeFrames, true);
    const long faded =
        framesUntil(kPanelFadeFrames + 5, [&] { return !panel.get() || !panel.get()->getParent(); });
    long left = 0;
    for (const auto& child : stage.mContext.getTaskRoot(9)->getChildList())
        left += dynamic_cast<Dead*>(child.get()) != nullptr;
    ok = ok && faded > 0 && left == 0 && runFrames(1) && writeShot(shots, "bossdead_3.png");
    std::printf(
        "boss death: pillar lit after %ld frames, %ld large and %ld medium cubes, panel gone after %ld "
        "frames, %ld pieces left\n",
        lit, large, medium, faded, left);
    if (application) application->mRand = saved;
    Dead::registerParams();
    return ok;
}

} // namespace bossdeath

// The stage light on the running stage: the card, drawing nothing, writes
// the stencil value 17 on its square; the stage darkens to grey 0.3 and its
// light mask shows on that square only (DIR/dark.png); then it lightens
// again to 1.0. Logs the levels reached.
bool showLight(cSceneActionStage& stage, const std::string& shots) {
    stage.makeCurrent();
    cElectricBlinkEff* blink = cElectricBlinkEff::sInstance.get();
    if (!blink || !stage.mCamera) {
        std::printf("no stage light dimmer\n");
        return false;
    }
    QorObjSeq::SPtr card = createObjSeq(calcNameHash("Showcase/Card.osb"), stage.mCamera, 0);
    card->playSequence(1);
    card->setDrawPriority(kStencilCardPriority);
    card->mLocalMatrix.setTranslation(kStencilCardX, kStencilCardY, 0.0f);
    setStencilWrite(cEffWorkRefLight::kStencilValue, card.get(), "Card");
    stage.mContext.getTaskRoot(9)->addChild(card.get());
    stage.startBlinkDarken();
    const bool dark = runFrames(kLightFadeFrames) && writeShot(shots, "dark.png");
    const float darkLevel = blink->mLevel;
    stage.stopBlinkDarken();
    const bool light = runFrames(kLightFadeFrames);
    card->detach(false);
    std::printf("stage light darkened to %.2f, lightened to %.2f\n", double(darkLevel),
                double(blink->mLevel));
    return dark && light && darkLevel == cElectricBlinkEff::kDarkLevel &&
           blink->mLevel == cElectricBlinkEff::kLightLevel;
}

// A point of the stage's ground that no window covers.
bool groundPixel(uint8_t rgb[3]) {
    return framePixel(rgb, 0.5f, 0.95f);
}

// A screen mask over the running stage (above its map and works) fades the
// picture to black and back; then a black screen panel stands in the screen
// graph for its frames. Logs the frames each took.
bool fadeMaskAndShowPanel(cSceneActionStage& stage) {
    stage.makeCurrent();
    ScreenMask::cEx::SPtr mask(new ScreenMask::cEx({.drawPriority = 1000, .layer = 0}));
    stage.addChild(mask.get());
    uint8_t before[3] = {}, covered[3] = {255, 255, 255}, after[3] = {};
    groundPixel(before);
    mask->startFadeOut(kMaskFadeFrames, 1.0f);
    const long out = framesUntil(100, [&] { return !mask->isBusy(); });
    groundPixel(covered);
    mask->startFadeIn(kMaskFadeFrames);
    const long in = framesUntil(100, [&] { return !mask->isBusy(); });
    groundPixel(after);
    const bool black = covered[0] + covered[1] + covered[2] == 0;
    const bool back = mask->getSequence()->mVisible == 0 && std::memcmp(before, after, sizeof before) == 0;
    mask->end();
    std::printf("mask %s after %ld frames, %s after %ld more\n", black ? "black" : "not black", out,
                back ? "gone" : "still there", in);

    const QorTSharedPointer<cEffWorkScreen> panel =
        cEffWorkScreen::create({0.0f, 0.0f, 0.0f, 1.0f}, kPanelFrames);
    long shown = 0;
    const long gone = framesUntil(100, [&] {
        const QorObjSeq* picture = nullptr;
        for (const auto& child : panel->getChildList())
            if (auto* seq = dynamic_cast<QorObjSeq*>(child.get())) picture = seq;
        const cRenderingInfo* info = getCurrentRenderingInfo();
        if (panel->getParent() && picture && info && picture->getDrawList() == info->getInterfaceGraph())
            ++shown;
        return panel->getParent() == nullptr;
    });
    std::printf("black panel in the screen graph for %ld frames, gone in frame %ld\n", shown, gone);
    return out > 0 && black && back && gone > 0;
}

// The block-glitch filter over the running stage through its screen
// shader-effect task: DIR/filter_0.png shows the stage tinted by the filter,
// DIR/filter_1.png the same frame after the filter has been paused for a few
// frames, DIR/filter_2.png the plain stage after its stop.
bool showFilter(cSceneActionStage& stage, const std::string& shots) {
    cTaskShaderEffect* filters = stage.getShaderEffect();
    if (!filters || !filters->startFilter(1, 0.0f)) {
        std::printf("filter not started\n");
        return false;
    }
    const auto running = [&] { return filters->mSlots[1].state == cTaskShaderEffect::kRunning; };
    const bool shown = runFrames(kFilterShownFrames) && running() && writeShot(shots, "filter_0.png");
    filters->setFilterPaused(true);
    const bool paused = runFrames(kFilterPausedFrames) && writeShot(shots, "filter_1.png");
    filters->stopFilter(1);
    const bool stopped = runFrames(kFilterStoppedFrames) &&
                         filters->mSlots[1].state == cTaskShaderEffect::kIdle &&
                         writeShot(shots, "filter_2.png");
    std::printf("filter BlockGlitchFilter %s, paused, %s\n", shown ? "shown" : "not shown",
                stopped ? "stopped" : "not stopped");
    return shown && paused && stopped;
}

// Starts the player's special-skill cut-in of kind 0 in the task walk of a
// frame, where its video's texture commands reach the graphics engine.
class CutInStarter : public QorTask {
public:
    using SPtr = QorTSharedPointer<CutInStarter>;
    explicit CutInStarter(cActWork& player) : mPlayer(&player) {}
    bool update() override {
        mHandle = mPlayer->startCutInSpSkill(0);
        return true;
    }
    cActWork* mPlayer;
    CutIn::cPlayer::SPtr mHandle;
};

// The special-skill cut-in of kind 0, started by the player over the running
// stage: its video plays over the frozen stage (logged kVideoFrames steps of
// the video clock after it started; the showcase card covers its small
// picture at the centre), then the skill name stands over the frozen stage
// (DIR/cutin.png, its line animation run out); the stage runs on once the
// cut-in has ended.
bool showCutIn(cSceneActionStage& stage, const std::string& shots) {
    constexpr long kLoadFrames = 30, kNameFrames = 100, kLineFrames = 20, kEndFrames = 400;
    stage.makeCurrent();
    QorSFileEng::QorResContainer::SPtr resources(new QorSFileEng::QorResContainer());
    resources->addKey(tools::kSampleCutInKey);
    for (const uint32_t key : tools::kSampleCutInLabelKeys) resources->addKey(key);
    QorSFileEng::getInstance()->loadContainer(resources.get(), true);
    for (long frame = 0; frame < kLoadFrames && !resources->isLoaded(); ++frame) runFrames(1);
    CutIn::cPlayer::SPtr handle;
    if (stage.mPlayer) {
        const CutInStarter::SPtr starter(new CutInStarter(*stage.mPlayer));
        QorSApplication::getInstance()->addTask(starter.get());
        runFrames(1);
        handle = starter->mHandle;
    }
    auto* cutIn = handle ? dynamic_cast<cHudWorkCutInSpSkill*>(handle->getCutIn()) : nullptr;
    if (!resources->isLoaded() || !cutIn || !cutIn->mVideo) {
        std::printf("cut-in not started\n");
        return false;
    }
    const QorTSharedPointer<QorVideoPlayer> video = cutIn->mVideo;
    startVideoClock();
    const auto tick = [](long) { gVideoClock += kVideoStepNanoseconds; };
    // The stage's picture stands still meanwhile (the player idles), so the
    // frames the video takes to decode do not show.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kVideoStartSeconds);
    const auto never = [](long) { return false; };
    while (!video->mStartedFlag && std::chrono::steady_clock::now() < deadline) {
        runFrames(1, tick, never);
        platform::yieldThread();
    }
    const bool started = video->mStartedFlag && runFrames(kVideoFrames, tick, never) &&
                         stage.mSkip && video->getSprite()->mVisible;
    const uint32_t videoFrames = video->getConsumedCount();
    // The video plays on, on its clock, under the name.
    QorObjSeq* layout = cutIn->mSeq[cHudWorkCutInSpSkill::kSeqLayout].get();
    long named = 0;
    while (named < kNameFrames && !layout->getPlayer() && runFrames(1, tick, never)) ++named;
    const bool shown = layout->getPlayer() && runFrames(kLineFrames, tick, lastOf(kLineFrames)) && stage.mSkip &&
                       writeShot(shots, "cutin.png");
    long ended = 0;
    while (ended < kEndFrames && handle->isPlaying() && runFrames(1, tick, never)) ++ended;
    platform::setCounterOverride(nullptr);
    std::printf(
        "cut-in video %s at frame %u, name after %ld more frames, stage running again after %ld more\n",
        started ? "shown over the frozen stage" : "not shown", videoFrames, named, ended + kLineFrames);
    return started && shown && !handle->isPlaying() && !stage.mSkip && handle->getCutIn() == nullptr;
}

// The uniforms' names the test filters send, for the log.
const char* uniformName(uint32_t hash) {
    static const char* const names[] = {
        "CIRCLE_CENTER",      "WAVE_CENTER", "WAVE_INFO",       "VARIOUS_PARAM",     "WEIGHT",
        "UV_OFFSET",          "KERNEL",      "SEPIA_INTENSITY", "MOSAIC_PARAM",      "CRT_PARAM",
        "CHECKER_DIVISION",   "DISP_OFFSET", "RGBSHIFT_PARAM",  "BLOCKGLITCH_PARAM", "NOISEANDSCANLINE_PARAM",
        "JITTERGLITCH_PARAM", "NOISE_PARAM", "WATER_PARAM1",    "WATER_PARAM2",      "WATER_PARAM",
        "WAVE_PARAM"};
    for (const char* name : names)
        if (calcNameHash(name) == hash) return name;
    return "?";
}

// Each screen-filter test effect of the list, made by its class name on the
// running stage's layer 9: its sequence's uniforms are logged for its first
// frames, one line a frame ("test filter NAME frame N: UNIFORM words...;
// ..." in the order of the name hashes), the last of them becomes
// DIR/test_filter_NAME.png; then it ends.
bool showTestFilters(cSceneActionStage& stage, const std::vector<std::string>& classes,
                     const std::string& shots) {
    stage.makeCurrent();
    bool all = true;
    for (const std::string& name : classes) {
        const QorDTI* dti = QorDTI::findByName(name.c_str());
        QorTSharedPointer<cEffShaderBase> effect(dti ? QorDTI::castTo<cEffShaderBase>(dti->create())
                                                     : nullptr);
        if (!effect) {
            std::printf("test filter %s not made\n", name.c_str());
            all = false;
            continue;
        }
        // Under the scene's block, as the stage's own screen filters hang.
        QorWorkBase::setLayer(effect.get(), 9, &stage);
        runFrames(
            kTestFilterLoggedFrames + 1,
            [&](long frame) {
                if (frame == 0) return;
                QorObjSeq* seq = nullptr;
                for (const auto& child : effect->getChildList())
                    if (auto* found = dynamic_cast<QorObjSeq*>(child.get())) seq = found;
                QorObjSeq::QorNode* root = seq ? seq->findNode(calcNameHash("Root")) : nullptr;
                std::string line = "test filter " + name + " frame " + std::to_string(frame) + ":";
                if (root && root->mSprite && root->mSprite->getUniformMap())
                    for (const auto& [hash, ref] : root->mSprite->getUniformMap()->getValues()) {
                        const QorSceneGraph::QorUniformValueBlock* block = ref.get();
                        line += std::string(" ") + uniformName(hash);
                        for (uint32_t i = 0; block && i < block->mElementSize; ++i) {
                            char word[32];
                            std::snprintf(word, sizeof word, " %g",
                                          double(std::bit_cast<float>(block->getValues()[i])));
                            line += word;
                        }
                        line += ";";
                    }
                std::printf("%s\n", line.c_str());
            },
            lastOf(kTestFilterLoggedFrames + 1));
        all = writeShot(shots, "test_filter_" + name + ".png") && all;
        effect->end();
        runFrames(1);
        all = all && !effect->getParent();
    }
    return all;
}

// A work of the player group that walks right kWalkStep a frame at its
// movement's place in the frame, stopped by the stage's solid boxes (the map
// it ignores).
class ScriptedWalker : public cActWork {
public:
    ScriptedWalker(float x, float y) {
        setMaxSpeed(0.0f, 0.0f, 0.0f);
        mTween.setChannel(QorTween::kPositionX, x);
        mTween.setChannel(QorTween::kPositionY, y);
        mTween.commitPosition();
        AdjustInitializeParams body;
        body.gravityMode = 1;
        body.box = {0, 16, 16, 32};
        body.objectsOn = 1;
        adjustInitialize(body);
        QorWorkGroup::add(&getPlWorkGroup(), this);
        startCoroutine(&ScriptedWalker::coWalk, new QorCoArgscoWalk(), kOrderMove);
    }
    CO_FUNC_PROTO(coWalk, );
};

CO_FUNC(ScriptedWalker, coWalk) {
    CO_BEGIN(coWalk);
    for (;;) {
        mTween.setChannel(QorTween::kPositionX, mTween.getChannel(QorTween::kPositionX) + kWalkStep);
        CO_SLEEP(0);
    }
    CO_END;
}

// The placed gimmick of the class, or null.
const cGmkWork* findGimmick(const QorDTI& dti) {
    cWorkGroup& group = getGmkWorkGroup();
    for (group.begin(); QorWorkBase* member = group.current(); group.next())
        if (member->getDTI() == &dti) return QorDTI::castTo<cGmkWork>(member);
    return nullptr;
}

// A scripted walker starts left of the first area's event trigger and walks
// right: inside the trigger's area the trigger starts its listed event, once,
// and goes; the event block stops the walker at its left side. Logs the frames
// (counted from the walker's first) of the event's start and end and where
// and when the walker stopped.
bool walkIntoGimmicks(cSceneActionStage& stage) {
    stage.makeCurrent();
    const tools::SamplePlacement& trigger = tools::kSampleEventTrigger;
    const cEventSystemTask* system = cEventSystemTask::getInstance();
    if (!system || !findGimmick(cGmkWorkEventTrigger::sMyDTI) || !findGimmick(cGmkWorkEvBlock::sMyDTI)) {
        std::printf("the first area's gimmicks are not placed\n");
        return false;
    }
    QorTSharedPointer<ScriptedWalker> walker(new ScriptedWalker(trigger.x - kWalkStartOffset, trigger.y));
    QorWorkBase::setLayer(walker.get(), 4);
    long started = -1, ended = -1, restarted = -1, stopped = -1;
    float lastX = walker->getPos().x;
    const bool walked = runFrames(
        kWalkFrames,
        [&](long frame) {
            if (started < 0 && isEventRunning()) {
                started = frame;
                std::printf("trigger started event SampleWait in frame %ld with %s\n", frame,
                            EventCommand::getName(system->runningSteps[0].mCode));
            } else if (started >= 0 && ended < 0 && !isEventRunning()) {
                ended = frame;
            } else if (ended >= 0 && restarted < 0 && isEventRunning()) {
                restarted = frame;
            }
            const float x = walker->getPos().x;
            if (stopped < 0 && x == lastX && frame > 0) stopped = frame;
            lastX = x;
        },
        lastOf(kWalkFrames));
    const bool gone = !findGimmick(cGmkWorkEventTrigger::sMyDTI);
    std::printf("trigger event ended in frame %ld, %s, trigger %s\n", ended,
                restarted < 0 ? "not run again" : "run again", gone ? "gone" : "still there");
    std::printf("walker stopped at %.2f in frame %ld\n", double(lastX), stopped);
    walker->detach(true);
    return walked && started >= 0 && ended >= 0 && restarted < 0 && gone && stopped >= 0;
}

// --- The enemy rush's alert lamp and the positional area sound ---

// Where the lamp hangs and the generator stands, right of the player
// stand-in, clear of the card and the toolkit windows.
constexpr float kLampX = 370.0f, kLampY = 312.0f;
constexpr float kGeneratorXs[] = {420.0f};
// Frames the lamp's picture gets to load, and the most frames each step of
// the lamp may take (its debris rest 180 frames and then fade).
constexpr long kLampLoadFrames = 60, kLampStepFrames = 400;

void placeLampWork(cWork* work, float x, float y) {
    work->getTween().setChannel(QorTween::kPositionX, x);
    work->getTween().setChannel(QorTween::kPositionY, y);
    work->getTween().commitPosition();
}

// A player shot over the lamp for one frame, strong enough to break it.
class DriverLampShot : public cActWork {
public:
    DriverLampShot() : mAttack(2, 0, cHitPow(500.0f), 0, 0, 0, 0) {
        hitInitialize(HitInitializeParams(kHitKindPlayerShot, &mAttack, 1, nullptr, 0, {}, nullptr, 0));
        setAttackRects(&kReach, 1);
        setHitEnable(true);
        placeLampWork(this, kLampX, kLampY);
    }
    static constexpr HitRect kReach = {0, -16, 48, 48, 0};
    Hit::AttackParams mAttack;
};

// The hit system the game's boot makes, which the driver's engine lacks: a
// hit world whose lists go as each scene frame starts (through the engine
// hook the boot installs), the judge's description and the game manager's
// hit control, which the stage steps. Undone, hook included, when it goes.
class DriverHitSystem {
public:
    DriverHitSystem() {
        mOwnsEngine = QorSHitEng::getInstance() == nullptr;
        if (mOwnsEngine) QorSHitEng::create();
        mWorld = QorSHitEng::createWorld(nullptr);
        QorSHitEng::getInstance()->setContext(mWorld);
        sWorld = mWorld;
        mHook = getEngineHooks().setHitContextFn;
        getEngineHooks().setHitContextFn = [](QorHitContext*) {
            QorSHitEng::getInstance()->setContext(sWorld);
            QorSHitEng::getInstance()->clearAll();
        };
        OzrcHitSys::create()->setHitInfo(new cHitInfo);
        cHitControl::create();
    }
    ~DriverHitSystem() {
        cHitControl::destroy();
        OzrcHitSys::destroy();
        getEngineHooks().setHitContextFn = mHook;
        QorSHitEng::getInstance()->setContext(nullptr);
        QorSHitEng::destroyWorld(mWorld);
        sWorld = nullptr;
        if (mOwnsEngine) QorSHitEng::destroy();
    }
    DriverHitSystem(const DriverHitSystem&) = delete;
    DriverHitSystem& operator=(const DriverHitSystem&) = delete;

private:
    static inline QorHitContext* sWorld = nullptr;
    QorHitContext* mWorld = nullptr;
    void (*mHook)(QorHitContext*) = nullptr;
    bool mOwnsEngine = false;
};

// Whether an effect of the class is still on the stage's effect root.
template <class T> bool hasEffect(cSceneActionStage& stage) {
    for (const auto& child : stage.mContext.getTaskRoot(9)->getChildList())
        if (dynamic_cast<const T*>(child.get())) return true;
    return false;
}

// The lamp of the enemy rush with a generator on the running stage: turned
// on (DIR/lamp_on.png once its light has faded in), shot and broken; when its
// flash and debris have gone the frame becomes DIR/lamp_broken.png. Logs each.
bool showRushLamp(cSceneActionStage& stage, const std::string& shots) {
    stage.makeCurrent();
    QorSFileEng::QorResContainer::SPtr picture(new QorSFileEng::QorResContainer());
    picture->addKey(tools::kSampleAlertLampKey);
    QorSFileEng::getInstance()->loadContainer(picture.get(), true);
    framesUntil(kLampLoadFrames, [&] { return picture->isLoaded(); });
    if (!picture->isLoaded()) {
        std::printf("rush lamp picture not loaded\n");
        return false;
    }
    const DriverHitSystem hits;
    QorTSharedPointer<cGmkWork09> lamp(new cGmkWork09(0, 0, 0, 0, 0));
    placeLampWork(lamp.get(), kLampX, kLampY);
    QorWorkBase::setLayer(lamp.get(), 2);
    std::vector<QorTSharedPointer<cGmkWork09Generator>> generators;
    for (const float x : kGeneratorXs) {
        generators.emplace_back(new cGmkWork09Generator(0, 0, 0, 0, 0));
        placeLampWork(generators.back().get(), x, tools::kSampleGroundY);
        QorWorkBase::setLayer(generators.back().get(), 2);
    }
    lamp->reqPlay();
    const long on = framesUntil(kLampStepFrames, [&] { return lamp->getState() == cGmkWork09::kStateOn; });
    runFrames(long(cGmkWork09::kFadeFrames));
    const bool onShot = on > 0 && writeShot(shots, "lamp_on.png");
    std::printf("rush lamp on after %ld frames, defence %s\n", on, lamp->isDefenseEnable() ? "on" : "off");

    QorTSharedPointer<DriverLampShot> shot(new DriverLampShot());
    QorWorkBase::setLayer(shot.get(), 4);
    const long broken =
        framesUntil(kLampStepFrames, [&] { return lamp->getState() == cGmkWork09::kStateBroken; });
    shot->detach(true);
    const bool flash = hasEffect<cEffWork00>(stage);
    const bool debris = hasEffect<cEffWork02>(stage);
    lamp->reqPlay();
    const long gone = framesUntil(
        kLampStepFrames, [&] { return !hasEffect<cEffWork00>(stage) && !hasEffect<cEffWork02>(stage); });
    const bool stays = lamp->getState() == cGmkWork09::kStateBroken;
    const bool brokenShot = gone > 0 && writeShot(shots, "lamp_broken.png");
    std::printf("rush lamp shot and broken after %ld frames with %s and %s, %s, its pieces gone\n", broken,
                flash ? "a flash" : "no flash", debris ? "debris" : "no debris",
                stays ? "refusing to turn on" : "turned on again");
    // Ended as the game ends them, so their pictures leave the layer with them.
    lamp->end();
    for (const auto& generator : generators) generator->end();
    lamp.reset();
    generators.clear();
    shot.reset();
    runFrames(2);
    return onShot && broken > 0 && flash && debris && gone > 0 && stays && brokenShot;
}

// The stage-05 event's sound areas on the running stage, with the camera held
// at points to the right of the stage: the positional sound's volume and pan
// follow it (the first area, 16 x 208 around (968, 408), comes in reach at
// x 550 and counts fully from x 730), and the area switched off falls silent.
bool followAreaSound(cSceneActionStage& stage) {
    stage.makeCurrent();
    cTaskCamera* camera = stage.mCamera;
    if (!camera) return false;
    QorTSharedPointer<cGmkWork25Sound> sound(new cGmkWork25Sound(0, 0, 0, 0, 0));
    sound->attachAreas();
    QorWorkBase::setLayer(sound.get(), 2);
    cGmkWork25Sound::setCurrent(sound.get());
    const math::Vector3 home = camera->mPos;
    camera->mSkip = 1;
    std::string line = "area sound at camera x";
    const char* separator = "";
    const auto step = [&](float x) {
        camera->mPos = {x, home.y, home.z};
        runFrames(1);
        const QorTSharedPointer<cGmkWork25Sound> current = cGmkWork25Sound::getCurrent();
        const cWork::PlayerHandle player = current ? current->mSound : cWork::PlayerHandle();
        char text[64];
        if (player.isNull())
            std::snprintf(text, sizeof text, "%s %.0f silent", separator, double(x));
        else
            std::snprintf(text, sizeof text, "%s %.0f volume %.2f pan %.2f", separator, double(x),
                          double(player->getImpl()->getVolume()),
                          double(player->getRightGain() - player->getLeftGain()) / 256.0);
        line += text;
        separator = ",";
    };
    for (const float x : {320.0f, 640.0f, 760.0f, 968.0f}) step(x);
    cGmkWork25Sound::getCurrent()->setAreaSwitch(cGmkWork25Sound::getCurrent()->findArea(968.0f, 408.0f), 0);
    line += ", area 0 switched off:";
    separator = "";
    step(968.0f);
    std::printf("%s\n", line.c_str());
    camera->mSkip = 0;
    camera->mPos = home;
    cGmkWork25Sound::setCurrent(nullptr);
    sound->detach(true);
    return cGmkWork25Sound::getCurrent().isNull();
}

// --- A broken cell of the sample map ---

// The camera held low and right so that the breakable platform (chip columns
// 40 to 47, y 336 to 352) and the ground under it show clear of the toolkit
// windows; the cell broken, its pieces' flight and rest, the most frames
// they may take to go (120 frames of life).
constexpr float kDebrisCameraX = 660.0f, kDebrisCameraY = 370.0f;
constexpr float kDebrisCellX = 712.0f, kDebrisCellY = 344.0f;
constexpr long kDebrisFlightFrames = 8, kDebrisRestFrames = 60, kDebrisGoneFrames = 200;

// Holds the stage's camera on the point (its fixed mode) until the player is
// put back, which gives the camera back to the player.
void holdStageCamera(cTaskCamera& camera, float x, float y) {
    camera.mFixedMode = true;
    camera.setPos({x, y, 0.0f}, false);
}

// Breaks a platform cell through the game manager's cell control, as a hit
// on the map does: the sample map's cell options throw two to four pieces
// of the sample's map debris and a puff of smoke. DIR/debris_0.png shows the
// pieces in flight, DIR/debris_1.png resting on the platform and the ground.
// Logs how many were thrown, where they rest and when they have gone.
bool breakMapCell(cSceneActionStage& stage, const std::string& shots) {
    stage.makeCurrent();
    sGameManager* game = sGameManager::getInstance();
    cTaskCamera* camera = stage.mCamera;
    if (!game || !camera) return false;
    QorSFileEng::QorResContainer::SPtr picture(new QorSFileEng::QorResContainer());
    picture->addKey(tools::kSampleMapDebrisKey);
    QorSFileEng::getInstance()->loadContainer(picture.get(), true);
    framesUntil(kLampLoadFrames, [&] { return picture->isLoaded(); });
    const auto pieces = [&] {
        std::vector<cEffMapDebri::cPiece*> found;
        for (const auto& child : stage.mContext.getTaskRoot(cEffMapDebri::kLayer)->getChildList())
            if (auto* piece = dynamic_cast<cEffMapDebri::cPiece*>(child.get())) found.push_back(piece);
        return found;
    };
    holdStageCamera(*camera, kDebrisCameraX, kDebrisCameraY);
    // The pieces draw from the application's generator: from its fixed seeds
    // the frames do not depend on the draws made before.
    if (const std::shared_ptr<cApplication> application = stage.getApplication())
        application->mRand = QorRand();
    game->mScrollCellControl.breakCell({kDebrisCellX, kDebrisCellY, 0.0f}, 1);
    // The debris throws its pieces at its first update.
    size_t thrown = 0;
    const auto count = [&](long) { thrown = std::max(thrown, pieces().size()); };
    const bool flying = runFrames(kDebrisFlightFrames, count, lastOf(kDebrisFlightFrames)) && writeShot(shots, "debris_0.png");
    const bool resting = runFrames(kDebrisRestFrames) && writeShot(shots, "debris_1.png");
    std::string rest;
    for (cEffMapDebri::cPiece* piece : pieces()) {
        char text[32];
        std::snprintf(text, sizeof text, "%s%.0f", rest.empty() ? "" : " ", double(piece->getPos().y));
        rest += text;
    }
    const long gone = framesUntil(kDebrisGoneFrames, [&] { return pieces().empty(); });
    std::printf("map cell broken: %zu pieces thrown, resting at y %s, gone after %ld more frames\n", thrown,
                rest.c_str(), gone);
    camera->mFixedMode = false;
    if (stage.mPlayer) stage.placePlayer(stage.mPlayer->getPos(), false);
    return thrown >= 2 && flying && resting && gone > 0;
}

// --- The gate monolith at the first area's end ---

// The camera held as for the broken cell, the monolith between the two gates
// clear of the toolkit windows; the shot hits once for half its vital.
constexpr float kMonolithCameraX = 660.0f, kMonolithCameraY = 370.0f, kMonolithX = 690.0f;
constexpr float kMonolithHitPower = 60.0f;
constexpr long kMonolithHitFrames = 4, kMonolithShieldFrames = 14;
// Lightning 7, flash wait 90, clear sign 50 frames.
constexpr long kMonolithClearFrames = 160;
// The bit a felled monolith sets on every player (no falling out meanwhile).
constexpr uint32_t kMonolithPlayerGuard = 32;

class DriverMonolithShot : public cActWork {
public:
    explicit DriverMonolithShot(const math::Vector3& at)
        : mAttack(2, 1, cHitPow(kMonolithHitPower), 0, 0, 0, 0) {
        hitInitialize(HitInitializeParams(kHitKindPlayerShot, &mAttack, 1, nullptr, 0, {}, nullptr, 0));
        setAttackRects(&kReach, 1);
        setHitEnable(true);
        placeLampWork(this, at.x, at.y);
    }
    static constexpr HitRect kReach = {0, 72, 48, 48, 0};
    Hit::AttackParams mAttack;
};

// A monolith like the area's own (whose hit parts were made before the
// driver's hit system), between the gates, hit once to half its vital: hexagon pairs 0 and 1
// break, and once the shield has faded in and their pieces have gone the
// frame becomes DIR/monolith.png. Logs the ratio and the broken pairs, then
// ends it and gives the camera back.
bool showMonolith(cSceneActionStage& stage, const std::string& shots) {
    stage.makeCurrent();
    cTaskCamera* camera = stage.mCamera;
    const cGmkWork* placed = findGimmick(cGmkWork02::sMyDTI);
    if (!camera || !placed) {
        std::printf("monolith not placed\n");
        return false;
    }
    const DriverHitSystem hits;
    QorTSharedPointer<cGmkWork02> monolith(new cGmkWork02(0, 0, 0, 0, 0));
    placeLampWork(monolith.get(), kMonolithX, tools::kSampleMonolith.y);
    QorWorkBase::setLayer(monolith.get(), 2);
    holdStageCamera(*camera, kMonolithCameraX, kMonolithCameraY);
    runFrames(2);
    QorTSharedPointer<DriverMonolithShot> shot(new DriverMonolithShot(monolith->getPos()));
    QorWorkBase::setLayer(shot.get(), 4);
    const long hit = framesUntil(kMonolithHitFrames, [&] { return monolith->getVitalRatio() < 1.0f; });
    shot->detach(true);
    const bool shown = runFrames(kMonolithShieldFrames) && writeShot(shots, "monolith.png");
    const float ratio = monolith->getVitalRatio();
    const uint32_t broken = monolith->mBrokenPairs;
    std::printf("monolith hit to %.2f of its vital, hexagon pairs broken %X, %s\n", double(ratio), broken,
                monolith->isDefenseEnable() ? "still standing" : "fallen");
    // A second hit fells it; once its lightning, flash and clear sign have
    // played the area counts as cleared.
    QorTSharedPointer<DriverMonolithShot> second(new DriverMonolithShot(monolith->getPos()));
    QorWorkBase::setLayer(second.get(), 4);
    const long fell = framesUntil(kMonolithHitFrames, [&] { return !monolith->isDefenseEnable(); });
    second->detach(true);
    sGameManager* game = sGameManager::getInstance();
    const long cleared = game ? framesUntil(kMonolithClearFrames, [&] { return game->mGateCleared; }) : -1;
    std::printf("monolith felled after %ld frames, area cleared %ld frames later\n", fell, cleared);
    // The later steps play on in the same area, their players able to fall out.
    if (game) game->mGateCleared = false;
    if (stage.mPlayer) stage.mPlayer->setExtraDefenseFlags2(kMonolithPlayerGuard, false);
    monolith->end();
    monolith.reset();
    shot.reset();
    camera->mFixedMode = false;
    if (stage.mPlayer) stage.placePlayer(stage.mPlayer->getPos(), false);
    runFrames(2);
    return hit > 0 && shown && broken == 0x3u && fell > 0 && cleared > 0;
}

// --- The springer of the first area ---

// The camera held low over the ground between the two pillars, the
// springer and the player's shots clear of the toolkit windows.
constexpr float kSpringerCameraX = 320.0f, kSpringerCameraY = 370.0f;
constexpr long kSpringerWalkFrames = 40, kSpringerHitFrames = 3, kSpringerStepFrames = 120,
               kSpringerBurstFrames = 6;

// A player shot of the kind over a point for one frame: kind 5 is guarded
// by the springer, kind 13 never is.
class DriverSpringerShot : public cActWork {
public:
    DriverSpringerShot(int32_t kind, float x) : mAttack(2, 0, cHitPow(10.0f), kind, 0, 0, 0) {
        hitInitialize(HitInitializeParams(kHitKindPlayerShot, &mAttack, 1, nullptr, 0, {}, nullptr, 0));
        setAttackRects(&kReach, 1);
        setHitEnable(true);
        placeLampWork(this, x, tools::kSampleGroundY);
    }
    static constexpr HitRect kReach = {0, 16, 64, 64, 0};
    Hit::AttackParams mAttack;
};

// The area's springer with the values the game's boot registers, which the
// driver's start lacks (without them it read a walking speed of 0 and stood
// at its placement): the step registers the springer's table and places it
// again where the area's placement puts it, walking toward -x; it turns at
// the left pillar, springs its spikes at a guarded shot (DIR/springer_0.png)
// and, still attacking, bursts at an unguarded one (DIR/springer_1.png).
// Logs each.
bool showSpringer(cSceneActionStage& stage, const std::string& shots) {
    stage.makeCurrent();
    cTaskCamera* camera = stage.mCamera;
    if (!camera || !stage.mPlayer) return false;
    QorSFileEng::QorResContainer::SPtr pictures(new QorSFileEng::QorResContainer());
    pictures->addKey(tools::kSampleSpringerKey);
    pictures->addKey(tools::kSampleCommonDebrisKey);
    QorSFileEng::getInstance()->loadContainer(pictures.get(), true);
    framesUntil(kLampLoadFrames, [&] { return pictures->isLoaded(); });
    const DriverHitSystem hits;
    registerZkWork17Params();
    // The springer placed at the area's start, without its values, goes.
    cWorkGroup& enemies = getEmWorkGroup();
    std::vector<cWork*> placed;
    for (enemies.begin(); QorWorkBase* member = enemies.current(); enemies.next())
        if (auto* springer = QorDTI::castTo<cZkWork17>(member)) placed.push_back(springer);
    for (cWork* springer : placed) springer->end();
    const QorSSetEng::QorKind* row = nullptr;
    for (const QorSSetEng::QorKind& kind : getWorkSetKinds())
        if (kind.code == 0x10042) row = &kind;
    const math::Vector3 at{tools::kSampleSpringerX, tools::kSampleGroundY, 0.0f};
    QorTSharedPointer<cZkWork17> springer(row ? dynamic_cast<cZkWork17*>(row->create(&at, 0, 0, 0, 0, 0, 0))
                                              : nullptr);
    if (!springer) {
        std::printf("no springer made by its kind row\n");
        return false;
    }
    QorWorkBase::setLayer(springer.get(), 2);
    // The player stands aside, out of the springer's way.
    const math::Vector3 playerHome = stage.mPlayer->getPos();
    stage.placePlayer({kSpringerCameraX + 400.0f, tools::kSampleGroundY, 0.0f}, false);
    holdStageCamera(*camera, kSpringerCameraX, kSpringerCameraY);

    float leftmost = springer->getPos().x;
    long turned = -1;
    runFrames(
        kSpringerWalkFrames,
        [&](long frame) {
            const float x = springer->getPos().x;
            if (turned < 0 && x > leftmost) turned = frame;
            leftmost = std::min(leftmost, x);
        },
        lastOf(kSpringerWalkFrames));
    std::printf("springer walked from %.0f, turned at %.0f in frame %ld, at %.0f after %ld frames\n",
                double(at.x), double(leftmost), turned, double(springer->getPos().x), kSpringerWalkFrames);

    const auto acting = [&](const char* action) { return springer->mActionHash == calcNameHash(action); };
    const auto spikes = [&] { return springer->mHitParams->mRectSet.mAttack.getRects().size() == 3; };
    QorTSharedPointer<DriverSpringerShot> guarded(new DriverSpringerShot(5, springer->getPos().x));
    QorWorkBase::setLayer(guarded.get(), 4);
    // The hit is judged in the frame after the shot's.
    const bool attacking = framesUntil(kSpringerHitFrames, [&] { return acting("co_ActionAttack"); }) > 0;
    guarded->detach(true);
    const long out = framesUntil(kSpringerStepFrames, spikes);
    const bool spikeShot = out > 0 && writeShot(shots, "springer_0.png");
    std::printf("springer %s a guarded shot, spikes out after %ld frames\n",
                attacking ? "attacks at" : "ignores", out);

    // A defeat acts in any state, the attack's too. The pieces draw from the
    // application's generator: from its fixed seeds the frame does not depend
    // on the draws made before.
    if (const std::shared_ptr<cApplication> application = stage.getApplication())
        application->mRand = QorRand();
    QorTSharedPointer<DriverSpringerShot> fatal(new DriverSpringerShot(13, springer->getPos().x));
    QorWorkBase::setLayer(fatal.get(), 4);
    const bool dead = framesUntil(kSpringerHitFrames, [&] { return acting("co_ActionDead"); }) > 0;
    fatal->detach(true);
    const bool burst = runFrames(kSpringerBurstFrames) && hasEffect<cEffWork00>(stage) &&
                       hasEffect<cEffWork02>(stage) && writeShot(shots, "springer_1.png");
    const long gone = framesUntil(kSpringerStepFrames, [&] { return !springer->getParent(); });
    std::printf("springer %s by an unguarded shot, %s, its task ended after %ld frames\n",
                dead ? "defeated" : "not defeated",
                burst ? "bursting with an explosion and debris" : "no burst", gone);
    camera->mFixedMode = false;
    stage.placePlayer(playerHome, false);
    return turned > 0 && attacking && spikeShot && dead && burst && gone > 0;
}

// The first area's two gates, beyond the right pillar and out of the first
// view. The player, put down left of them, walks right kGateStep a frame: the
// closed gate holds it until it opens for it, and the open gate behind closes
// once the player is more than 20 past its centre. Logs the frames (counted
// from the first step) in which each gate's movement starts and ends and
// where the player stood when the second had closed; the frame before the
// walk, the one in which the first gate is open and the one in which the
// second has closed become DIR/gate_0.png, gate_1.png and gate_2.png.
bool walkThroughGates(cSceneActionStage& stage, const std::string& shots) {
    stage.makeCurrent();
    const tools::SamplePlacement& first = tools::kSampleOpeningGate;
    const tools::SamplePlacement& second = tools::kSampleClosingGate;
    if (!stage.mPlayer) return false;
    cActWork& player = *stage.mPlayer;
    stage.placePlayer({first.x - kGateWalkStartOffset, first.y, 0.0f}, false);
    runFrames(kGateSettleFrames);
    // The area's own gates, by where they stand: an event's gates may share
    // their identifiers.
    const auto placedGate = [&](const tools::SamplePlacement& placement) -> cGmkWork12* {
        for (const auto& child : stage.mContext.getTaskRoot(2)->getChildList())
            if (auto* gate = dynamic_cast<cGmkWork12*>(child.get());
                gate && gate->getParent() && std::fabs(gate->getPos().x - placement.x) < 1.0f)
                return gate;
        return dynamic_cast<cGmkWork12*>(cGmkShutterWork::findById(int32_t(placement.b)));
    };
    cGmkWork12* opening = placedGate(first);
    cGmkWork12* closing = placedGate(second);
    if (!opening || !closing) {
        std::printf("the first area's gates are not placed\n");
        return false;
    }
    const bool placed = opening->getState() == cGmkWork12::kClosed &&
                        closing->getState() == cGmkWork12::kOpen && writeShot(shots, "gate_0.png");
    long openFrom = -1, openAt = -1, closeFrom = -1, closeAt = -1;
    bool shot = true;
    const auto step = [&] {
        player.getTween().setChannel(QorTween::kPositionX,
                                     player.getTween().getChannel(QorTween::kPositionX) + kGateStep);
    };
    step();
    // The frames shot below: gate 1 just open, gate 2 just closed.
    const auto looked = [&] {
        return (openFrom >= 0 && openAt < 0 && opening->getState() == cGmkWork12::kOpen) ||
               (closeFrom >= 0 && closeAt < 0 && closing->getState() == cGmkWork12::kClosed);
    };
    const bool walked = runFramesDrawnWhen(kGateWalkFrames, [&](long frame) {
        const int32_t a = opening->getState(), b = closing->getState();
        if (openFrom < 0 && a == cGmkWork12::kOpening) openFrom = frame;
        if (openFrom >= 0 && openAt < 0 && a == cGmkWork12::kOpen) {
            openAt = frame;
            shot = writeShot(shots, "gate_1.png") && shot;
        }
        if (closeFrom < 0 && b == cGmkWork12::kClosing) closeFrom = frame;
        if (closeFrom >= 0 && closeAt < 0 && b == cGmkWork12::kClosed) {
            closeAt = frame;
            shot = writeShot(shots, "gate_2.png") && shot;
            std::printf("gate 2 closed behind the player at %.0f\n", double(player.getPos().x));
        }
        if (closeAt < 0) step();
    }, looked);
    std::printf("gate 1 opening in frames %ld to %ld, gate 2 closing in frames %ld to %ld\n", openFrom,
                openAt, closeFrom, closeAt);
    return placed && walked && shot && openAt >= 0 && closeAt >= 0 && closing->checkFlag();
}

namespace {

constexpr uint32_t kCharaWorkNo = 2;
constexpr float kCharaOffsetX = 150.0f;
constexpr float kCharaWalk = -90.0f;
constexpr float kCharaFadeFrames = 10.0f;
constexpr long kCharaEventFrames = 60;

} // namespace

// A list that boots the walking character by its kind code 150 right of the
// player, sends it "move" -90 and waits for its "wait"; its companion fades
// the view half black meanwhile. Logs the frames of the walk; DIR/chara.png
// is the frame in which the list ended.
bool playCharaEvent(cSceneActionStage& stage, const std::string& shots) {
    using EvCMD = cEventSystemTask::EvCMD;
    stage.makeCurrent();
    if (!stage.mPlayer) return false;
    const math::Vector3 player = stage.mPlayer->getPos();
    const float startX = player.x + kCharaOffsetX;
    EvCMD move(EventCommand::ACTION_WORK, int32_t(kCharaWorkNo), 0, 0, kCharaWalk);
    move.setWord(1, calcNameHash("move"));
    EvCMD wait(EventCommand::WAIT_WORK_STATUS, int32_t(kCharaWorkNo));
    wait.setWord(1, calcNameHash("wait"));
    addEventSteps({EvCMD(EventCommand::BOOT_WORK, int32_t(kCharaWorkNo), 6, 0x4A, startX, player.y, 0.0f),
                   move, EvCMD(EventCommand::WAIT_FRAME, 0, 0, 0, 1.0f), wait},
                  true);
    submitEventSteps();
    QorTWeakPointer<cWork> booted;
    long bootedAt = -1, movingAt = -1, ended = -1;
    bool shot = false;
    // The frame shot below: the one the list ended in.
    const auto looked = [&] { return ended < 0 && booted.get() && !isEventRunning(); };
    runFramesDrawnWhen(kCharaEventFrames, [&](long frame) {
        const cEventSystemTask* system = cEventSystemTask::getInstance();
        if (bootedAt < 0 && system && system->findWork(kCharaWorkNo)) {
            bootedAt = frame;
            booted = system->findWork(kCharaWorkNo);
            std::printf("event chara booted %s under work number %u\n", booted.get()->getDTI()->getName(),
                        kCharaWorkNo);
            if (auto* chara = dynamic_cast<cEventCharaDevava*>(booted.get()); chara && chara->mFade.get())
                chara->mFade.get()->startFadeOut(kCharaFadeFrames);
        }
        cWork* chara = booted.get();
        if (!chara || frame == 0) return;
        if (movingAt < 0 && chara->getEventStatus() == calcNameHash("move")) movingAt = frame;
        if (ended < 0 && !isEventRunning()) {
            ended = frame;
            shot = writeShot(shots, "chara.png");
            // Loading the resource takes frames of its own: count from the boot.
            std::printf("event chara moving %ld frames after its boot, list ended %ld after it at x %+.0f, "
                        "status %s\n",
                        movingAt - bootedAt, ended - bootedAt, double(chara->getPos().x - startX),
                        chara->getEventStatus() == calcNameHash("wait") ? "wait" : "other");
        }
    }, looked);
    if (cWork* chara = booted.get()) chara->end();
    runFrames(2);
    std::printf("event chara %s\n", booted.get() ? "stays" : "gone");
    return ended >= 0 && shot && !booted.get();
}

// --- The stage-00 event's handshake ---

namespace {

// The work the stage-00 event talks to under "work01": it reports it has
// appeared when asked to, and its fight production done when told to fight.
class DriverWork01 : public cActWork {
public:
    bool update() override {
        if (cWorkEvent* link = mEventLink.get()) {
            note(link->mPhase);
            if (link->isPhase1()) link->setPhase2();
            if (link->isPhase3()) link->setPhase4();
            note(link->mPhase);
        }
        return cActWork::update();
    }
    void note(uint8_t state) {
        if (state < std::size(stateAt) && stateAt[state] < 0) stateAt[state] = frame;
    }
    // The driver's frame, and the first frame in which the work saw each state.
    long frame = 0;
    long stateAt[6] = {-1, -1, -1, -1, -1, -1};
};

// The stage runs six times as fast meanwhile, so each of the event's waits
// of 60 frames takes 10; the fade-in keeps its 30.
constexpr float kEvent0001Speed = 6.0f;
constexpr long kEvent0001Frames = 120;

} // namespace

// cEvent0001, made by its class name for the player with the driver's work
// linked under "work01": logs the frames in which the link reaches each
// state and the player's input lock is released. The stage's speed and its
// camera are put back as they were (an event frees the camera when it goes).
bool playStageEvent0001(cSceneActionStage& stage) {
    stage.makeCurrent();
    const auto* dti = dynamic_cast<const cEventDTI*>(QorDTI::findByName("cEvent0001"));
    if (!dti || !stage.mPlayer || !stage.mCamera) return false;
    const bool fixed = stage.mCamera->mFixedMode;
    cWork* const followed = stage.mCamera->mFollowWorks[0];
    const cEventDelivaryInfo::SPtr info(new cEventDelivaryInfo(stage.mPlayer.get()));
    cEvent::SPtr event(dti->create(info.get()));
    stage.mContext.getTaskRoot(cEventSystemTask::kTaskRoot)->addChild(event.get());
    const cWorkEvent::SPtr link(new cWorkEvent);
    event->mBootedWorks[cEvent::kWork01Id] = link;
    QorTSharedPointer<DriverWork01> work(new DriverWork01);
    work->mEventLink = link.get();
    QorWorkBase::setLayer(work.get(), 2);
    stage.mPlayer->setWorkFlag(2);
    const float speed = stage.mSpeed;
    stage.mSpeed = kEvent0001Speed;
    event->start();
    long releasedAt = -1;
    work->frame = 1;
    const long mainAt = framesUntil(kEvent0001Frames, [&] {
        if (releasedAt < 0 && !stage.mPlayer->checkWorkFlag(2)) releasedAt = work->frame;
        ++work->frame;
        // The start's end clears the lock bits as eventMain takes over.
        return (event->mEventFlags & 0xFu) == 0;
    });
    for (int state = 1; state <= 5; ++state)
        std::printf("event 0001 work01 state %d in frame %ld\n", state, work->stateAt[state]);
    std::printf("event 0001 released the player in frame %ld, eventMain from frame %ld\n", releasedAt,
                mainAt);
    stage.mSpeed = speed;
    work->end();
    event->detach(true);
    event.reset();
    runFrames(2);
    stage.mCamera->mFixedMode = fixed;
    stage.mCamera->mFollowWorks[0] = followed;
    return releasedAt >= 0 && mainAt >= 0;
}

// --- The first boss's demo scenes from the sample event data ---

namespace {

constexpr uint32_t kDemo01WorkNo = 3;
// The demo's own time runs eight times as fast, so its 600 frames of scenes
// take about 80 of the driver's.
constexpr float kDemo01Speed = 8.0f;
constexpr float kDemo01OffsetX = 330.0f;
constexpr long kDemo01Frames = 200;
// The shot: the lead companion a third of the way in.
constexpr float kDemo01ShotLeadX = -220.0f;

} // namespace

// "SampleDemo01" boots demo character 01, runs its entry scene, waits for
// the white fade-in, runs its exit scene and releases the barrier, waiting
// on each status, then removes it. The booted demo is placed 330 right of the
// player at eight times its speed. Logs each status it reports with its frame
// from the boot; DIR/demo01.png shows the companions on their walk.
bool playDemo01Event(cSceneActionStage& stage, const std::string& shots) {
    stage.makeCurrent();
    if (!stage.mPlayer || !isEventSystemReady() || !loadEventSteps("SampleDemo01")) {
        std::printf("event SampleDemo01 not loaded\n");
        return false;
    }
    const math::Vector3 player = stage.mPlayer->getPos();
    submitEventSteps();
    QorTWeakPointer<cWork> booted;
    long bootedAt = -1, ended = -1;
    uint32_t status = 0;
    bool shot = false;
    runDriverFrames(kDemo01Frames, [&](long frame) {
        const cEventSystemTask* system = cEventSystemTask::getInstance();
        if (ended >= 0) return false;
        if (bootedAt < 0 && system && system->findWork(kDemo01WorkNo)) {
            bootedAt = frame;
            booted = system->findWork(kDemo01WorkNo);
            cWork* demo = booted.get();
            std::printf("demo 01 booted %s under work number %u\n", demo->getDTI()->getName(), kDemo01WorkNo);
            demo->mTween.setChannel(QorTween::kPositionX, player.x + kDemo01OffsetX);
            demo->mTween.setChannel(QorTween::kPositionY, player.y);
            demo->mTween.setChannel(QorTween::kPositionZ, player.z);
            demo->mTween.commitPosition();
            demo->mSpeed = kDemo01Speed;
        }
        auto* demo = dynamic_cast<cEventCharaDemo01*>(booted.get());
        if (demo && demo->getEventStatus() != status) {
            status = demo->getEventStatus();
            std::printf("demo 01 status %08X in frame %ld after its boot\n", unsigned(status),
                        frame - bootedAt);
        }
        if (demo && !shot && demo->mLeadSeq.mSeq &&
            demo->mLeadSeq.mSeq->mLocalMatrix.getPosition().x >= kDemo01ShotLeadX) {
            shot = writeShot(shots, "demo01.png");
            std::printf("demo 01 companions at %+.0f and %+.0f\n",
                        double(demo->mLeadSeq.mSeq->mLocalMatrix.getPosition().x),
                        double(demo->mFollowSeq.mSeq->mLocalMatrix.getPosition().x));
        }
        if (bootedAt >= 0 && !isEventRunning()) ended = frame;
        return true;
    });
    runFrames(2);
    std::printf("demo 01 list %s, demo %s\n", ended >= 0 ? "ended" : "running",
                booted.get() ? "stays" : "gone");
    return ended >= 0 && shot && !booted.get();
}

// --- Demo 10 from the sample event file ---

namespace {

// The whole normal flow is about 830 frames; the shots: 20 frames into the
// explosions, and 60 frames into the storage writing.
constexpr long kDemo10Frames = 1000;
constexpr long kDemo10CrackShot = 3 + 5 + 20;
constexpr long kDemo10StorageShot = 60;

} // namespace

// --- The recoil block and the crumbling platform ---

// The block stands on the sample map's breakable platform (top at y 352, x
// 640 to 768), the crumbling ledge hangs in the air over the ground left of it.
constexpr float kRecoilBlockX = 704.0f, kRecoilBlockY = 352.0f, kRecoilCameraX = 600.0f,
                kRecoilCameraY = 360.0f;
constexpr float kCrumbleX = 520.0f, kCrumbleY = 320.0f;
constexpr long kRecoilStepFrames = 200;

// The player's attack that pushes: kind 0 over the block for one frame.
class DriverRecoilShot : public cActWork {
public:
    DriverRecoilShot() : mAttack(2, 0, cHitPow(1.0f), 0, 0, 0, 0) {
        hitInitialize(HitInitializeParams(kHitKindPlayerShot, &mAttack, 1, nullptr, 0, {}, nullptr, 0));
        setAttackRects(&kReach, 1);
        setHitEnable(true);
        placeLampWork(this, kRecoilBlockX, kRecoilBlockY);
    }
    static constexpr HitRect kReach = {0, 48, 64, 64, 0};
    Hit::AttackParams mAttack;
};

// With the player right of the block, a kind-0 attack pushes the block to -x
// off the platform's left end; it falls to the ground and lands
// (DIR/recoil_0.png once it rests). The player, put down over the crumbling
// ledge, lands on it and cracks it; the ledge breaks into falling pieces
// (DIR/recoil_1.png) and the player drops to the ground. Logs each; the
// player and the camera go back where they were.
bool pushBlockAndCrumble(cSceneActionStage& stage, const std::string& shots) {
    stage.makeCurrent();
    cTaskCamera* camera = stage.mCamera;
    if (!stage.mPlayer || !camera) return false;
    registerGmkWork04Params();
    registerGmkWork05Params();
    QorSFileEng::QorResContainer::SPtr pictures(new QorSFileEng::QorResContainer());
    pictures->addKey(tools::kSampleRecoilBlockKey);
    pictures->addKey(tools::kSampleCrumblePlatformKey);
    QorSFileEng::getInstance()->loadContainer(pictures.get(), true);
    framesUntil(kLampLoadFrames, [&] { return pictures->isLoaded(); });
    if (!pictures->isLoaded()) {
        std::printf("recoil block pictures not loaded\n");
        return false;
    }
    const math::Vector3 playerWas = stage.mPlayer->getPos();
    const DriverHitSystem hits;
    stage.placePlayer({kRecoilBlockX + 80.0f, kRecoilBlockY, 0.0f}, false);
    holdStageCamera(*camera, kRecoilCameraX, kRecoilCameraY);
    QorTSharedPointer<cGmkWork04> block(new cGmkWork04(0, 0, 0, 0, 0));
    placeLampWork(block.get(), kRecoilBlockX, kRecoilBlockY);
    QorWorkBase::setLayer(block.get(), 2);
    runFrames(2);
    QorTSharedPointer<DriverRecoilShot> shot(new DriverRecoilShot());
    QorWorkBase::setLayer(shot.get(), 4);
    const long pushed =
        framesUntil(kRecoilStepFrames, [&] { return block->mActionHash == calcNameHash("coActMove"); });
    shot->detach(true);
    const long falling = framesUntil(kRecoilStepFrames, [&] { return block->isFalling(); });
    const long landed = framesUntil(kRecoilStepFrames, [&] { return !block->isFalling(); });
    runFrames(30);
    const bool restShot = landed > 0 && writeShot(shots, "recoil_0.png");
    std::printf("recoil block pushed after %ld frames, off the platform after %ld more, landed at %.0f %.0f "
                "after %ld more\n",
                pushed, falling, double(block->getPos().x), double(block->getPos().y), landed);

    QorTSharedPointer<cGmkWork05> ledge(new cGmkWork05(0, 0, 0, 0, 0));
    placeLampWork(ledge.get(), kCrumbleX, kCrumbleY);
    QorWorkBase::setLayer(ledge.get(), 2);
    runFrames(2);
    stage.placePlayer({kCrumbleX, kCrumbleY + 24.0f, 0.0f}, false);
    holdStageCamera(*camera, kRecoilCameraX, kRecoilCameraY);
    const long cracked =
        framesUntil(kRecoilStepFrames, [&] { return ledge->mState == cGmkWork05::kCracking; });
    const long broken = framesUntil(kRecoilStepFrames, [&] { return ledge->mState == cGmkWork05::kBroken; });
    const long thrown = framesUntil(kRecoilStepFrames, [&] { return !ledge->mPicture.mSeq->mVisible; });
    runFrames(8);
    const bool brokenShot = thrown > 0 && writeShot(shots, "recoil_1.png");
    std::printf(
        "crumbling ledge cracked after %ld frames, broken after %ld more, its pieces thrown after %ld more, "
        "the player at y %.0f\n",
        cracked, broken, thrown, double(stage.mPlayer->getPos().y));

    block->end();
    ledge->end();
    shot.reset();
    runFrames(2);
    camera->mFixedMode = false;
    stage.placePlayer(playerWas, false);
    return pushed > 0 && falling > 0 && restShot && cracked > 0 && broken > 0 && brokenShot;
}

// --- The ice block stack ---

// A stack of two ice blocks on the breakable platform's right part (clear of
// the cell broken earlier), the camera held over them.
constexpr float kIceStackX = 752.0f, kIceStackY = 352.0f, kIceCameraX = 690.0f, kIceCameraY = 400.0f;
// A platform cell under the lower block's landing.
constexpr float kIceCellX = 680.0f, kIceCellY = 344.0f;
constexpr long kIceStepFrames = 200, kIceShardEarlyFrames = 10, kIceShardLateFrames = 60;

// A kind-0 blow on the upper block for one frame.
class DriverIceShot : public cActWork {
public:
    DriverIceShot() : mAttack(2, 0, cHitPow(1.0f), 0, 0, 0, 0) {
        hitInitialize(HitInitializeParams(kHitKindPlayerShot, &mAttack, 1, nullptr, 0, {}, nullptr, 0));
        setAttackRects(&kReach, 1);
        setHitEnable(true);
        placeLampWork(this, kIceStackX, kIceStackY + 110.0f);
    }
    static constexpr HitRect kReach = {0, 55, 48, 48, 0};
    Hit::AttackParams mAttack;
};

// The blow topples the stack to -x; both blocks land on the platform, break
// its cells and shatter. DIR/ice_0.png is 10 frames after the lower block's
// shatter (the broken cells, the shards flying), DIR/ice_1.png 60 frames
// after (shards bounced, split and resting). Logs the frames and the shards;
// the shards are ended and the camera given back.
bool toppleIceStack(cSceneActionStage& stage, const std::string& shots) {
    stage.makeCurrent();
    cTaskCamera* camera = stage.mCamera;
    if (!camera) return false;
    registerGmkWork08Params();
    QorSFileEng::QorResContainer::SPtr pictures(new QorSFileEng::QorResContainer());
    pictures->addKey(tools::kSampleIceBlockAKey);
    QorSFileEng::getInstance()->loadContainer(pictures.get(), true);
    framesUntil(kLampLoadFrames, [&] { return pictures->isLoaded(); });
    if (!pictures->isLoaded()) {
        std::printf("ice block pictures not loaded\n");
        return false;
    }
    if (const std::shared_ptr<cApplication> application = stage.getApplication())
        application->mRand = QorRand();
    const DriverHitSystem hits;
    holdStageCamera(*camera, kIceCameraX, kIceCameraY);
    QorTSharedPointer<cGmkWork08> lower(new cGmkWork08(cGmkWork08::kLow, 0, 0, 0, 0));
    placeLampWork(lower.get(), kIceStackX, kIceStackY);
    QorWorkBase::setLayer(lower.get(), 2);
    QorTSharedPointer<cGmkWork08> upper(new cGmkWork08(cGmkWork08::kUp, 0, 0, 0, 0));
    placeLampWork(upper.get(), kIceStackX, kIceStackY + 110.0f);
    QorWorkBase::setLayer(upper.get(), 2);
    runFrames(2);
    const uint32_t cellBefore = OzrcCollEx::getChipCode(QorVector3(kIceCellX, kIceCellY, 0.0f));
    QorTSharedPointer<DriverIceShot> shot(new DriverIceShot());
    QorWorkBase::setLayer(shot.get(), 4);
    const long toppling =
        framesUntil(kIceStepFrames, [&] { return lower->mActionHash == calcNameHash("co_ActionCollapse"); });
    shot->detach(true);
    const long shattered = framesUntil(kIceStepFrames, [&] { return lower->mEnd != 0; });
    const auto shards = [&] {
        std::vector<cGmkWork08BrokenPiece*> found;
        for (const auto& child : stage.mContext.getTaskRoot(cGmkWork08BrokenPiece::kLayer)->getChildList())
            if (auto* piece = dynamic_cast<cGmkWork08BrokenPiece*>(child.get()); piece && !piece->mEnd)
                found.push_back(piece);
        return found;
    };
    const uint32_t cellAfter = OzrcCollEx::getChipCode(QorVector3(kIceCellX, kIceCellY, 0.0f));
    const bool early = shattered > 0 && runFrames(kIceShardEarlyFrames) && writeShot(shots, "ice_0.png");
    const size_t flying = shards().size();
    const bool late =
        early && runFrames(kIceShardLateFrames - kIceShardEarlyFrames) && writeShot(shots, "ice_1.png");
    const size_t resting = shards().size();
    std::printf(
        "ice stack toppling after %ld frames, the lower block shattered after %ld more, platform cell "
        "%s, %zu shards after 10 frames, %zu after 60\n",
        toppling, shattered, cellBefore != 0 && cellAfter == 0 ? "broken" : "kept", flying, resting);
    for (cGmkWork08BrokenPiece* piece : shards()) piece->mEnd = 1;
    shot.reset();
    runFrames(2);
    camera->mFixedMode = false;
    if (stage.mPlayer) stage.placePlayer(stage.mPlayer->getPos(), false);
    return toppling > 0 && late && flying >= 12 && resting > flying && cellBefore != 0 && cellAfter == 0;
}

// --- The rolling boulder ---

// The boulder first stands on the breakable platform's left end (top at y
// 352, chip columns 40 to 47), then on the ground left of the right pillar
// (chip column 34, x 544), whose face it bursts on.
constexpr float kBoulderPlatformX = 664.0f, kBoulderPlatformY = 352.0f;
constexpr float kBoulderGroundX = 440.0f, kBoulderGroundCameraY = 340.0f;
constexpr float kBoulderCameraX = 663.0f, kBoulderCameraY = 440.0f;
constexpr long kBoulderRollShot = 24;
constexpr long kBoulderStepFrames = 240;

std::vector<BrokenPiece::cPieceWork*> boulderPieces(cSceneActionStage& stage) {
    std::vector<BrokenPiece::cPieceWork*> found;
    for (const auto& child : stage.mContext.getTaskRoot(BrokenPiece::cPieceWork::kLayer)->getChildList())
        if (auto* piece = dynamic_cast<BrokenPiece::cPieceWork*>(child.get())) found.push_back(piece);
    return found;
}

// A boulder that rolls once the player has passed it: set off by putting the
// player right of it on its floor, which is put back once the boulder moves.
QorTSharedPointer<cGmkWork17> startBoulder(cSceneActionStage& stage, float x, float y, float playerX,
                                           const math::Vector3& playerWas) {
    QorTSharedPointer<cGmkWork17> boulder(new cGmkWork17(cGmkWork17::kPassed, 0, 0, 0, 0));
    placeLampWork(boulder.get(), x, y);
    QorWorkBase::setLayer(boulder.get(), 2);
    runFrames(2);
    stage.placePlayer({playerX, y, 0.0f}, false);
    framesUntil(kBoulderStepFrames, [&] { return boulder->mActionHash == calcNameHash("coActMove"); });
    stage.placePlayer(playerWas, false);
    return boulder;
}

// A boulder on the platform rolls right once the player has passed it,
// breaking the row of cells under its foot (DIR/boulder_0.png on its way),
// and drops off the platform; a second one, on the ground, rolls into
// the right pillar and bursts into eight large and six small pieces
// (DIR/boulder_1.png). Logs each; the pieces and the boulders go.
bool rollBoulder(cSceneActionStage& stage, const std::string& shots) {
    stage.makeCurrent();
    cTaskCamera* camera = stage.mCamera;
    sGameManager* game = sGameManager::getInstance();
    if (!stage.mPlayer || !camera || !game) return false;
    registerGmkWork17Params();
    QorSFileEng::QorResContainer::SPtr picture(new QorSFileEng::QorResContainer());
    picture->addKey(tools::kSampleBoulderKey);
    QorSFileEng::getInstance()->loadContainer(picture.get(), true);
    framesUntil(kLampLoadFrames, [&] { return picture->isLoaded(); });
    if (!picture->isLoaded()) {
        std::printf("boulder picture not loaded\n");
        return false;
    }
    const math::Vector3 playerWas = stage.mPlayer->getPos();
    const DriverHitSystem hits;
    holdStageCamera(*camera, kBoulderCameraX, kBoulderCameraY);
    // The platform's cells, by their attributes: a broken one changes.
    const QorScrollCollision* scroll = game->mScrollCellControl.mScroll.get();
    const auto platformAttrs = [&] {
        std::vector<uint32_t> attrs;
        for (float x = 648.0f; x < 768.0f; x += 16.0f)
            attrs.push_back(scroll ? scroll->getChipAttr({x, 344.0f, 0.0f}) : 0u);
        return attrs;
    };
    const std::vector<uint32_t> attrsBefore = platformAttrs();
    const auto brokenCells = [&] {
        const std::vector<uint32_t> now = platformAttrs();
        int broken = 0;
        for (size_t i = 0; i < now.size(); ++i) broken += now[i] != attrsBefore[i] ? 1 : 0;
        return broken;
    };
    // The platform as it was: the later steps break its cells themselves.
    struct SavedChip {
        int32_t layer, column, row;
        uint16_t chip;
    };
    std::vector<SavedChip> platform;
    auto* map = dynamic_cast<QorScroll*>(stage.mContext.mScroll.mScroll.get());
    for (int32_t layer = 0; map && layer < map->getLayerCount(); ++layer)
        for (int32_t column = 36; column < 52; ++column)
            for (int32_t row = 0; row < map->getLayerHeight(layer); ++row)
                platform.push_back({layer, column, row, map->getCell(layer, column, row)});
    QorTSharedPointer<cGmkWork17> first = startBoulder(stage, kBoulderPlatformX, kBoulderPlatformY, 752.0f, playerWas);
    holdStageCamera(*camera, kBoulderCameraX, kBoulderCameraY);
    const long rolling = framesUntil(kBoulderStepFrames, [&] { return first->isRolling(); });
    runFrames(kBoulderRollShot);
    const bool rollShot = rolling > 0 && writeShot(shots, "boulder_0.png");
    // Off the platform: below its top.
    const long falling =
        framesUntil(kBoulderStepFrames, [&] { return first->getPos().y < kBoulderPlatformY - 32.0f; });
    std::printf("boulder rolling %ld frames after it was passed, off the platform after %ld more, %d "
                "platform cells broken\n",
                rolling, falling, brokenCells());
    first->end();
    for (const SavedChip& cell : platform)
        if (map->getCell(cell.layer, cell.column, cell.row) != cell.chip)
            map->setCell(cell.layer, cell.column, cell.row, cell.chip);
    runFrames(2);

    holdStageCamera(*camera, kBoulderGroundX + 40.0f, kBoulderGroundCameraY);
    QorTSharedPointer<cGmkWork17> second =
        startBoulder(stage, kBoulderGroundX, tools::kSampleGroundY, 520.0f, playerWas);
    holdStageCamera(*camera, kBoulderGroundX + 40.0f, kBoulderGroundCameraY);
    const long burst = framesUntil(kBoulderStepFrames,
                                   [&] { return (second->mFlags & cGmkWork17::kFlagBursting) != 0; });
    runFrames(6);
    const bool burstShot = burst > 0 && writeShot(shots, "boulder_1.png");
    int large = 0, small = 0;
    for (BrokenPiece::cPieceWork* piece : boulderPieces(stage)) {
        if (piece->mRecord.kind == 2 || piece->mRecord.kind == 3) ++large;
        if (piece->mRecord.kind == 4 || piece->mRecord.kind == 5) ++small;
    }
    std::printf("boulder burst at x %.0f after %ld frames: %d large and %d small pieces\n",
                double(second->getPos().x), burst, large, small);
    second->end();
    for (BrokenPiece::cPieceWork* piece : boulderPieces(stage)) piece->end();
    runFrames(2);
    camera->mFixedMode = false;
    stage.placePlayer(playerWas, false);
    return rolling > 0 && rollShot && falling > 0 && burst > 0 && burstShot && large == 8 && small == 6;
}

// --- Scenery butterflies ---

// Three butterflies on the flat ground right of the monolith, one of each
// look: still (user word 1), near (0, 0.15 of the camera's moves) and far
// (any other word, 0.34); the camera is held, then moved right.
constexpr float kButterflyCameraX = 1300.0f, kButterflyCameraY = 330.0f, kButterflyCameraMove = 40.0f;
constexpr float kButterflyY = 300.0f;
constexpr float kButterflyXs[] = {1340.0f, 1390.0f, 1440.0f};
constexpr uint32_t kButterflyWords[] = {cGmkWork45::kModeStill, 0, 2};

// The butterflies drift with the scrolling view at their parallax factors:
// DIR/butterflies_0.png with the camera held, DIR/butterflies_1.png once it
// has moved 40 to the right. Logs how far each moved; they go again.
bool showButterflies(cSceneActionStage& stage, const std::string& shots) {
    stage.makeCurrent();
    cTaskCamera* camera = stage.mCamera;
    if (!camera) return false;
    QorSFileEng::QorResContainer::SPtr picture(new QorSFileEng::QorResContainer());
    picture->addKey(tools::kSampleButterflyKey);
    QorSFileEng::getInstance()->loadContainer(picture.get(), true);
    framesUntil(kLampLoadFrames, [&] { return picture->isLoaded(); });
    if (!picture->isLoaded()) {
        std::printf("butterfly picture not loaded\n");
        return false;
    }
    holdStageCamera(*camera, kButterflyCameraX, kButterflyCameraY);
    // Their wing beats start at random times: from the generator's seeds the
    // pictures do not depend on the draws made before.
    if (const std::shared_ptr<cApplication> application = stage.getApplication())
        application->mRand = QorRand();
    std::vector<QorTSharedPointer<cGmkWork45>> butterflies;
    for (int32_t look = 0; look < 3; ++look) {
        QorTSharedPointer<cGmkWork45> butterfly(new cGmkWork45(look, 0, 0, 0));
        butterfly->mUserWord = kButterflyWords[look];
        placeLampWork(butterfly.get(), kButterflyXs[look], kButterflyY);
        QorWorkBase::setLayer(butterfly.get(), 2);
        butterflies.push_back(butterfly);
    }
    // They fly between the map's layers; the sample's front layer is opaque
    // wherever it has chips, so it steps aside for the pictures.
    auto* scroll = dynamic_cast<QorScroll*>(stage.mContext.mScroll.mScroll.get());
    QorScroll::QorLayer* front = scroll && scroll->getLayerCount() > 0 ? scroll->getLayer(0) : nullptr;
    if (front) front->mVisible = 0;
    runFrames(2);
    const bool heldShot = writeShot(shots, "butterflies_0.png");
    std::vector<float> before;
    for (const auto& butterfly : butterflies) before.push_back(butterfly->getPos().x);
    holdStageCamera(*camera, kButterflyCameraX + kButterflyCameraMove, kButterflyCameraY);
    runFrames(2);
    const bool movedShot = writeShot(shots, "butterflies_1.png");
    std::string moved;
    for (size_t i = 0; i < butterflies.size(); ++i) {
        char text[16];
        std::snprintf(text, sizeof text, "%s%.1f", i ? " " : "", double(butterflies[i]->getPos().x - before[i]));
        moved += text;
    }
    std::printf("butterflies moved %s with the camera's %.0f\n", moved.c_str(), double(kButterflyCameraMove));
    if (front) front->mVisible = 1;
    for (const auto& butterfly : butterflies) butterfly->end();
    butterflies.clear();
    runFrames(2);
    camera->mFixedMode = false;
    if (stage.mPlayer) stage.placePlayer(stage.mPlayer->getPos(), false);
    return heldShot && movedShot;
}

// The sample event "SampleDemo10", loaded by name from the event data file,
// boots demo character 10 and plays its normal flow step by step. Logs the
// frame each step began in and the list's end; DIR/demo10_0.png is the
// cracked device among its debris, DIR/demo10_1.png the Null at the storage.
// The black picture outlives the character: it is ended here.
bool playDemo10Event(cSceneActionStage& stage, const std::string& shots) {
    stage.makeCurrent();
    if (!isEventSystemReady() || !loadEventSteps("SampleDemo10")) {
        std::printf("event SampleDemo10 not loaded\n");
        return false;
    }
    if (stage.mPlayer) {
        const math::Vector3 player = stage.mPlayer->getPos();
        std::printf("demo10 with the player at %.0f %.0f\n", double(player.x), double(player.y));
    }
    submitEventSteps();
    QorTWeakPointer<cEventCharaDemo10> chara;
    QorTWeakPointer<cEventCharaDemo10_Fade> fade;
    uint32_t action = 0;
    long bootedAt = -1, actionAt = -1, ended = -1;
    int shot = 0;
    std::string steps;
    runDriverFrames(kDemo10Frames, [&](long frame) {
        const cEventSystemTask* system = cEventSystemTask::getInstance();
        if (chara.isNull() && fade.isNull() && system)
            if (auto* booted =
                    dynamic_cast<cEventCharaDemo10*>(system->findWork(tools::kSampleDemo10WorkNo))) {
                chara = booted;
                fade = booted->mFade.get();
                bootedAt = frame;
                std::printf("demo10 booted %s\n", booted->getDTI()->getName());
            }
        if (cEventCharaDemo10* demo = chara.get(); demo && demo->mActionId != action) {
            action = demo->mActionId;
            actionAt = frame;
            char step[32];
            std::snprintf(step, sizeof step, "%s%08x %ld", steps.empty() ? "" : ", ", unsigned(action),
                          frame - bootedAt);
            steps += step;
        }
        // Shots of the frame before this one, once it has been presented.
        if (shot == 0 && action == cEventCharaDemo10::kActBreakDevice &&
            frame - actionAt == kDemo10CrackShot + 1)
            shot += writeShot(shots, "demo10_0.png") ? 1 : 0;
        if (shot == 1 && action == cEventCharaDemo10::kActNullWriteStrage &&
            frame - actionAt == kDemo10StorageShot + 1)
            shot += writeShot(shots, "demo10_1.png") ? 1 : 0;
        if (ended < 0 && frame > 0 && !isEventRunning()) {
            ended = frame;
            // Loading the resources takes frames of its own: count from the boot.
            std::printf("demo10 steps from its boot: %s; list ended %ld, the character %s\n", steps.c_str(),
                        frame - bootedAt, chara.get() ? "stays" : "removed");
        }
        // Only the frames shot above are drawn.
        const bool looked = (shot == 0 && action == cEventCharaDemo10::kActBreakDevice &&
                             frame - actionAt == kDemo10CrackShot) ||
                            (shot == 1 && action == cEventCharaDemo10::kActNullWriteStrage &&
                             frame - actionAt == kDemo10StorageShot);
        skipDriverDraws(!looked);
        return ended < 0;
    });
    skipDriverDraws(false);
    if (cEventCharaDemo10_Fade* picture = fade.get()) picture->end();
    runFrames(2);
    std::printf("demo10 black picture %s\n", fade.get() ? "stays" : "gone");
    return ended >= 0 && shot == 2 && !chara.get() && !fade.get();
}

// --- A zako rush on a test arena ---

// The most frames the rush may take, and the arena's offsets from the player:
// the entrance behind it, the base and the lamp ahead, the exit further on.
constexpr long kRushFrames = 1500;
constexpr float kRushEnterDX = -160.0f, kRushBaseDX = 64.0f, kRushExitDX = 192.0f, kRushLampDY = -96.0f;

// The area's event (started through the manager) runs a rush
// of "TEST_01" on an arena laid around the player: its named points stand in
// for the placement data's while it runs. The entrance is caught closing and
// the lamp broken once the battle runs, and the exit reports the player
// through. Logs the event's class and the phases the rush went through.
bool playZakoRush(cSceneActionStage& stage) {
    stage.makeCurrent();
    cEvent* event = stage.mEventManager ? stage.mEventManager->getEvent() : nullptr;
    QorSSetEng::QorContext* set =
        QorSSetEng::getInstance() ? QorSSetEng::getInstance()->getContext() : nullptr;
    if (!event || !set || !stage.mPlayer || !stage.mCamera) {
        std::printf("zako rush: no event, placement data, player or camera\n");
        return false;
    }
    std::printf("area %u event %s started through the manager\n", unsigned(stage.mAreaIndex),
                event->getDTI()->getName());
    QorSFileEng::QorResContainer::SPtr lampPicture(new QorSFileEng::QorResContainer());
    lampPicture->addKey(tools::kSampleAlertLampKey);
    QorSFileEng::getInstance()->loadContainer(lampPicture.get(), true);
    framesUntil(kLampLoadFrames, [&] { return lampPicture->isLoaded(); });

    const math::Vector3 at = stage.mPlayer->getPos();
    const math::Vector3 view = stage.mCamera->mPos;
    const float exitX = at.x + kRushExitDX;
    const std::string bytes = tools::writeSetData(
        {{"Layer1", {}, {}}}, {{"ZakoRushBasePos", at.x + kRushBaseDX, at.y},
                               {"ZakoRushBattleCam", view.x + kRushBaseDX, view.y},
                               {"ZakoRushExitCam", exitX, view.y},
                               {"ZakoRushEnter", at.x + kRushEnterDX, at.y},
                               {"ZakoRushExit", exitX, at.y},
                               {"ZakoRushAlertLamp", at.x + kRushBaseDX, at.y + kRushLampDY}});
    QorSharedBuffer::SPtr buffer(QorSharedBuffer::createCopy(bytes.data(), uint32_t(bytes.size())));
    const QorTSharedPointer<QorResSetData> kept = set->mHolder;
    set->mHolder = new QorResSetData("arena.set", buffer.get());
    const bool started = event->startZakoRush("TEST_01");
    uint8_t last = event->mZakoRushPhase;
    std::string phases = started ? std::to_string(last) : "";
    const auto gateOf = [&](const char* name) -> cGmkWork12* {
        for (const auto& child : stage.mContext.getTaskRoot(2)->getChildList())
            if (auto* gate = dynamic_cast<cGmkWork12*>(child.get());
                gate && gate->mEventLink.get() == event->mBootedWorks[calcNameHash(name)].get())
                return gate;
        return nullptr;
    };
    const long frames = !started ? -1 : framesUntil(kRushFrames, [&] {
        const uint8_t phase = event->mZakoRushPhase;
        if (phase != last) phases += (phases.empty() ? "" : " ") + std::to_string(phase);
        if (phase >= 2 && set->mHolder.get() != kept.get()) set->mHolder = kept;
        cGmkWork12* enter = gateOf("ZakoRushEnter");
        cGmkWork12* exit = gateOf("ZakoRushExit");
        // The player is not walked through the gates: the entrance is seen
        // closing, and the exit reports the player through.
        if (phase == 3 && last == 3 && enter && enter->isStill()) enter->mState = cGmkWork12::kClosing;
        if (phase == 5 && last == 5)
            for (const auto& child : stage.mContext.getTaskRoot(2)->getChildList())
                if (auto* lamp = dynamic_cast<cGmkWork09*>(child.get());
                    lamp && lamp->getState() == cGmkWork09::kStateOn)
                    lamp->mState = cGmkWork09::kStateBroken;
        if (phase == 7 && exit) exit->mFlags[cGmkWork12::kFlagClosedBehind] = 1;
        // The player stand-in only takes the event's run: the driver makes it.
        if (auto* player = dynamic_cast<cPlWork*>(stage.mPlayer.get());
            player && player->mEventRunKind != -1) {
            placeLampWork(player, player->mEventRunTargetX, player->getPos().y);
            player->mEventRunKind = -1;
        }
        last = phase;
        return phase == 8 && !isEventRunning();
    });
    set->mHolder = kept;
    // The steps after start from the player where this one found it, with
    // the camera back on it and the arena's gates gone.
    for (const auto& child : stage.mContext.getTaskRoot(2)->getChildList())
        if (auto* gate = dynamic_cast<cGmkWork12*>(child.get());
            gate && std::fabs(gate->getPos().x - tools::kSampleOpeningGate.x) >= 1.0f &&
            std::fabs(gate->getPos().x - tools::kSampleClosingGate.x) >= 1.0f)
            gate->end();
    stage.placePlayer(at, false);
    runFrames(kPlayerSettleFrames);
    if (frames < 0 && cEventSystemTask::getInstance()) {
        int lampState = -1;
        for (const auto& child : stage.mContext.getTaskRoot(2)->getChildList())
            if (auto* lamp = dynamic_cast<cGmkWork09*>(child.get())) lampState = lamp->getState();
        std::printf("zako rush held at list step %u of %zu, lamp state %d, player at %.0f (from %.0f)\n",
                    cEventSystemTask::getInstance()->runningIndex,
                    cEventSystemTask::getInstance()->runningSteps.size(), lampState,
                    double(stage.mPlayer->getPos().x), double(at.x));
    }
    std::printf("zako rush %s, phases %s, %s after %ld frames\n", started ? "started" : "refused",
                phases.c_str(), frames > 0 ? "ended" : "not ended", frames);
    return frames > 0 && phases == "1 2 3 4 5 6 7 8";
}

// --- The magma's rise, on a test map of its own ---

// The magma's test map (eight layers, lava on layer 7) in place of the
// stage's: made in a frame's task walk as the stage makes its map (creating
// a map records its layers' buffers into that frame); putBack gives the
// stage its own map again.
class DriverMagmaMap : public QorTask {
public:
    using SPtr = QorTSharedPointer<DriverMagmaMap>;
    DriverMagmaMap(cSceneActionStage& stage, QorResScroll& resource) : mStage(stage), mResource(&resource) {}

    bool update() override {
        if (mMap) return false;
        QorSSceneContext::QorContext& context = mStage.mContext;
        mMap = new QorScroll(mResource->mMapData.get(), mResource->mTextureSet.get(), 0.0f, 0.0f);
        mMap->mDrawList = context.mDrawList.get();
        mMap->mParams.mParentParams = context.mParentParams;
        mMap->mParams.mInheritFlags &= uint16_t(~0x58u);
        mMap->mMinFilter = mMap->mMagFilter = 0;
        for (int32_t i = 0; i < mMap->getLayerCount(); ++i) {
            QorSOMapChip* chip = mMap->getLayer(i)->getMapChip();
            chip->mMinFilter = chip->mMagFilter = 0;
        }
        mKept = context.mScroll.mScroll;
        showKeptLayers(false);
        if (mKept) mKept->detach(false);
        context.mScroll.mScroll = mMap;
        context.getTaskRoot(QorSSceneContext::kScrollRoot)->addChild(mMap.get());
        return false;
    }
    void putBack() {
        QorSSceneContext::QorContext& context = mStage.mContext;
        if (!mMap) return;
        mMap->detach(false);
        context.mScroll.mScroll = mKept;
        if (mKept) context.getTaskRoot(QorSSceneContext::kScrollRoot)->addChild(mKept.get());
        showKeptLayers(true);
    }
    // A map's layers stay in the draw list when it leaves the task tree:
    // the kept map's are hidden meanwhile, and shown again as they were.
    void showKeptLayers(bool shown) {
        auto* kept = dynamic_cast<QorScroll*>(mKept.get());
        for (int32_t i = 0; kept && i < kept->getLayerCount(); ++i) {
            uint8_t& visible = kept->getLayer(i)->mVisible;
            if (!shown) mKeptVisible.push_back(visible);
            visible = shown ? mKeptVisible[size_t(i)] : 0;
        }
    }

    cSceneActionStage& mStage;
    QorTSharedPointer<QorResScroll> mResource;
    QorScroll::SPtr mMap;
    QorTSharedPointer<QorScrollCollision> mKept;
    std::vector<uint8_t> mKeptVisible;
};

// A vertical magma (kind 0) at x 784 in the test map's lava shaft (x 544 to
// the map's right end; the player, put left of it, is out of its span), booted
// at y 96 with its end at 512 and started: it hides the shaft's lava and
// gives it back row by row behind its front (its first row aside) as it
// rises 0.7 a frame. DIR/magma_0.png and DIR/magma_1.png show it 100 and 220
// frames into its rise. Logs where it stood and the block's rows shown on
// layer 7; the magma goes and the stage's map and player come back.
constexpr float kMagmaX = 784.0f, kMagmaY = 96.0f, kMagmaEndY = 512.0f;
constexpr float kMagmaCameraX = 768.0f, kMagmaCameraY = 230.0f, kMagmaPlayerX = 320.0f;
constexpr long kMagmaShotFrames[2] = {100, 120};

bool riseMagma(cSceneActionStage& stage, const std::string& shots) {
    stage.makeCurrent();
    cTaskCamera* camera = stage.mCamera;
    if (!stage.mPlayer || !camera) return false;
    registerGmkWork16Params();
    const uint32_t mapKey = calcNameHash(tools::kSampleMagmaMapName);
    QorSFileEng::QorResContainer::SPtr files(new QorSFileEng::QorResContainer());
    files->addKey(mapKey);
    for (const char* name : cGmkWork16::kResourceNames) files->addKey(calcNameHash(name));
    QorSFileEng::getInstance()->loadContainer(files.get(), true);
    framesUntil(kLampLoadFrames, [&] { return files->isLoaded(); });
    auto* resource = dynamic_cast<QorResScroll*>(QorSResPool::getInstance()->find(mapKey));
    if (!files->isLoaded() || !resource || !resource->mMapData) {
        std::printf("magma test map or pictures not loaded\n");
        return false;
    }
    const math::Vector3 playerWas = stage.mPlayer->getPos();
    // On the ground left of the shaft, out of the magma's span.
    stage.placePlayer({kMagmaPlayerX, tools::kSampleGroundY, 0.0f}, false);
    DriverMagmaMap::SPtr map(new DriverMagmaMap(stage, *resource));
    QorSApplication::getInstance()->addTask(map.get());
    framesUntil(2, [&] { return map->mMap.get() != nullptr; });
    holdStageCamera(*camera, kMagmaCameraX, kMagmaCameraY);
    if (const std::shared_ptr<cApplication> application = stage.getApplication())
        application->mRand = QorRand();
    QorTSharedPointer<cGmkWork16> magma(cGmkWork16::createPlaced(cGmkWork16::kVertical, 0, 0, 0, 0));
    placeLampWork(magma.get(), kMagmaX, kMagmaY);
    cWork::EventActionParams end;
    end.actionId = calcNameHash("移動終了座標設定");
    end.args[0] = std::bit_cast<int32_t>(kMagmaX);
    end.args[1] = std::bit_cast<int32_t>(kMagmaEndY);
    magma->requestEventAction(end);
    QorWorkBase::setLayer(magma.get(), 2);
    runFrames(2);
    cWork::EventActionParams start;
    start.actionId = calcNameHash("移動開始");
    magma->requestEventAction(start);
    // The block's rows layer 7 shows again, in the shaft's middle column.
    const int32_t firstRow = int32_t(kMagmaY) / 16;
    const auto shownRows = [&] {
        int rows = 0;
        for (int32_t row = firstRow; row < int32_t(kMagmaEndY) / 16; ++row)
            rows += map->mMap->getCell(cGmkWork16::kLavaLayer, int32_t(kMagmaX) / 16, row) != 0 ? 1 : 0;
        return rows;
    };
    bool written = true;
    std::string log;
    int rows[2] = {};
    for (int shot = 0; shot < 2; ++shot) {
        written = runFrames(kMagmaShotFrames[shot]) &&
                  writeShot(shots, "magma_" + std::to_string(shot) + ".png") && written;
        rows[shot] = shownRows();
        char text[48];
        std::snprintf(text, sizeof text, "%s at y %.0f with %d rows", shot ? "," : "", double(magma->getPos().y),
                      rows[shot]);
        log += text;
    }
    std::printf("magma rising from y 96: lava given back%s\n", log.c_str());
    magma->end();
    magma.reset();
    map->detach(false);
    map->putBack();
    map.reset();
    runFrames(2);
    camera->mFixedMode = false;
    stage.placePlayer(playerWas, false);
    return written && rows[0] > 0 && rows[1] > rows[0];
}

// --- Stage 02's magma area and stage 03's mid-boss arena ---

namespace {

// Mid-boss 01 stands in under its class name (kind (10, 10)), which the game
// does not link yet: the boss base's handshake, its entrance ended at once.
class DriverMBs01 : public cBsWork {
    WORK_DECLARE_DTI(DriverMBs01)
    DriverMBs01() = default;
    DriverMBs01(int32_t a, int32_t b, int32_t c, int32_t d) : cBsWork(a, b, c, d, 0) {}
    void requestEventAction(const EventActionParams& params) override {
        cBsWork::requestEventAction(params);
        if (params.actionId == calcNameHash("登場")) mEventBits |= kEventAppeared;
    }
};

} // namespace

WORK_DEFINE_DTI_EX(DriverMBs01, "cMBsWork01", &cBsWork::sMyDTI, new DriverMBs01(), new DriverMBs01(a, b, c, d))

namespace {

// Section 0's magma stands at (3120, 480), past the sample maps' right end:
// the player walks in on a floor of its own there, from B left of the magma
// to P above it.
constexpr float kAreaTwoMagmaBeginX = 2960.0f, kAreaTwoMagmaRunX = 3060.0f, kAreaTwoMagmaEndX = 3240.0f;
constexpr float kAreaTwoMagmaFloorY = 544.0f, kAreaTwoMagmaRiseFrames = 40.0f;
constexpr float kAreaTwoMagmaShotX = 3060.0f, kAreaTwoMagmaShotY = 600.0f;
// The arena on the first area's map, like the boss arena's points.
constexpr float kAreaTwoArenaBeginX = 480.0f, kAreaTwoArenaBossX = 880.0f, kAreaTwoArenaCameraX = 800.0f;
constexpr float kAreaTwoArenaExitX = 1000.0f;
// The fight's list waits 500 frames after the death transformation.
constexpr long kAreaTwoFrames = 400, kAreaTwoArenaFrames = 700;

// The placement data with the points given, in place of the stage's.
QorTSharedPointer<QorResSetData> makeAreaTwoSetData(const std::vector<tools::SetPoint>& points) {
    const std::string bytes = tools::writeSetData({{"Layer1", {}, {}}}, points);
    QorSharedBuffer::SPtr buffer(QorSharedBuffer::createCopy(bytes.data(), uint32_t(bytes.size())));
    return QorTSharedPointer<QorResSetData>(new QorResSetData("area2.set", buffer.get()));
}

// The stand-in player only takes an event's run: the driver makes it.
void finishAreaTwoRun(cSceneActionStage& stage) {
    if (auto* player = dynamic_cast<cPlWork*>(stage.mPlayer.get()); player && player->mEventRunKind != -1) {
        placeLampWork(player, player->mEventRunTargetX, player->getPos().y);
        player->mEventRunKind = -1;
    }
}

} // namespace

// Stage 02's magma area, section 0 alone: its magma is booted idle; the
// player reaching B is walked in, the magma starts and rises, the player gets
// its input back; at E the end list fades the magma out and removes it. Then
// stage 03's mid-boss arena with the stand-in boss: the exit gate is closed
// from the start, the fight runs to the boss's death (moved on by the driver)
// and the gate opens. Logs both (no pictures: the section's magma lies
// outside the sample maps); everything made goes, and the player, the camera
// and the placement data come back.
bool playAreaTwoEvents(cSceneActionStage& stage, const std::string& shots) {
    stage.makeCurrent();
    cTaskCamera* camera = stage.mCamera;
    QorSSetEng::QorContext* set = QorSSetEng::getInstance() ? QorSSetEng::getInstance()->getContext() : nullptr;
    const auto* magmaDTI = dynamic_cast<const cEventDTI*>(QorDTI::findByName("cEvent0202"));
    const auto* arenaDTI = dynamic_cast<const cEventDTI*>(QorDTI::findByName("cEvent0302"));
    cEventSystemTask* task = cEventSystemTask::getInstance();
    if (!stage.mPlayer || !camera || !set || !magmaDTI || !arenaDTI || !task) return false;
    const math::Vector3 playerWas = stage.mPlayer->getPos();
    const QorTSharedPointer<QorResSetData> kept = set->mHolder;
    const cEventDelivaryInfo::SPtr info(new cEventDelivaryInfo(stage.mPlayer.get()));
    const auto boot = [&](const cEventDTI& dti) {
        cEvent::SPtr event(dti.create(info.get()));
        stage.mContext.getTaskRoot(cEventSystemTask::kTaskRoot)->addChild(event.get());
        return event;
    };

    // The magma section.
    set->mHolder = makeAreaTwoSetData({{"EvBeginPos0", kAreaTwoMagmaBeginX, kAreaTwoMagmaFloorY},
                                       {"EvPLPos0", kAreaTwoMagmaRunX, kAreaTwoMagmaFloorY},
                                       {"EvEndPos0", kAreaTwoMagmaEndX, kAreaTwoMagmaFloorY}});
    QorTSharedPointer<cGmkWorkEvBlock> floor(new cGmkWorkEvBlock(0, 960, 16, 0, 0));
    placeLampWork(floor.get(), kAreaTwoMagmaBeginX, kAreaTwoMagmaFloorY - 16.0f);
    QorWorkBase::setLayer(floor.get(), 2);
    stage.placePlayer({kAreaTwoMagmaBeginX - 100.0f, kAreaTwoMagmaFloorY, 0.0f}, false);
    cEvent::SPtr magmaArea = boot(*magmaDTI);
    magmaArea->startCoroutine(&cEvent0202::coMagmaArea, new cEvent0202::QorCoArgscoMagmaArea({0}),
                              cEvent::kScriptGroup);
    const auto magma = [&] { return dynamic_cast<cGmkWork16*>(task->findWork(calcNameHash("magma01"))); };
    const bool booted = framesUntil(60, [&] { return magma() && !isEventRunning(); }) > 0 && magma()->mIdle;
    const float bootY = booted ? magma()->getPos().y : 0.0f;
    stage.placePlayer({kAreaTwoMagmaBeginX, kAreaTwoMagmaFloorY, 0.0f}, false);
    const long started = framesUntil(kAreaTwoFrames, [&] {
        finishAreaTwoRun(stage);
        return magma() && !magma()->mIdle;
    });
    runFrames(long(kAreaTwoMagmaRiseFrames));
    const float risen = magma() ? magma()->getPos().y - bootY : 0.0f;
    // The section lies past the sample map's right end, where the camera
    // does not follow: held over it, the frame becomes DIR/magma_area.png.
    const bool followed = camera->mFixedMode;
    holdStageCamera(*camera, kAreaTwoMagmaShotX, kAreaTwoMagmaShotY);
    const bool shot = runFrames(1) && writeShot(shots, "magma_area.png");
    camera->mFixedMode = followed;
    const long released = framesUntil(kAreaTwoFrames, [&] { return !isEventRunning(); });
    stage.placePlayer({kAreaTwoMagmaEndX, kAreaTwoMagmaFloorY, 0.0f}, false);
    const long removed = framesUntil(kAreaTwoFrames, [&] {
        finishAreaTwoRun(stage);
        return !magma() && !isEventRunning();
    });
    std::printf("magma area section 0: magma booted idle at y %.0f, started %ld frames after B, risen %s, "
                "player released %ld frames later, magma removed %ld frames after E\n",
                double(bootY), started, risen > 0.0f ? "yes" : "no", released, removed);
    magmaArea->detach(true);
    magmaArea.reset();
    floor->end();
    floor.reset();
    if (OzrcCollSys* collision = OzrcCollSys::getInstance())
        if (OzrcCollAreaLine::CtrlBlock* block = collision->getAreaLine().getBlock(0)) block->resetAll();

    // The mid-boss arena.
    const float ground = tools::kSampleGroundY;
    set->mHolder = makeAreaTwoSetData({{"MBs01BeginPos", kAreaTwoArenaBeginX, ground},
                                       {"MBs01", kAreaTwoArenaBossX, ground},
                                       {"MBs01Cam", kAreaTwoArenaCameraX, ground + 135.0f},
                                       {"MBs01ExitPos", kAreaTwoArenaExitX, ground}});
    stage.placePlayer({kAreaTwoArenaBeginX - 100.0f, ground, 0.0f}, false);
    runFrames(2);
    cEvent::SPtr arena = boot(*arenaDTI);
    arena->startCoroutine(&cEvent0302::eventBattleMBs01, new cEvent0302::QorCoArgseventBattleMBs01,
                          cEvent::kScriptGroup);
    runFrames(2);
    cGmkWork12* gate = nullptr;
    for (const auto& child : stage.mContext.getTaskRoot(cEvent::kGateRoot)->getChildList())
        if (auto* found = dynamic_cast<cGmkWork12*>(child.get());
            found && std::fabs(found->getPos().x - kAreaTwoArenaExitX) < 1.0f)
            gate = found;
    const bool closed = gate && gate->getState() == cGmkWork12::kClosed;
    stage.placePlayer({kAreaTwoArenaBeginX, ground, 0.0f}, false);
    const auto boss = [&] { return dynamic_cast<DriverMBs01*>(task->findWork(calcNameHash("MBsWork01"))); };
    // Each death status in turn, once the one before has been answered.
    const long fought = framesUntil(kAreaTwoFrames, [&] {
        finishAreaTwoRun(stage);
        DriverMBs01* mboss = boss();
        if (!mboss || !(mboss->mEventBits & cBsWork::kEventBattle)) return false;
        if (!(mboss->mEventBits & cBsWork::kEventDying))
            mboss->mEventBits |= cBsWork::kEventDying;
        else if (mboss->mEventBits & cBsWork::kEventExit)
            mboss->mEventBits |= cBsWork::kEventDeathTransform;
        return (mboss->mEventBits & cBsWork::kEventDeathTransform) != 0;
    });
    runFrames(20);
    const bool stillClosed = gate && gate->getState() == cGmkWork12::kClosed;
    if (DriverMBs01* mboss = boss()) mboss->mEventBits |= cBsWork::kEventDead;
    const long opened = framesUntil(kAreaTwoArenaFrames, [&] {
        return gate && gate->getState() == cGmkWork12::kOpen && gate->testFlag(cGmkWork12::kFlagAutoClose);
    });
    std::printf("mid-boss 01 arena: exit gate closed %s, boss dying %ld frames after the trigger, gate "
                "%s before its death, open %ld frames after it\n",
                closed ? "at once" : "late", fought, stillClosed ? "closed" : "open", opened);
    if (DriverMBs01* mboss = boss()) mboss->end();
    if (gate) gate->end();
    arena->detach(true);
    arena.reset();
    set->mHolder = kept;
    runFrames(2);
    camera->mFixedMode = false;
    stage.placePlayer(playerWas, false);
    runFrames(kPlayerSettleFrames);
    return booted && shot && started > 0 && risen > 0.0f && released > 0 && removed > 0 && closed && fought > 0 &&
           stillClosed && opened > 0;
}

// The running stage's cockpit switched on: the main display and the kudos
// display slide into place within 30 frames; switched off again at the quick
// slide afterwards. (HUD works on the stage's layer 19 draw nothing in this
// driver's stage, so the step logs positions and takes no picture.)
constexpr long kStageCockpitFrames = 30;

bool showStageCockpit(cSceneActionStage& stage) {
    cHudzQCokCtrl* cockpit = stage.mCokHud.get();
    if (!cockpit) {
        std::printf("stage without cockpit\n");
        return false;
    }
    cockpit->setCokStateOn();
    const bool shown = runFrames(kStageCockpitFrames);
    const bool main = cockpit->mMain->mLayout->getPlayer() && cockpit->mMain->mLayout->mLocalMatrix.getPosition().y == 0.0f;
    const bool kudos =
        cockpit->mKudos->mLayout->getPlayer() && cockpit->mKudos->mLayout->mLocalMatrix.getPosition().x == 0.0f;
    cockpit->setCokStateOffFast();
    runFrames(kStageCockpitFrames);
    const bool away = cockpit->mMain->mLayout->mLocalMatrix.getPosition().y == cHudWorkCokMain::kHiddenY;
    std::printf("stage cockpit of %d pieces: main %s, kudos %s after %ld frames; main away again %s\n",
                int(cockpit->getChildList().size()), main ? "in place" : "away", kudos ? "in place" : "away",
                kStageCockpitFrames, away ? "yes" : "no");
    return shown && main && kudos && away;
}

// Pause in the running stage: the menu stand-in opens over the held stage and
// its answer (the EX-weapon page's third choice) leaves the stage for the base
// menu through the area end. Logs what held and where the stage went.
// --- Stage 01's start demo skipped with the pause button ---

// Frames into the demo's walk-in before the pause; the most the skip may take.
constexpr long kStartDemoWalkFrames = 30;
constexpr long kStartDemoSkipFrames = 300;

// Area 0's event started anew through the manager as a normal game starts it
// (save data of a normal slot): its demo walks the player in until the pause
// button skips it, which places the player and ends on the begin banner; the
// frame the banner opens is compared with a golden. The player, the camera,
// the panel and the save data are put back.
bool skipStartDemo(cSceneActionStage& stage, DriverApplication& application, const std::string& shots) {
    stage.makeCurrent();
    if (!stage.mEventManager || !stage.mPlayer || !stage.mCamera) return false;
    const bool ownSave = !Save::cManager::getInstance();
    if (ownSave) Save::cManager::create();
    const math::Vector3 home = stage.mPlayer->getPos();
    const bool fixed = stage.mCamera->mFixedMode;
    cWork* const followed = stage.mCamera->mFollowWorks[0];
    if (cEvent* old = stage.mEventManager->getEvent()) old->stop();
    stage.mEventManager->startEvent(0, stage.mPlayer.get());
    stage.mEventManager->callEvent(cEventManager::kCallStart);
    const cEvent::SPtr event(stage.mEventManager->getEvent());
    runFrames(kStartDemoWalkFrames);
    const int32_t walking = event->mCokPhase;
    runFrames(2, [&](long frame) {
        if (frame == 0) application.mTriggered = {ActionPause};
    });
    const int32_t skipping = event->mCokPhase;
    const long bannerAt = framesUntil(kStartDemoSkipFrames, [&] { return event->mCokPhase == 2; });
    const bool written = bannerAt >= 0 && writeShot(shots, "start_skip.png");
    const math::Vector3 placed = stage.mPlayer->getPos();
    std::printf("start demo: phase %d walking, %d after the pause, banner after %ld frames with the player at "
                "%.0f %.0f\n",
                int(walking), int(skipping), bannerAt, double(placed.x), double(placed.y));
    // The banner goes; the stage is then free to pause again.
    const long freeAt = framesUntil(kStartDemoSkipFrames, [&] { return !event->isBusy(); });
    for (const auto& child : stage.mContext.getTaskRoot(3)->getChildList())
        if (auto* panel = dynamic_cast<cGmkWork13*>(child.get())) panel->end();
    stage.placePlayer(home, false);
    stage.mCamera->mFixedMode = fixed;
    stage.mCamera->mFollowWorks[0] = followed;
    runFrames(2);
    if (ownSave) Save::cManager::destroy();
    return written && freeAt >= 0 && walking == 0 && skipping == 1;
}

bool pauseAndLeave(cSceneManager& manager, cSceneActionStage& stage, DriverApplication& application) {
    cHudWorkPauseMenuCtrl* ctrl = stage.mPauseMenu.get();
    if (!ctrl) return false;
    cHudWorkPauseMenu* menu = ctrl->mPauseMenu.get();
    // Two pages, in the first and the last tab slot, carried by the controller.
    QorTSharedPointer<DriverPausePage> pages[2] = {new DriverPausePage(menu, "EXWeapon"),
                                                   new DriverPausePage(menu, "Option")};
    for (const auto& page : pages) {
        ctrl->addChild(page.get());
        page->mParentParams = ctrl;
    }
    menu->setEXWeaponItem(pages[0].get());
    menu->setOptionItem(3, pages[1].get());
    runFrames(2, [&](long frame) {
        if (frame == 0) application.mTriggered = {ActionPause};
    });
    const bool held = stage.mContext.getTaskRoot(4)->mSkip && stage.mCamera && stage.mCamera->mSkip &&
                      (stage.mContext.mSceneFlags & 1u);
    const bool open = ctrl->mOpen && !ctrl->mSkip && menu->isBusy() && pages[0]->isBusy();
    std::printf("pause %s the stage, menu %s\n", held ? "holds" : "does not hold", open ? "open" : "closed");
    if (!held || !open) return false;
    // The first page's escape choice, exit, ends the menu at once.
    ctrl->mExWeaponPage->mResult = 2;
    pages[0]->mLeaves = true;
    // The page ends, then the menu, then the stage reads the answer.
    runFrames(kPauseFrames + 2);
    const cSceneManager::Entry* next = manager.getEntries().empty() ? nullptr : &manager.getEntries().back();
    const char* nextName = next && next->mClass ? next->mClass->getName() : "none";
    std::printf("area end left by exit pair %u %u for %s\n", stage.mExit.mode, stage.mExit.param, nextName);
    return stage.mExit.mode == cSceneActionStage::kExitLeave && stage.mExit.param == 2;
}

// --- Stage 01's boss arena, run to the result request ---

// The arena laid out right of the player, the camera point above it.
constexpr float kBossArenaBossDX = 400.0f, kBossArenaCameraDX = 300.0f;
constexpr long kBossArenaFrames = 900, kBossArenaStatusFrames = 30;

// Stage 01's boss-area event on the running stage (the hard arena: the driver
// has no save data), its points standing in for the placement data's: the
// boss booted by the list enters, transforms and fights; told dying, it is
// sent off, and once dead the common clear asks for the result scene. The
// stage's scene manager is one of the step's own meanwhile (the running stage
// must stay for the steps after it): the scene asked of it is logged, then
// let go.
bool playBossArena(cSceneActionStage& stage) {
    stage.makeCurrent();
    QorSSetEng::QorContext* set = QorSSetEng::getInstance() ? QorSSetEng::getInstance()->getContext() : nullptr;
    const auto* arenaDTI = dynamic_cast<const cEventDTI*>(QorDTI::findByName("cEvent0102"));
    cEventSystemTask* task = cEventSystemTask::getInstance();
    if (!stage.mPlayer || !stage.mCamera || !set || !arenaDTI || !task) {
        std::printf("boss arena: no player, camera, placement data, event class or event system\n");
        return false;
    }
    const math::Vector3 at = stage.mPlayer->getPos();
    const QorTSharedPointer<QorResSetData> kept = set->mHolder;
    set->mHolder = makeAreaTwoSetData({{"BsBeginPos", at.x, at.y},
                                       {"Boss", at.x + kBossArenaBossDX, at.y},
                                       {"BsCam", at.x + kBossArenaCameraDX, at.y + 135.0f}});
    cSceneManager* manager = stage.mSceneManager;
    const std::shared_ptr<cApplication> application = stage.getApplication();
    // It runs beside the real one (the arena's fades wait for it), with no view.
    QorTSharedPointer<cSceneManager> requests(new cSceneManager(application.get()));
    QorSApplication::getInstance()->addTask(requests.get());
    requests->createMask();
    stage.mSceneManager = requests.get();

    const cEventDelivaryInfo::SPtr info(new cEventDelivaryInfo(stage.mPlayer.get()));
    cEvent::SPtr arena(arenaDTI->create(info.get()));
    stage.mContext.getTaskRoot(cEventSystemTask::kTaskRoot)->addChild(arena.get());
    arena->retry();
    const auto boss = [&] { return dynamic_cast<DriverBoss*>(task->findWork(calcNameHash("bsWork"))); };
    // The player takes the list's runs at once, as in the other arena.
    const auto until = [&](const char* action) {
        return framesUntil(kBossArenaFrames, [&] {
            finishAreaTwoRun(stage);
            return boss() && boss()->asked(action);
        });
    };
    const long battle = until("戦闘開始");
    long sentOff = -1, requested = -1;
    if (battle > 0) {
        boss()->mEventBits |= cBsWork::kEventDying;
        sentOff = until("退場");
        // Each death status for a while: the list waits for them in turn.
        if (DriverBoss* dying = boss()) dying->mEventBits |= cBsWork::kEventDeathTransform;
        runFrames(kBossArenaStatusFrames);
        if (DriverBoss* dying = boss()) dying->mEventBits |= cBsWork::kEventDead;
        requested = framesUntil(kBossArenaFrames, [&] {
            finishAreaTwoRun(stage);
            return !requests->getEntries().empty();
        });
    }
    const char* scene = requests->getEntries().empty() || !requests->getEntries().back().mClass
                            ? "none"
                            : requests->getEntries().back().mClass->getName();
    std::printf("boss arena %s: battle after %ld frames, boss sent off %ld frames after dying, %s asked for "
                "%ld frames after its death\n",
                arenaDTI->getName(), battle, sentOff, scene, requested);

    // The stage goes on as before.
    stage.mSceneManager = manager;
    requests->removeAllChildren();
    requests->detach(false);
    requests.reset();
    arena->detach(true);
    arena.reset();
    endEventSystem();
    if (DriverBoss* left = boss()) left->end();
    runFrames(2);
    set->mHolder = kept;
    stage.mCamera->mFixedMode = false;
    stage.placePlayer(at, false);
    runFrames(2);
    return requested > 0 && std::string(scene) == "cSceneResult";
}

// How the area's plain event opens the area: from the frame its start locks
// the player's input, the frames in which the fade-in has ended, the
// begin banner has come and gone, and the input is back.
struct AreaOpening {
    long start = -1, faded = -1, bannerOpen = -1, bannerGone = -1, inputBack = -1;

    void watch(long frame, cSceneActionStage& stage, const cSceneManager& manager) {
        cEvent* event = stage.mEventManager ? stage.mEventManager->getEvent() : nullptr;
        cActWork* player = stage.mPlayer.get();
        if (!event || !player) return;
        if (start < 0) {
            if (player->checkWorkFlag(2)) start = frame;
            return;
        }
        const long n = frame - start;
        if (faded < 0 && !manager.isFading()) faded = n;
        bool banner = false;
        for (const auto& child : stage.mContext.getTaskRoot(cHudWork::kHudLayer)->getChildList())
            banner = banner || isLive(dynamic_cast<const cHudWorkCokBegin*>(child.get()));
        if (bannerOpen < 0 && banner) bannerOpen = n;
        if (bannerOpen >= 0 && bannerGone < 0 && !banner) bannerGone = n;
        if (inputBack < 0 && !player->checkWorkFlag(2)) inputBack = n;
    }
    bool complete() const { return inputBack >= 0 && bannerGone >= 0; }
    static bool isLive(const cHudWorkCokBegin* banner) { return banner && !banner->mEnd; }
    void print() const {
        std::printf("area faded in over %ld frames, begin banner from frame %ld to %ld, player input back in "
                    "frame %ld\n",
                    faded, bannerOpen, bannerGone, inputBack);
    }
};

// The first area of the sample data played by the action stage itself,
// entered as an area change (only the area's data loads): it loads the
// area's placement data and map, places the player at the start
// point and puts the camera on it; the area's event fades it in from the
// manager's black mask and opens the begin banner. The last of its
// kStageFrames, after that opening, becomes DIR/stage.png.
// The player's bits orbit it in every frame; the other steps keep them out
// of their pictures: as soon as the player has made its bit work, that work
// ends and the player is handed one that is never attached (so it makes no
// other, and the ended one goes with its pictures).
void putAwayDriverBits(cSceneActionStage& stage) {
    auto* player = dynamic_cast<cPlWork00*>(stage.mPlayer.get());
    if (!player || !player->mBit || !player->mBit->getParentNode()) return;
    player->mBit->endCmd();
    player->mBit->end();
    player->mBit = new cPshWorkBit(0, 8, 0, 0);
}

// A fresh bit work lets the eight bits orbit the standing player with their
// ray trails for 40 frames (the frame of bits), then goes again.
bool showDriverBits(cSceneActionStage& stage, const std::string& shots) {
    auto* player = dynamic_cast<cPlWork00*>(stage.mPlayer.get());
    if (!player) return false;
    player->mBit = cPshWorkBit::create(player, 0);
    const bool ran = runFrames(40) && writeShot(shots, "bits.png");
    const bool following = player->mBit->isCmdKind(0) && player->mBit->mStepCount == 24;
    std::printf("bits %s the player, %u sub-steps a frame\n", following ? "follow" : "do not follow",
                player->mBit->mStepCount);
    putAwayDriverBits(stage);
    return runFrames(1) && ran && following;
}

bool showStage(const std::string& shots) {
    QorWndView* view = QorSWndEng::getInstance()->getRootView();
    // The scene's interface passes, besides the world passes already loaded,
    // and the black picture of the screen masks and panels.
    QorSFileEng::QorResContainer::SPtr passes(new QorSFileEng::QorResContainer());
    passes->addKey(tools::kSampleInterfacePassesKey);
    // The scene manager's black mask, which the area fades in from.
    passes->addKey(ScreenMask::kPictureResource);
    QorSFileEng::getInstance()->loadContainer(passes.get(), false);
    // The effect resources arrive over a few frames (their textures are made
    // by the frames' graphics commands), before the stage makes its light mask.
    QorSFileEng::QorResContainer::SPtr effects(new QorSFileEng::QorResContainer());
    for (const tools::SampleEffectResource& resource : tools::sampleEffectResources())
        effects->addKey(resource.key);
    // The player's motions: entered as an area change, the stage loads only the area's lists.
    effects->addKey(tools::kSamplePlayerKey);
    // The layouts of the cockpit's sliding panels, which the game keeps resident.
    for (const uint32_t key : {tools::kSampleCokLayoutKey, tools::kSampleCokKudosLayoutKey, tools::kSampleMissionTimeKey})
        effects->addKey(key);
    QorSFileEng::getInstance()->loadContainer(effects.get(), true);
    for (long frame = 0; frame < kStageFrames && !effects->isLoaded(); ++frame) runFrames(1);
    auto application = std::make_shared<DriverApplication>();
    QorGameApplication::setCurrent(application);
    sGameManager::create();
    // The game's collision info, as the game boots it: the searches read the map's water by it.
    OzrcCollSys::create()->setCollInfo(new cCollInfo());
    // As the game's boot and main view do, for the set layers.
    QorSSetEng::setKindTable(getWorkSetKinds());
    QorSSetEng::getInstance()->registerKinds();
    cSceneActionStageParams params;
    params.mAreaIndex = 0;
    params.mStartKind = cSceneActionStage::kExitAreaChange;
    QorTSharedPointer<cSceneManager> manager(new cSceneManager(application.get(), view, view));
    QorSApplication::getInstance()->addTask(manager.get());
    manager->createMask(); // as the boot scene makes it
    manager->changeScene("cSceneActionStage", std::make_shared<cSceneActionStageParams>(params));
    QorTSharedPointer<cSceneActionStage> stage;
    long running = -1;
    bool left = false;
    AreaOpening opening;
    const auto watch = [&](long frame) {
        if (!stage && !manager->getEntries().empty())
            stage = dynamic_cast<cSceneActionStage*>(manager->getEntries().back().mScene.get());
        if (running < 0 && stage && stage->mExit.mode == cSceneActionStage::kExitRunning) {
            running = frame;
            driverHoldWhileLoading() = true;
        }
        if (stage) opening.watch(frame, *stage, *manager);
        if (stage) putAwayDriverBits(*stage);
    };
    // Counted from the stage's first running frame: how long its loads took
    // must not show in the steps that follow.
    long loading = 0;
    runDriverFrames(kStageFrames, [&](long frame) {
        skipDriverDraws(true);
        watch(frame);
        // The frame that found the stage running is the next phase's first.
        loading = frame;
        return running < 0;
    });
    skipDriverDraws(false);
    const bool shown =
        running >= 0 && runFrames(kStageRunningFrames, [&](long frame) { watch(loading + frame); },
                                  lastOf(kStageRunningFrames));
    opening.print();
    const bool written = running >= 0 && writeShot(shots, "stage.png");
    if (running >= 0 && stage->mPlayer && stage->mCamera) {
        const math::Vector3 player = stage->mPlayer->getPos();
        const auto* scroll = dynamic_cast<const QorScroll*>(stage->mContext.mScroll.mScroll.get());
        std::printf(
            "stage running after %ld frames, player at %.0f %.0f, camera at %.0f %.0f, %d layers drawn\n",
            running, double(player.x), double(player.y), double(stage->mCamera->mPos.x),
            double(stage->mCamera->mPos.y), scroll ? int(scroll->getDrawnCount()) : -1);
        left = effects->isLoaded() && showDriverBits(*stage, shots) && showEffects(*stage, shots) && showSmokeAndSplash(*stage, shots) &&
               showSparksAndFlash(*stage, shots) && bossdeath::showBossDeath(*stage, shots) &&
               showLight(*stage, shots) && fadeMaskAndShowPanel(*stage) && showFilter(*stage, shots) &&
               showCutIn(*stage, shots) && showTestFilters(*stage, gTestFilters, shots) &&
               walkIntoGimmicks(*stage) && playSampleEvent() && playWorkEvent() && playZakoRush(*stage) &&
               playPlayerEvent(*stage) && playCameraEvent(*stage, shots) && playTextEvent() &&
               playExplosionEvent(*stage, shots) && showRushLamp(*stage, shots) && followAreaSound(*stage) &&
               breakMapCell(*stage, shots) && showMonolith(*stage, shots) && showSpringer(*stage, shots) &&
               walkThroughGates(*stage, shots) && playCharaEvent(*stage, shots) &&
               playStageEvent0001(*stage) && playDemo01Event(*stage, shots) &&
               playDemo10Event(*stage, shots) && pushBlockAndCrumble(*stage, shots) &&
               rollBoulder(*stage, shots) && showButterflies(*stage, shots) &&
               toppleIceStack(*stage, shots) && riseMagma(*stage, shots) &&
               playAreaTwoEvents(*stage, shots) &&
               showStageCockpit(*stage) && skipStartDemo(*stage, *application, shots) &&
               playBossArena(*stage) && pauseAndLeave(*manager, *stage, *application);
    } else {
        std::printf("stage not running\n");
    }
    driverHoldWhileLoading() = false;
    stage.reset();
    manager->removeAllChildren();
    manager->detach(false);
    manager.reset();
    sGameManager::destroy();
    OzrcCollSys::destroy();
    QorGameApplication::setCurrent(nullptr);
    application.reset();
    return shown && written && opening.complete() && left;
}

int main(int argc, char** argv) {
    // The driver's own option goes before the engine reads the rest.
    std::string shots;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--shots") == 0 && i + 1 < argc) {
            shots = argv[++i];
            continue;
        }
        if (std::strcmp(argv[i], "--test-filter") == 0 && i + 1 < argc) {
            gTestFilters = {argv[++i]};
            continue;
        }
        args.push_back(argv[i]);
    }
    QorCommandLine& commandLine = getCommandLine();
    std::string error;
    if (!parseCommandLine(int(args.size()), args.data(), commandLine, error)) {
        std::fprintf(stderr, "scene-driver: %s\n", error.c_str());
        return 2;
    }
    int exitCode = 1;
    DriverEngineOptions options;
    options.input = true;
    if (startDriverEngine(commandLine, options)) {
        QorSFileEng::QorResContainer::SPtr showcase;
        const long frames = commandLine.frames > 0 ? commandLine.frames : kDefaultFrames;
        bool shown = false;
        if (loadShowcase(frames, showcase)) {
            if (QorWndView* view = QorSWndEng::getInstance()->getRootView(); view && view->getPassContext()) {
                QorObjSeq::SPtr card = createObjSeq(calcNameHash("Showcase/Card.osb"), nullptr, 0);
                if (!shots.empty()) keepPresentedFrames();
                // Its steps are fixed: frames need not wait for their time.
                driverFramesPaced() = false;
                shown = showCard(card, shots) && showTexts(shots) && showMap(card, shots) &&
                        showStage(shots) && showHud(shots) && showCokMain(shots) && showCokKudos(shots) &&
                        showCokGauges(shots) && showCokBonus(shots) && showSkillIcons(shots) &&
                        showSkillMenu(shots) && showCokIndicator(shots) && showCokTimer(shots) &&
                        showNavi(shots) && emgauge::showEmVitalGauges(shots) && showStageBanners(shots) &&
                        showPopup(shots) && showDebugTools(card, shots) && showCredits(shots) &&
                        showSaveLoad(shots) && showTitleMenu(shots) && showPauseMenu(shots) &&
                        showPauseStatusAbility(shots) &&
                        showEXWeaponPage(shots) && showLogoAndTalkResult(shots) && showResultScreen(shots) &&
                        showRankingBoard(shots) &&
                        showVideo(shots);
            } else {
                std::printf("no root view to draw into\n");
            }
        }
        exitCode = shown ? 0 : 1;
    }

    stopDriverEngine();
    return exitCode;
}
