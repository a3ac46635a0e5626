// The command lists of the boss arenas and of stage 01's post-fight demo.

#include "engine/core/QorNameHash.h"
#include "game/event/base/EventUtility.h"
#include "game/event/cEventBossArea.h"
#include "game/event/system/EvCMDBuilders.h"

using EvCMD = cEventSystemTask::EvCMD;

const BossAreaStage kBossAreaStages[kBossAreaCount] = {
    {.className = "cEvent0102",
     .bossNumber = 20,
     .normalValues = {0, 0, 0, 0},
     .hardValues = {1, 0, 0, 0},
     .boxWidth = 16.0f,
     .boxHeight = 540.0f,
     .cameraSpeed = {3.0f, 3.0f, 0.0f},
     .pauseNormal = 30.0f,
     .pauseHard = 30.0f,
     .talkFile = "Demo_01",
     .talkLabel = "Demo_01_",
     .entryTalk = 3,
     .secondEntryTalk = 4,
     .deathTalk = 5,
     .demoChara = true,
     .pauseAfterEntrance = false,
     .waitLanding = false,
     .deathMusic = false,
     .postFight = true},
    {.className = "cEvent0203",
     .bossNumber = 21,
     .normalValues = {0, 0, 0, 0},
     .hardValues = {2, 0, 0, 0},
     .boxWidth = 32.0f,
     .boxHeight = 270.0f,
     .cameraSpeed = {6.0f, 6.0f, 0.0f},
     .pauseNormal = 40.0f,
     .pauseHard = 30.0f,
     .talkFile = "Demo_02",
     .talkLabel = "Demo_02_",
     .entryTalk = 1,
     .secondEntryTalk = 0,
     .deathTalk = 2,
     .demoChara = false,
     .pauseAfterEntrance = false,
     .waitLanding = false,
     .deathMusic = true,
     .postFight = false},
    {.className = "cEvent0303",
     .bossNumber = 22,
     .normalValues = {0, 0, 1, 0},
     .hardValues = {1, 0, 1, 0},
     .boxWidth = 32.0f,
     .boxHeight = 540.0f,
     .cameraSpeed = {3.0f, 3.0f, 0.0f},
     .pauseNormal = 30.0f,
     .pauseHard = 30.0f,
     .talkFile = "Demo_03",
     .talkLabel = "Demo_03_",
     .entryTalk = 1,
     .secondEntryTalk = 0,
     .deathTalk = 2,
     .demoChara = false,
     .pauseAfterEntrance = true,
     .waitLanding = true,
     .deathMusic = true,
     .postFight = false},
};

namespace {

// The ids and words of the lists; the builders take them as integers.
int32_t bossAreaHash(const char* name) {
    return int32_t(calcNameHash(name));
}

constexpr int32_t kBossAreaBossKind = 2;
constexpr int32_t kBossAreaDemoKind = 6;
constexpr int32_t kBossAreaDemoNumber = 77;
constexpr uint32_t kBossAreaBattleMusic = 3;
constexpr uint32_t kBossAreaDeathMusic = 31;
constexpr int32_t kBossAreaDeathMusicSlot = 4;
constexpr float kBossAreaNoFade = -1.0f;

// A talk is four records: file, label, number, then the talk itself.
void addTalk(std::vector<EvCMD>& list, const char* file, const char* label, int32_t number) {
    list.push_back(makeEvCMD_SET_TALK_DEMO_PARAM_FILENAME(file));
    list.push_back(makeEvCMD_SET_TALK_DEMO_PARAM_LABEL(label));
    list.push_back(makeEvCMD_SET_TALK_DEMO_PARAM_NO(number));
    list.push_back(makeEvCMD_TALK_DEMO());
}

// The cockpit and the input off, and the pause, special skill and play time
// held: how every staged part of the arena opens.
void addEventHold(std::vector<EvCMD>& list) {
    list.push_back(makeEvCMD_SET_COK_STATE_OFF());
    list.push_back(makeEvCMD_JOY_CTRL(false));
    list.push_back(makeEvCMD_SET_FLAG(0, true));
    list.push_back(makeEvCMD_SET_FLAG(1, true));
    list.push_back(makeEvCMD_SET_FLAG(2, true));
}

void addEntryProduction(std::vector<EvCMD>& list, const BossAreaStage& stage, bool hard) {
    const int32_t boss = bossAreaHash("bsWork"), demo = bossAreaHash("demoWork");
    const int32_t appear = bossAreaHash("登場"), transform = bossAreaHash("変身開始");
    if (hard) {
        // The transformation is asked for twice.
        for (int32_t action : {appear, transform, transform}) {
            list.push_back(makeEvCMD_ACTION_WORK(boss, action));
            list.push_back(makeEvCMD_WAIT_WORK(boss));
            list.push_back(makeEvCMD_WAIT_FRAME(10.0f));
        }
        return;
    }
    if (stage.demoChara) {
        addTalk(list, stage.talkFile, stage.talkLabel, stage.entryTalk);
        list.push_back(makeEvCMD_ACTION_WORK(demo, bossAreaHash("デモ01_1開始")));
        list.push_back(makeEvCMD_WAIT_WORK_STATUS(demo, bossAreaHash("デモ01_1終了")));
        list.push_back(makeEvCMD_ACTION_WORK(boss, appear));
        list.push_back(makeEvCMD_WAIT_WORK(boss));
        list.push_back(makeEvCMD_WAIT_FRAME(10.0f));
        addTalk(list, stage.talkFile, stage.talkLabel, stage.secondEntryTalk);
        list.push_back(makeEvCMD_ACTION_WORK(boss, transform));
        list.push_back(makeEvCMD_WAIT_WORK(boss));
        list.push_back(makeEvCMD_ACTION_WORK(demo, bossAreaHash("デモ01_1クリア")));
    } else {
        list.push_back(makeEvCMD_ACTION_WORK(boss, appear));
        list.push_back(makeEvCMD_WAIT_WORK(boss));
        if (stage.pauseAfterEntrance) list.push_back(makeEvCMD_WAIT_FRAME(10.0f));
        addTalk(list, stage.talkFile, stage.talkLabel, stage.entryTalk);
        list.push_back(makeEvCMD_ACTION_WORK(boss, transform));
        list.push_back(makeEvCMD_WAIT_WORK(boss));
    }
    list.push_back(makeEvCMD_BGM_OFF(30.0f, 1));
    list.push_back(makeEvCMD_WAIT_FRAME(30.0f));
}

} // namespace

BossAreaPoints findBossAreaPoints() {
    return {getSetDataPos("BsBeginPos"), getSetDataPos("Boss"), getSetDataPos("BsCam")};
}

std::vector<EvCMD> buildBossAreaList(const BossAreaStage& stage, bool hard, const BossAreaPoints& points) {
    const int32_t boss = bossAreaHash("bsWork");
    std::vector<EvCMD> list;
    // A: preparation.
    addEventHold(list);
    list.push_back(makeEvCMD_SET_EVENT_CAMERA_MODE(1));
    list.push_back(makeEvCMD_SET_SMOOTH_CAMERA_SPEED_MAX(stage.cameraSpeed));
    list.push_back(makeEvCMD_BGM_OFF(60.0f, 0));
    list.push_back(makeEvCMD_BGM_OFF(60.0f, 1));
    // B: the boss, and stage 01's demo character in normal mode.
    const uint32_t(&values)[4] = hard ? stage.hardValues : stage.normalValues;
    list.push_back(makeEvCMD_BOOT_WORK(boss, kBossAreaBossKind, stage.bossNumber, points.boss, values[0],
                                       values[1], values[2], values[3]));
    if (stage.demoChara && !hard)
        list.push_back(makeEvCMD_BOOT_WORK(bossAreaHash("demoWork"), kBossAreaDemoKind, kBossAreaDemoNumber,
                                           points.demoChara()));
    // C: the approach, skippable from here.
    list.push_back(makeEvCMD_SET_SKIP_ENABLE(true));
    list.push_back(makeEvCMD_PL_RUN(points.playerStop().x));
    list.push_back(makeEvCMD_WAIT_PL());
    list.push_back(makeEvCMD_SET_CAMERA_POS_SMOOTH(points.camera));
    list.push_back(makeEvCMD_WAIT_CAMERA_MOVE());
    list.push_back(makeEvCMD_PL_AREA(math::Vector2{points.camera.x, points.camera.y}));
    list.push_back(makeEvCMD_WAIT_FRAME(hard ? stage.pauseHard : stage.pauseNormal));
    // D: the entry production.
    addEntryProduction(list, stage, hard);
    // E: the battle start.
    list.push_back(makeEvCMD_SKIP_BREAK());
    list.push_back(makeEvCMD_SET_SKIP_ENABLE(false));
    list.push_back(makeEvCMD_BGM_PLAY(kBossAreaBattleMusic, kBossAreaNoFade, 0));
    list.push_back(makeEvCMD_BOOT_HUD_BEGIN_END());
    list.push_back(makeEvCMD_ACTION_WORK(boss, bossAreaHash("戦闘開始")));
    list.push_back(makeEvCMD_SET_FLAG(3, true));
    list.push_back(makeEvCMD_SET_COK_STATE_ON());
    list.push_back(makeEvCMD_JOY_CTRL(true));
    for (int32_t flag : {0, 1, 2, 4}) list.push_back(makeEvCMD_SET_FLAG(flag, false));
    list.push_back(makeEvCMD_SET_EVENT_CAMERA_MODE(0));
    // F: the fight, then the boss's death.
    list.push_back(makeEvCMD_WAIT_WORK_STATUS(boss, bossAreaHash("死亡中")));
    list.push_back(makeEvCMD_SET_FLAG(4, true));
    if (stage.waitLanding) list.push_back(makeEvCMD_WAIT_PL_LAND());
    list.push_back(makeEvCMD_ACTION_WORK(boss, bossAreaHash("退場")));
    list.push_back(makeEvCMD_SET_COK_STATE_OFF());
    list.push_back(makeEvCMD_JOY_CTRL(false));
    list.push_back(makeEvCMD_SET_FLAG(0, true));
    list.push_back(makeEvCMD_SET_FLAG(1, true));
    list.push_back(makeEvCMD_SET_FLAG(2, true));
    list.push_back(makeEvCMD_SET_FLAG(3, false));
    for (int32_t slot : {0, 2, 3}) list.push_back(makeEvCMD_BGM_OFF(30.0f, slot));
    // Stage 01 fades slot 0 out once more.
    if (stage.postFight) list.push_back(makeEvCMD_BGM_OFF(30.0f, 0));
    list.push_back(makeEvCMD_WAIT_WORK_STATUS(boss, bossAreaHash("死亡変身")));
    // G: the ending. Stage 01's normal list leaves the rest of the death to
    // its post-fight demo.
    if (stage.postFight && !hard) {
        list.push_back(makeEvCMD_PL_AREA_OFF());
        return list;
    }
    if (stage.deathMusic) {
        list.push_back(makeEvCMD_BGM_PLAY(kBossAreaDeathMusic, kBossAreaNoFade, kBossAreaDeathMusicSlot));
        list.push_back(makeEvCMD_WAIT_FRAME(120.0f));
        list.push_back(makeEvCMD_WAIT_BGM(kBossAreaDeathMusicSlot));
    } else {
        list.push_back(makeEvCMD_WAIT_FRAME(120.0f));
    }
    list.push_back(makeEvCMD_PL_AREA_OFF());
    list.push_back(makeEvCMD_WAIT_WORK_STATUS(boss, bossAreaHash("死亡済み")));
    return list;
}

std::vector<EvCMD> buildBossAreaDeathList(const BossAreaStage& stage) {
    std::vector<EvCMD> list;
    addEventHold(list);
    list.push_back(makeEvCMD_SCENE_PAUSE(true));
    list.push_back(makeEvCMD_SET_SKIP_ENABLE(true));
    addTalk(list, stage.talkFile, stage.talkLabel, stage.deathTalk);
    list.push_back(makeEvCMD_SKIP_BREAK());
    list.push_back(makeEvCMD_SET_SKIP_ENABLE(false));
    list.push_back(makeEvCMD_SCENE_PAUSE(false));
    return list;
}

std::vector<EvCMD> buildPostFightList(const math::Vector3& p, const math::Vector3& bossPoint) {
    const int32_t boss = bossAreaHash("bsWork"), demo = bossAreaHash("demoWork");
    // The demo character's names are hashed once.
    static const int32_t moveStart = bossAreaHash("デモ01_2開始"), moveEnd = bossAreaHash("デモ01_2移動終了"),
                         barrier = bossAreaHash("デモ01_2バリア解除"), demoEnd = bossAreaHash("デモ01_2終了");
    const math::Vector2 at{p.x, p.y};
    std::vector<EvCMD> list;
    addEventHold(list);
    list.push_back(makeEvCMD_FADE_OUT(30.0f, 1));
    list.push_back(makeEvCMD_WAIT_FADE());
    list.push_back(makeEvCMD_PL_AWAKENING(false));
    list.push_back(makeEvCMD_PL_DEMO_ZARU_MODE(0));
    list.push_back(makeEvCMD_PL_DEMO_ZARU_EX_WEAPON(0));
    list.push_back(makeEvCMD_PL_WARP(at, false));
    list.push_back(makeEvCMD_PL_RUN(p.x + 1.0f));
    list.push_back(makeEvCMD_WAIT_PL());
    list.push_back(makeEvCMD_WARP_WORK(boss, bossPoint));
    list.push_back(makeEvCMD_SET_FLIPH_WORK(boss, -1.0f));
    list.push_back(makeEvCMD_WAIT_FRAME(40.0f));
    list.push_back(makeEvCMD_FADE_IN(30.0f, 1));
    list.push_back(makeEvCMD_WAIT_FADE());
    list.push_back(makeEvCMD_SET_SKIP_ENABLE(true));
    addTalk(list, "Demo_01", "Demo_01_", 6);
    list.push_back(makeEvCMD_ACTION_WORK(boss, bossAreaHash("ワープ")));
    list.push_back(makeEvCMD_WAIT_WORK_STATUS(boss, bossAreaHash("ワープ完了")));
    list.push_back(makeEvCMD_WAIT_FRAME(30.0f));
    addTalk(list, "Demo_01", "Demo_01_", 7);
    // Turns the player round where it stands.
    list.push_back(makeEvCMD_PL_WARP(at, true));
    list.push_back(makeEvCMD_ACTION_WORK(demo, moveStart));
    list.push_back(makeEvCMD_WAIT_WORK_STATUS(demo, moveEnd));
    list.push_back(makeEvCMD_WAIT_FRAME(15.0f));
    addTalk(list, "Demo_01", "Demo_01_", 8);
    list.push_back(makeEvCMD_WAIT_FRAME(75.0f));
    list.push_back(makeEvCMD_ACTION_WORK(demo, barrier));
    list.push_back(makeEvCMD_WAIT_WORK_STATUS(demo, demoEnd));
    list.push_back(makeEvCMD_WAIT_FRAME(90.0f));
    addTalk(list, "Demo_01", "Demo_01_", 9);
    // A negative time: out at once.
    list.push_back(makeEvCMD_FADE_OUT(-1.0f, 1));
    list.push_back(makeEvCMD_SKIP_BREAK());
    list.push_back(makeEvCMD_SET_SKIP_ENABLE(false));
    list.push_back(makeEvCMD_BGM_OFF(30.0f, 1));
    list.push_back(makeEvCMD_WAIT_FRAME(30.0f));
    return list;
}
