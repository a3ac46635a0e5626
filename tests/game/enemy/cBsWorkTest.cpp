#include "game/enemy/cBsWork.h"
#include "engine/core/QorNameHash.h"
#include "game/frame/cSceneActionStageBase.h"
#include "game/frame/cSceneManager.h"
#include "game/enemy/cEffWorkMBsDead.h"
#include "game/enemy/cMBsWork.h"
#include "game/hud/cHudzQCokCtrl.h"
#include "tests/game/hud/CokTestTools.h"
#include "game/work/StageUtility.h"
#include "tests/game/enemy/EnemyFixture.h"

#include <string>
#include <vector>

namespace {

cWork::EventActionParams action(const char* name) {
    cWork::EventActionParams params;
    params.actionId = calcNameHash(name);
    return params;
}

struct BsWork : EnemyFixture {};

TEST_F(BsWork, EventRequestsSetTheBitsTheChecksWaitOn) {
    cBsWork::SPtr boss(new cBsWork());
    EXPECT_FALSE(boss->checkEventStart()) << "no link: waits for the request";
    boss->requestEventAction(action("登場"));
    EXPECT_TRUE(boss->checkEventStart());

    QorTSharedPointer<cWorkEvent> event(new cWorkEvent());
    cBsWork::SPtr linked(new cBsWork());
    linked->mEventLink = event.get();
    event->mPhase = 1;
    EXPECT_TRUE(linked->checkEventStart()) << "a link at phase 1 passes";
    event->mPhase = 8;
    EXPECT_FALSE(linked->checkEventFlag7State3()) << "the phase is compared exactly";
    event->mPhase = 3;
    EXPECT_TRUE(linked->checkEventFlag7State3());
    EXPECT_TRUE(linked->checkEventTransform());
    EXPECT_FALSE(linked->checkEventFlag4State5());
}

TEST_F(BsWork, SkipsCountOnlyDuringTheAppearance) {
    struct Case {
        const char* what;
        std::vector<const char*> requests;
        bool skipped;
    };
    const Case cases[] = {
        {"before the appearance", {}, false},
        {"during the appearance", {"登場"}, true},
        {"after the battle start", {"登場", "戦闘開始"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cBsWork::SPtr boss(new cBsWork());
        for (const char* name : c.requests) boss->requestEventAction(action(name));
        const uint32_t before = boss->mEventBits;
        boss->skipEventAction();
        EXPECT_EQ(boss->mEventBits, before | (c.skipped ? cBsWork::kEventSkipped : 0u));
    }
}

TEST_F(BsWork, BusyWhileARequestWaitsForTheBossAndStatusByDeath) {
    cBsWork::SPtr boss(new cBsWork());
    boss->requestEventAction(action("戦闘開始"));
    EXPECT_FALSE(boss->isEventActionBusy()) << "a battle start never makes it busy";
    boss->requestEventAction(action("退場"));
    EXPECT_TRUE(boss->isEventActionBusy());
    boss->mEventBits |= cBsWork::kEventDead;
    EXPECT_FALSE(boss->isEventActionBusy());

    cBsWork::SPtr dying(new cBsWork());
    EXPECT_EQ(dying->getEventStatus(), 0u);
    dying->mEventBits = cBsWork::kEventDying;
    EXPECT_EQ(dying->getEventStatus(), calcNameHash("死亡中"));
    dying->mEventBits |= cBsWork::kEventDead;
    EXPECT_EQ(dying->getEventStatus(), calcNameHash("死亡済み"));

    dying->requestEventAction(action("強制削除"));
    EXPECT_NE(dying->mEnd, 0);
}

TEST_F(BsWork, AHintIsToldOncePerPause) {
    QorTSharedPointer<cSceneActionStageBase> stage(new cSceneActionStageBase());
    cHudzQCokCtrl cockpit;
    CokOpsRecorder recorder;
    stage->mCokCtrl = &cockpit;
    application->setCurrentScene(stage.get());
    cBsWork* boss = add(new cBsWork());
    EXPECT_TRUE(boss->startWeaknessNavi(0));
    frames(1);
    EXPECT_FALSE(boss->startWeaknessNavi(0));
    EXPECT_TRUE(boss->startInvalidNavi());
    frames(1);
    EXPECT_EQ(recorder.navi, (std::vector<std::string>{"ZaRuNavi_62", "ZaRuNavi_64"}));
    EXPECT_EQ(boss->mNaviBits, 0x5u);
    app->speed = 7200.0f;
    frames(2);
    app->speed = 1.0f;
    EXPECT_EQ(boss->mNaviBits, 0u);
    EXPECT_TRUE(boss->startWeaknessNavi(0)) << "after the pause it is told again";

    // Outside the action stage the bit still comes and goes, but nothing shows.
    application->setCurrentScene(scene.get());
    recorder.navi.clear();
    boss->mNaviBits = 0;
    boss->stopCoroutines(cActWork::kOrderPreAdjust);
    EXPECT_TRUE(boss->startWeaknessNavi(1));
    frames(1);
    EXPECT_EQ(boss->mNaviBits, 0x2u);
    EXPECT_TRUE(recorder.navi.empty());
    boss->end();
    frames(1);
}

TEST_F(BsWork, CockpitFunctionsActOnlyOnTheActionStage) {
    cHudzQCokCtrl cockpit;
    CokOpsRecorder recorder;
    playStageNavi("ZaRuNavi_1");
    refreshStageHud();
    setStageHudHiddenFlag(1);
    QorTSharedPointer<cSceneActionStageBase> stage(new cSceneActionStageBase());
    application->setCurrentScene(stage.get());
    playStageNavi("ZaRuNavi_1"); // no cockpit
    stage->mCokCtrl = &cockpit;
    EXPECT_TRUE(recorder.navi.empty());
    refreshStageHud();
    setStageHudHiddenFlag(1);
    EXPECT_EQ(recorder.refreshes, 1u);
    EXPECT_EQ(cockpit.mCokStateOff, 1);
    application->setCurrentScene(scene.get());
}

struct MBsWork : EnemyFixture {};

TEST_F(MBsWork, TheSmallerHandshakeIgnoresTransformation) {
    cMBsWork::SPtr midBoss(new cMBsWork());
    midBoss->requestEventAction(action("変身開始"));
    EXPECT_EQ(midBoss->mEventBits, 0u);
    EXPECT_FALSE(midBoss->isEventActionBusy());
    midBoss->requestEventAction(action("退場"));
    EXPECT_TRUE(midBoss->isEventActionBusy());
    midBoss->mEventBits |= cMBsWork::kEventDead;
    EXPECT_FALSE(midBoss->isEventActionBusy());
    EXPECT_EQ(midBoss->getEventStatus(), calcNameHash("死亡済み"));
}

class DyingMidBoss : public cMBsWork {
public:
    DyingMidBoss() { startCoroutine(&DyingMidBoss::coDead, new QorCoArgscoDead(), 128); }
    void onDeadExplosionStart() override { events.push_back("start"); }
    void onDeadExplosionWhiteOut() override { events.push_back("white"); }
    CO_FUNC_PROTO(coDead, );
    std::vector<std::string> events;
};

CO_FUNC(DyingMidBoss, coDead) {
    CO_BEGIN(coDead);
    CO_CALL(coDeadExplosionDef, );
    events.push_back("done");
    CO_END;
}

TEST_F(MBsWork, AnEffectGoneBeforeItsSignalWhitesOutAtOnce) {
    static std::vector<std::pair<std::string, float>> fades;
    fades.clear();
    WhiteFade::sFadeOut = [](cSceneManager&, float frames) { fades.emplace_back("out", frames); };
    WhiteFade::sFadeIn = [](cSceneManager&, float frames) { fades.emplace_back("in", frames); };
    QorTSharedPointer<cSceneManager> manager(new cSceneManager(application.get(), nullptr, nullptr));
    scene->mSceneManager = manager.get();

    DyingMidBoss* midBoss = add(new DyingMidBoss());
    frames(60);
    EXPECT_EQ(midBoss->events, std::vector<std::string>{"start"});
    EXPECT_EQ(midBoss->getEventStatus(), 0u);
    frames(1);
    EXPECT_EQ(midBoss->getEventStatus(), calcNameHash("死亡変身"));
    ASSERT_EQ(midBoss->getChildList().size(), 1u);
    auto* effect = QorDTI::castTo<cEffWorkMBsDead>(midBoss->getChildList().front().get());
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->mSpawn.value, 80.0f);
    EXPECT_EQ(effect->mSpawn.options[2], 1);
    effect->end();
    frames(2); // the tree lets it go after the mid-boss's step
    EXPECT_EQ(fades, (std::vector<std::pair<std::string, float>>{{"out", 20.0f}})) << "white-out at once";
    frames(20);
    EXPECT_EQ(midBoss->events, (std::vector<std::string>{"start", "white"}));
    frames(20);
    EXPECT_EQ(fades.size(), 2u);
    frames(20);
    EXPECT_EQ(midBoss->events.back(), "done");
    scene->mSceneManager = nullptr;
    WhiteFade::sFadeOut = nullptr;
    WhiteFade::sFadeIn = nullptr;
    midBoss->end();
    frames(1);
}

} // namespace
