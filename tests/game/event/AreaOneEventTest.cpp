#include "game/event/cEvent0101.h"
#include "game/event/cEvent0201.h"
#include "game/event/cEvent0301.h"

#include "engine/core/QorNameHash.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/resource/QorResSetData.h"
#include "engine/resource/QorSResPool.h"
#include "engine/scene/QorSSetEng.h"
#include "game/data/SaveManager.h"
#include "game/event/base/StageEvent.h"
#include "game/event/cEventManager.h"
#include "game/frame/cTaskCamera.h"
#include "game/gimmick/cGmkWork13.h"
#include "game/player/cPlWork.h"
#include "game/text/cHudWorkTalk.h"
#include "game/work/cHitParams.h"
#include "game/work/cWorkGroup.h"
#include "tests/game/event/StageEventFixture.h"
#include "tools/SetDataWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace Cmd = EventCommand;

// Area 0's "Start", and the fall's markers of stage 02.
constexpr float kAreaStartX = 320.0f, kAreaStartY = 256.0f;
constexpr float kNaviX = 100.0f, kNaviY = 0.0f;
constexpr float kLineX = 400.0f, kLineY = -200.0f;
constexpr float kEndX = 1000.0f, kEndY = -600.0f;
constexpr float kCamX = 1040.0f, kCamY = -520.0f;

EvCMD withText(EvCMD command, const char* text) {
    command.mText = QorString(text);
    return command;
}

void expectList(const std::vector<EvCMD>& made, const std::vector<EvCMD>& expected) {
    ASSERT_EQ(made.size(), expected.size());
    for (size_t n = 0; n < made.size(); ++n) {
        EXPECT_EQ(made[n].mCode, expected[n].mCode) << "record " << n + 1;
        for (uint8_t word = 0; word < EvCMD::kWordCount; ++word)
            EXPECT_EQ(made[n].getWord(word), expected[n].getWord(word)) << "record " << n + 1 << " word " << int(word);
        EXPECT_EQ(std::string(made[n].mText.getText()), std::string(expected[n].mText.getText()))
            << "record " << n + 1;
    }
}

std::vector<EvCMD> talkListOf(const char* file, const char* label) {
    return {EvCMD(Cmd::SET_COK_STATE, 0),
            EvCMD(Cmd::JOY_CTRL, 0, 0, 0, 0.0f),
            EvCMD(Cmd::SET_FLAG, 0, 1),
            EvCMD(Cmd::SET_FLAG, 1, 1),
            EvCMD(Cmd::SET_FLAG, 2, 1),
            EvCMD(Cmd::SET_SKIP_ENABLE, 1),
            EvCMD(Cmd::FADE_IN, 1, 0, 0, 30.0f),
            EvCMD(Cmd::WAIT_FADE),
            withText(EvCMD(Cmd::SET_TALK_DEMO_PARAM_FILENAME), file),
            withText(EvCMD(Cmd::SET_TALK_DEMO_PARAM_LABEL), label),
            EvCMD(Cmd::SET_TALK_DEMO_PARAM_NO, 0),
            EvCMD(Cmd::TALK_DEMO),
            EvCMD(Cmd::SKIP_BREAK),
            EvCMD(Cmd::SET_SKIP_ENABLE, 0),
            EvCMD(Cmd::BOOT_HUD_BEGIN_END, 1),
            EvCMD(Cmd::SET_COK_STATE, 1),
            EvCMD(Cmd::JOY_CTRL, 0, 0, 0, 1.0f),
            EvCMD(Cmd::SET_FLAG, 0, 0),
            EvCMD(Cmd::SET_FLAG, 1, 0),
            EvCMD(Cmd::SET_FLAG, 2, 0),
            EvCMD(Cmd::SET_FLAG, 4, 0)};
}

TEST(AreaOneLists, EachListIsItsTableWordByWord) {
    SCOPED_TRACE("start list");
    std::vector<EvCMD> made;
    const float q1x = kAreaStartX - 362.0f, q1y = kAreaStartY, q2y = kAreaStartY + 80.0f;
    cEvent0101::makeStartList(made, {kAreaStartX, kAreaStartY, 0.0f});
    expectList(made, {EvCMD(Cmd::SET_SKIP_ENABLE, 1),
                      EvCMD(Cmd::PL_WARP, 0, 0, 0, q1x, q1y),
                      EvCMD(Cmd::WAIT_FRAME, 0, 0, 0, 10.0f),
                      EvCMD(Cmd::PL_DEMO_HOVER_ENABLE, 1),
                      EvCMD(Cmd::FADE_IN, 1, 0, 0, 30.0f),
                      EvCMD(Cmd::WAIT_FADE),
                      EvCMD(Cmd::PL_WARP, 0, 0, 0, q1x, q2y),
                      EvCMD(Cmd::WAIT_FRAME, 0, 0, 0, 3.0f),
                      EvCMD(Cmd::SET_JOY_STATE, 29, 0, 0, 27.0f),
                      EvCMD(Cmd::WAIT_FRAME, 0, 0, 0, 27.0f),
                      EvCMD(Cmd::CLEAR_JOY_STATE),
                      EvCMD(Cmd::WAIT_FRAME, 0, 0, 0, 18.0f),
                      EvCMD(Cmd::SET_CAMERA_PL_AIM, 0, 0, 0, 1.0f),
                      EvCMD(Cmd::WAIT_FRAME, 0, 0, 0, 30.0f),
                      EvCMD(Cmd::SET_JOY_STATE, 28, 0, 0, 1.0f),
                      EvCMD(Cmd::WAIT_FRAME, 0, 0, 0, 1.0f),
                      EvCMD(Cmd::CLEAR_JOY_STATE),
                      EvCMD(Cmd::WAIT_PL_LAND),
                      EvCMD(Cmd::WAIT_FRAME, 0, 0, 0, 30.0f)});

    SCOPED_TRACE("skip list");
    cEvent0101::makeSkipList(made);
    expectList(made, {EvCMD(Cmd::SET_SKIP_ENABLE, 0),
                      EvCMD(Cmd::CLEAR_JOY_STATE),
                      EvCMD(Cmd::PL_EVENT_FLAG, 0, 0),
                      EvCMD(Cmd::PL_WARP, 0, 0, 0, 1200.0f, 592.0f),
                      EvCMD(Cmd::SET_CAMERA_POS_FIX, 0, 0, 0, 1200.0f, 680.0f),
                      EvCMD(Cmd::SET_CAMERA_PL_AIM, 0, 0, 0, 1.0f),
                      EvCMD(Cmd::WAIT_FRAME, 0, 0, 0, 1.0f),
                      EvCMD(Cmd::PL_DEMO, 0, int32_t(calcNameHash("共通_待機"))),
                      EvCMD(Cmd::WAIT_FRAME, 0, 0, 0, 5.0f),
                      EvCMD(Cmd::PL_EVENT_FLAG, 0, 1)});

    SCOPED_TRACE("talk list");
    makeAreaTalkList(made, "Demo_02", "Demo_02_");
    expectList(made, talkListOf("Demo_02", "Demo_02_"));

    SCOPED_TRACE("fall list");
    cEvent0201::makeFallList(made, {kEndX, kEndY, 0.0f}, {kCamX, kCamY, 0.0f});
    const EvCMD block(Cmd::BOOT_WORK, int32_t(0x8B565742), 6, 241, kEndX, kEndY + 32.0f, 0.0f, 0.0f, 0.0f, 500.0f,
                      32.0f);
    EXPECT_EQ(calcNameHash("EventBlock"), 0x8B565742u);
    expectList(made, {EvCMD(Cmd::SET_COK_STATE, 0),
                      EvCMD(Cmd::JOY_CTRL, 0, 0, 0, 0.0f),
                      EvCMD(Cmd::SET_FLAG, 0, 1),
                      EvCMD(Cmd::SET_FLAG, 1, 1),
                      EvCMD(Cmd::SET_FLAG, 2, 1),
                      EvCMD(Cmd::FADE_OUT, 1, 0, 0, 15.0f),
                      EvCMD(Cmd::WAIT_FADE),
                      EvCMD(Cmd::PL_WARP, 0, 0, 0, kEndX, kEndY),
                      EvCMD(Cmd::SET_CAMERA_POS_FIX, 0, 0, 0, kCamX, kCamY, 0.0f),
                      EvCMD(Cmd::WAIT_FRAME, 0, 0, 0, 10.0f),
                      EvCMD(Cmd::FADE_IN, 1, 0, 0, 15.0f),
                      EvCMD(Cmd::WAIT_FADE),
                      EvCMD(Cmd::WAIT_PL_LAND),
                      block,
                      EvCMD(Cmd::SET_CAMERA_PL_AIM, 0, 0, 0, 1.0f),
                      EvCMD(Cmd::SET_COK_STATE, 1),
                      EvCMD(Cmd::JOY_CTRL, 0, 0, 0, 1.0f),
                      EvCMD(Cmd::SET_FLAG, 0, 0),
                      EvCMD(Cmd::SET_FLAG, 1, 0),
                      EvCMD(Cmd::SET_FLAG, 2, 0),
                      EvCMD(Cmd::SET_FLAG, 4, 0)});
}

// Names played by the stage's navigator, in order.
std::vector<std::string> gAreaOneNavi;

struct AreaOneEvent : StageEventFixture {
    void SetUp() override {
        StageEventFixture::SetUp();
        save = Save::cManager::create();
        savedNavi = cSceneActionStageBase::sCokCtrlOps.playNavi;
        cSceneActionStageBase::sCokCtrlOps.playNavi = [](cHudzQCokCtrl&, const char* name) {
            gAreaOneNavi.emplace_back(name);
        };
        gAreaOneNavi.clear();
        QorSSetEng::create();
        ownPool = !QorSResPool::getInstance();
        if (ownPool) QorSResPool::create();
        const std::string bytes = tools::writeSetData({{"Layer1", {}, {}}}, {{"Start", kAreaStartX, kAreaStartY, 1.0f},
                                                                             {"BootZaRuNavi0", kNaviX, kNaviY, 1.0f},
                                                                             {"EventLine0", kLineX, kLineY, 1.0f},
                                                                             {"EventEndLine0", kEndX, kEndY, 1.0f},
                                                                             {"EventCam0", kCamX, kCamY, 1.0f}});
        auto* buffer = new QorSharedBuffer(uint32_t(bytes.size()));
        std::memcpy(buffer->getData(), bytes.data(), bytes.size());
        setContext.mHolder = new QorResSetData("area.set", buffer);
        QorSSetEng::getInstance()->setContext(&setContext);
    }
    void TearDown() override {
        QorSSetEng::getInstance()->setContext(nullptr);
        if (ownPool) QorSResPool::destroy();
        QorSSetEng::destroy();
        cSceneActionStageBase::sCokCtrlOps.playNavi = savedNavi;
        pl.reset();
        enemies.clear();
        Save::cManager::destroy();
        StageEventFixture::TearDown();
    }
    // The player work with one gauge of the vital, and the status showing it.
    cPlWork* makePl(float vital) {
        pl = new cPlWork;
        pl->mHitParams = new cHitParams(pl.get(), &vital, 1, 0, 0);
        sGameManager::getInstance()->mPlStatusControl.createStatus(0, vital, vital);
        return pl.get();
    }
    float statusVital() const { return sGameManager::getInstance()->mPlStatusControl.getStatus()->getVital(); }
    static void place(cWork& work, float x, float y) {
        work.mTween.setChannel(QorTween::kPositionX, x);
        work.mTween.setChannel(QorTween::kPositionY, y);
        work.mTween.commitPosition();
    }
    cActWork* makeEnemy(float x, float y) {
        enemies.emplace_back(new cActWork);
        QorWorkGroup::add(&getEmWorkGroup(), enemies.back().get());
        place(*enemies.back(), x, y);
        return enemies.back().get();
    }
    bool talkOpen() const {
        for (const auto& child : scene->mContext.getTaskRoot(19)->getChildList())
            if (dynamic_cast<cHudWorkTalk*>(child.get())) return true;
        return false;
    }
    cGmkWork13* panel() const {
        for (const auto& child : scene->mContext.getTaskRoot(3)->getChildList())
            if (auto* found = dynamic_cast<cGmkWork13*>(child.get())) return found;
        return nullptr;
    }
    // Frames until the test holds, counting talk windows opened on the way;
    // -1 past the limit.
    template <class Test> int until(Test&& test, int limit = 600) {
        for (int n = 0; n <= limit; ++n) {
            if (test()) return n;
            tick();
        }
        return -1;
    }
    void tick(int count = 1) {
        for (int n = 0; n < count; ++n) {
            frame();
            if (talkOpen() && !talkWasOpen) ++talksOpened;
            talkWasOpen = talkOpen();
        }
    }

    Save::cManager* save = nullptr;
    void (*savedNavi)(cHudzQCokCtrl&, const char*) = nullptr;
    bool ownPool = false;
    QorSSetEng::QorContext setContext;
    QorTSharedPointer<cPlWork> pl;
    std::vector<cActWork::SPtr> enemies;
    int talksOpened = 0;
    bool talkWasOpen = false;
};

template <class Event> cEvent* makeArea(AreaOneEvent& fixture) {
    return fixture.make<Event>();
}

TEST_F(AreaOneEvent, TheManagersTableMakesEachClassWhichNamesItsFollowingArea) {
    struct Case {
        uint8_t area;
        const cEventDTI* dti;
        uint8_t next;
    };
    for (const Case& c : {Case{0, &cEvent0101::sMyDTI, 1}, Case{4, &cEvent0201::sMyDTI, 5},
                          Case{8, &cEvent0301::sMyDTI, 9}}) {
        SCOPED_TRACE(int(c.area));
        EXPECT_EQ(&cEventManager::findEventClass(c.area), c.dti);
        const cEventDelivaryInfo::SPtr given(new cEventDelivaryInfo(nullptr));
        const cEvent::SPtr made(c.dti->create(given.get()));
        EXPECT_EQ(std::tuple(given->mAreaNo, given->mExitCode), std::tuple(c.next, uint8_t(0)));
    }
}

TEST_F(AreaOneEvent, TheDemoTakesTheVitalAndTeachesTheSkillUntilItHasEnded) {
    cPlWork* plWork = makePl(200.0f);
    auto* area = make<cEvent0101>();
    area->start();
    tick();
    EXPECT_TRUE(area->checkEventFlag(cEvent0101::kDemoFlag));
    EXPECT_FLOAT_EQ(plWork->getVitalTotal(), 20.0f);
    EXPECT_FLOAT_EQ(statusVital(), 20.0f);
    EXPECT_TRUE(camera->mFixedMode);
    EXPECT_EQ(std::tuple(camera->mTargetPos.x, camera->mTargetPos.y), std::tuple(kAreaStartX, kAreaStartY));
    cGmkWork13* board = panel();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getEntry(), 0);
    EXPECT_EQ(std::tuple(board->mBasePos.x, board->mBasePos.y), std::tuple(kAreaStartX, kAreaStartY));
    EXPECT_EQ(board->getPos().x, kAreaStartX);

    // Talk 0, then it watches with the panel and the cockpit shown.
    ASSERT_GE(until([&] { return area->watchesSPSkill(); }), 0);
    EXPECT_EQ(talksOpened, 1);
    EXPECT_EQ(board->mShow, 1u);
    EXPECT_EQ(area->mTutorialWait, 1);
    EXPECT_EQ(cockpit->mCokStateOff, 0);

    // The skill starts: talk 1 after two pauses, then it watches again. An
    // end reported meanwhile is lost.
    area->onSPSkillStart();
    tick();
    EXPECT_FALSE(area->watchesSPSkill());
    EXPECT_EQ(board->mShow, 0u);
    tick(40);
    EXPECT_EQ(area->mTutorialWait, 0);
    EXPECT_EQ(cockpit->mCokStateOff, 1) << "hidden after the first pause";
    area->onSPSkillEnd();
    const int again = until([&] { return area->watchesSPSkill(); });
    EXPECT_GE(again, 15);
    EXPECT_EQ(talksOpened, 2);
    EXPECT_EQ(area->mSPSkillState, cEvent0101::kSkillNone);
    EXPECT_EQ(area->mCokPhase, 0);

    // The skill ends: talk 2, then the banner in phase 2, and the hand-over.
    area->onSPSkillEnd();
    ASSERT_GE(until([&] { return bannerShown(); }), 30);
    EXPECT_EQ(talksOpened, 3);
    EXPECT_EQ(area->mCokPhase, 2);
    EXPECT_FALSE(area->checkEventFlag(cEvent0101::kDemoFlag));
    EXPECT_FALSE(area->endCok()) << "too late to skip";
    EXPECT_GE(until([&] { return lockBits() == 0; }), 0);
    EXPECT_FALSE(inputLocked());
    EXPECT_FLOAT_EQ(plWork->getVitalTotal(), 20.0f) << "the demo gives nothing back";
    EXPECT_EQ(panel(), board) << "the panel stays";
}

TEST_F(AreaOneEvent, ASkipPlacesThePlayerRefillsItsGaugeAndEndsOnTheBanner) {
    struct Case {
        const char* name;
        bool watching; // skipped while the demo watches the skill
    };
    for (const Case& c : {Case{"during the walk-in", false}, Case{"while watching", true}}) {
        SCOPED_TRACE(c.name);
        if (event) event->detach(false);
        cockpit->mCokStateOff = 1;
        cPlWork* plWork = makePl(200.0f);
        auto* area = make<cEvent0101>();
        area->start();
        tick();
        if (c.watching) {
            ASSERT_GE(until([&] { return area->watchesSPSkill(); }), 0);
        }
        ASSERT_FLOAT_EQ(plWork->getVitalTotal(), 20.0f);
        ASSERT_TRUE(area->endCok());
        EXPECT_EQ(area->mCokPhase, 1);
        EXPECT_FALSE(area->checkEventFlag(cEvent0101::kDemoFlag));
        EXPECT_FALSE(area->watchesSPSkill());
        ASSERT_NE(panel(), nullptr) << "the panel stays";
        EXPECT_EQ(panel()->mShow, 0u);
        EXPECT_FALSE(area->endCok()) << "a second skip";
        EXPECT_EQ(area->mCokPhase, 1);

        const int refilled = until([&] { return plWork->getVitalTotal() == 200.0f; });
        EXPECT_GE(refilled, c.watching ? 10 : 0) << "the cockpit hides first while watching";
        EXPECT_FLOAT_EQ(statusVital(), 200.0f);
        if (c.watching) {
            EXPECT_EQ(cockpit->mCokStateOff, 1);
        }
        const int faded = until([&] { return area->mCokPhase == 2; });
        EXPECT_GE(faded, 14);
        EXPECT_LE(faded, 17);
        EXPECT_TRUE(bannerShown());
        EXPECT_FALSE(area->endCok()) << "phase 2";
        EXPECT_EQ(area->mCokPhase, 2);
        // The skip's own end clears the lock bits; the start gives the
        // input back after the banner.
        EXPECT_EQ(lockBits(), 0u);
        EXPECT_TRUE(inputLocked());
        EXPECT_GE(until([&] { return !inputLocked(); }), 100);
    }
}

TEST_F(AreaOneEvent, InHardModeEachAreaStartsLikeTheCommonStart) {
    save->setCurrentSlot(10);
    struct Case {
        const char* name;
        cEvent* (*make)(AreaOneEvent&);
    };
    const Case cases[] = {{"0101", makeArea<cEvent0101>}, {"0201", makeArea<cEvent0201>}, {"0301", makeArea<cEvent0301>}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (event) event->detach(false);
        cPlWork* plWork = makePl(200.0f);
        c.make(*this)->start();
        talksOpened = 0;
        const int banner = until([&] { return bannerShown(); });
        EXPECT_GE(banner, 30) << "the fade-in first";
        EXPECT_GE(until([&] { return lockBits() == 0; }), 0);
        EXPECT_EQ(talksOpened, 0);
        EXPECT_FLOAT_EQ(plWork->getVitalTotal(), 200.0f);
        EXPECT_EQ(panel(), nullptr);
    }
}

// With an event-system task the talk list gives the input back at its end;
// without one nothing plays and the start leaves the input locked.
TEST_F(AreaOneEvent, TheTalkStartsPlayTheirFilesAndLeaveTheInputToTheList) {
    struct Case {
        const char* name;
        cEvent* (*make)(AreaOneEvent&);
        const char* file;
        const char* label;
        bool task;
    };
    const Case cases[] = {
        {"0201", makeArea<cEvent0201>, "Demo_02", "Demo_02_", true},
        {"0301", makeArea<cEvent0301>, "Demo_03", "Demo_03_", true},
        {"0301 without a task", makeArea<cEvent0301>, "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (event) event->detach(false);
        endEventSystem();
        frame();
        if (c.task) boot(player.get());
        c.make(*this)->start();
        frame();
        EXPECT_TRUE(inputLocked());
        EXPECT_GE(until([&] { return lockBits() == 0; }, 800), 0);
        EXPECT_EQ(inputLocked(), !c.task);
        if (!c.task) continue;
        EXPECT_EQ(std::string(task()->talkFileName.getText()), c.file);
        EXPECT_EQ(std::string(task()->talkLabel.getText()), c.label);
        EXPECT_EQ(cockpit->mCokStateOff, 0);
    }
}

struct AreaOneFall : AreaOneEvent {
    void SetUp() override {
        AreaOneEvent::SetUp();
        area = make<cEvent0201>();
        place(*player, -500.0f, 0.0f);
    }
    void startFall() {
        fall = new cEvent0201::QorCoArgscoFallEvent;
        area->startCoroutine(&cEvent0201::coFallEvent, fall.get(), cEvent::kScriptGroup);
    }
    cEvent0201* area = nullptr;
    QorTSharedPointer<cEvent0201::QorCoArgscoFallEvent> fall;
};

TEST_F(AreaOneFall, TheTriggersComeInOrderAndTheFallPlacesTheBlockBetweenTheMessages) {
    boot(player.get());
    cActWork* far = makeEnemy(kEndX + 480.0f, kEndY);
    cActWork* near = makeEnemy(kEndX - 479.0f, kEndY + 539.0f);
    startFall();
    place(*player, kLineX, kLineY + 8.0f);
    frame(5);
    EXPECT_TRUE(gAreaOneNavi.empty()) << "the fall line before the navigator's point";
    EXPECT_EQ(near->mEnd, 0);

    // The first trigger: 64 wide, 540 high on the point.
    place(*player, kNaviX + 33.0f, kNaviY + 10.0f);
    frame(2);
    EXPECT_TRUE(gAreaOneNavi.empty()) << "outside the first trigger";
    place(*player, kNaviX - 32.0f, kNaviY + 540.0f);
    frame();
    EXPECT_EQ(gAreaOneNavi, std::vector<std::string>{"ZaRuNavi_11"});

    // The second: 480 wide, 16 high on the line.
    place(*player, kLineX + 241.0f, kLineY);
    frame(2);
    EXPECT_EQ(near->mEnd, 0) << "outside the line";
    place(*player, kLineX + 240.0f, kLineY + 16.0f);
    frame();
    EXPECT_EQ(near->mEnd, 1);
    EXPECT_EQ(far->mEnd, 0) << "exactly 480 away";
    EXPECT_EQ(gAreaOneNavi.size(), 1u) << "the list runs first";
    EXPECT_GE(until([&] { return inputLocked(); }, 20), 0) << "the list's JOY_CTRL";
    EXPECT_GE(until([&] { return fall->isEnd(); }, 300), 0);
    EXPECT_EQ(gAreaOneNavi, (std::vector<std::string>{"ZaRuNavi_11", "ZaRuNavi_12"}));
    EXPECT_FALSE(inputLocked()) << "the list's JOY_CTRL";
}

TEST_F(AreaOneFall, ARetryFromALaterMarkerOnlyPlacesTheBlock) {
    struct Case {
        uint8_t marker;
        bool blockOnly;
    };
    for (const Case& c : {Case{1, true}, Case{5, true}, Case{0, false}, Case{cRestartPoint::kMapStart, false}}) {
        SCOPED_TRACE(int(c.marker));
        endEventSystem();
        frame();
        cEventSystemTask* running = boot(player.get());
        sGameManager::getInstance()->mRestartPoint.mNumber = c.marker;
        startFall();
        frame();
        EXPECT_EQ(fall->isEnd(), c.blockOnly) << "without waiting";
        if (c.blockOnly) {
            expectList(running->preparedSteps,
                       {EvCMD(Cmd::BOOT_WORK, int32_t(0x8B565742), 6, 241, kEndX, kEndY + 32.0f, 0.0f, 0.0f, 0.0f,
                              500.0f, 32.0f)});
        }
        area->stopCoroutines(cEvent::kScriptGroup);
    }
}

} // namespace
