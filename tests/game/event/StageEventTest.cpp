#include "game/event/base/StageEvent.h"

#include "engine/core/QorNameHash.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/resource/QorResContainer.h"
#include "engine/resource/QorResSetData.h"
#include "engine/resource/QorSResPool.h"
#include "engine/scene/QorSSetEng.h"
#include "game/event/base/EventUtility.h"
#include "game/event/base/cEventDelivaryInfo.h"
#include "game/event/cEvent0001.h"
#include "game/event/cEventManager.h"
#include "game/event/system/EvCMDBuilders.h"
#include "game/frame/cSceneActionStageBase.h"
#include "game/frame/sGameManager.h"
#include "game/hud/cHudWorkCokBeginEnd.h"
#include "game/hud/cHudzQCokCtrl.h"
#include "game/work/cActWork.h"
#include "tests/game/event/StageEventFixture.h"
#include "tools/SetDataWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>

// An area event built on the frame: a skippable start demo that first plays
// a command list, a retry through the common retry, a goal with a parallel
// coroutine beside eventMain, and area 5 after it.
class StageFrameEvent : public cEvent {
    EVENT_DECLARE_DTI(StageFrameEvent)

    static constexpr uint8_t kNextArea = 5;
    static constexpr int kDemoFrames = 20;

    explicit StageFrameEvent(cEventDelivaryInfo* info = nullptr) : cEvent(info) { setAreaNo(kNextArea); }

    void start() override { restartStageScript(*this, &StageFrameEvent::coStart, new QorCoArgscoStart); }
    void retry() override { restartStageScript(*this, &StageFrameEvent::coRetry, new QorCoArgscoRetry); }
    void stop() override { stopCoroutines(kScriptGroup); }
    bool endCok() override {
        return skipStageCok<QorCoArgscoDemoStartSkip>(*this, &StageFrameEvent::coDemoStartSkip);
    }
    bool eventMain(QorContext& coContext, Stack& coStack) override;

    CO_FUNC_PROTO(coStart, );
    CO_FUNC_PROTO(coRetry, );
    CO_FUNC_PROTO(coAreaEnd, );
    CO_FUNC_PROTO(coDemoStart, );
    CO_FUNC_PROTO(coDemoStartSkip, );
    CO_FUNC_PROTO(coBeside, );

    int listPlayedAt = -1; // the demo's frame in which its list play returned
    int demoFrames = 0, skips = 0, mainStarts = 0, areaEnds = 0;
    QorCoArgs::SPtr beside;
};
EVENT_DEFINE_DTI(StageFrameEvent, cEvent)

CO_FUNC(StageFrameEvent, coStart) {
    CO_BEGIN(coStart);
    beginStageCok(*this, &StageFrameEvent::coDemoStart, new QorCoArgscoDemoStart);
    while (isStageCokRunning(*this)) CO_SLEEP(0);
    handOver(nullptr);
    CO_CLEANUP;
    clearLockBits();
    CO_END;
}

CO_FUNC(StageFrameEvent, coRetry) {
    CO_BEGIN(coRetry);
    CO_CALL(eventCommonRetry);
    CO_CLEANUP;
    clearLockBits();
    CO_END;
}

CO_FUNC(StageFrameEvent, coDemoStart) {
    struct QorCoLocalImpl : QorCoLocal {
        std::vector<EvCMD> steps;
    };
    CO_BEGIN(coDemoStart);
    {
        const EvCMD steps[] = {makeEvCMD_WAIT_FRAME(10.0f), makeEvCMD_BOOT_HUD_BEGIN()};
        setEvCMDList(coLocal.steps, steps);
    }
    CO_CALL(eventCommonPlayEvCMD, {&coLocal.steps});
    listPlayedAt = demoFrames;
    while (++demoFrames < kDemoFrames) CO_SLEEP(0);
    finishStageCok(*this);
    CO_END;
}

CO_FUNC(StageFrameEvent, coDemoStartSkip) {
    CO_BEGIN(coDemoStartSkip);
    ++skips;
    CO_SLEEP(0);
    finishStageCok(*this);
    CO_END;
}

CO_FUNC(StageFrameEvent, eventMain) {
    CO_BEGIN(eventMain);
    ++mainStarts;
    beside = CO_CALL_ASYNC(coBeside, kScriptGroup);
    while (!isAreaCleared()) CO_SLEEP(0);
    restartStageScript(*this, &StageFrameEvent::coAreaEnd, new QorCoArgscoAreaEnd);
    CO_END;
}

CO_FUNC(StageFrameEvent, coAreaEnd) {
    CO_BEGIN(coAreaEnd);
    ++areaEnds;
    CO_CALL(eventCommonContinue);
    CO_END;
}

CO_FUNC(StageFrameEvent, coBeside) {
    CO_BEGIN(coBeside);
    for (;;) CO_SLEEP(0);
    CO_END;
}

namespace {


using StageEvent = StageEventFixture;

TEST_F(StageEvent, EachClassIsMadeByItsNameWithOrWithoutAnInfoAndStoresItsFollowingArea) {
    struct Case {
        const char* name;
        uint8_t areaNo, exitCode; // in the info after construction
    };
    const Case cases[] = {{"StageFrameEvent", 5, 0}, {"cEvent0001", 85, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto* dti = dynamic_cast<const cEventDTI*>(QorDTI::findByName(c.name));
        ASSERT_NE(dti, nullptr);
        EXPECT_EQ(dti->getParent(), &cEvent::sMyDTI);
        const cEventDelivaryInfo::SPtr given(new cEventDelivaryInfo(nullptr));
        const cEvent::SPtr linked(dti->create(given.get()));
        EXPECT_EQ(linked->getDTI(), dti);
        EXPECT_EQ(linked->getDeliveryInfo(), given.get());
        EXPECT_EQ(std::tuple(given->mAreaNo, given->mExitCode), std::tuple(c.areaNo, c.exitCode));
        const cEvent::SPtr made(dynamic_cast<cEvent*>(dti->create()));
        ASSERT_TRUE(made);
        EXPECT_EQ(made->getDTI(), dti);
        EXPECT_EQ(made->getDeliveryInfo(), nullptr);
    }
    for (uint8_t area = 0; area <= cEventManager::kAreaCount; ++area)
        EXPECT_NE(&cEventManager::findEventClass(area), &cEvent0001::sMyDTI) << "no area lists it";
}

// Every start or retry ends the script group first; the start and retry
// coroutines ended that way clear the lock bits in their clean-up.
TEST_F(StageEvent, StartAndRetryEndTheScriptGroupFirstAndTheEndedStartsClearTheLockBits) {
    struct Case {
        const char* name;
        bool frame0001;
        void (cEvent::*first)();
        void (cEvent::*second)();
    };
    const Case cases[] = {{"0001 start, start", true, &cEvent::start, &cEvent::start},
                          {"0001 retry, start", true, &cEvent::retry, &cEvent::start},
                          {"0001 start, retry", true, &cEvent::start, &cEvent::retry},
                          {"area start, retry", false, &cEvent::start, &cEvent::retry}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (event) event->detach(false);
        if (c.frame0001)
            make<cEvent0001>();
        else
            make<StageFrameEvent>();
        const StageCoArgs::SPtr script = pending(cEvent::kScriptGroup);
        const StageCoArgs::SPtr cok = pending(cEvent::kCokGroup);
        ((*event).*c.first)();
        EXPECT_TRUE(script->isEnd());
        frame(5);
        ASSERT_EQ(lockBits(), 0xFu);
        const StageCoArgs::SPtr beside = pending(cEvent::kScriptGroup);
        ((*event).*c.second)();
        EXPECT_TRUE(beside->isEnd());
        EXPECT_EQ(lockBits(), 0u) << "the first start's clean-up";
        EXPECT_EQ(cok->isEnd(), !c.frame0001) << "only the demo's own start ends the cok group";
        const StageCoArgs::SPtr again = pending(cEvent::kScriptGroup);
        const StageCoArgs::SPtr cokAgain = pending(cEvent::kCokGroup);
        event->stop();
        EXPECT_TRUE(again->isEnd());
        EXPECT_FALSE(cokAgain->isEnd()) << "stop ends the script group only";
    }
}

TEST_F(StageEvent, ASkipIsTakenOnlyWhileTheDemoRunsInPhaseZero) {
    auto* area = make<StageFrameEvent>();
    struct Case {
        const char* name;
        int32_t phase;
        bool tracked; // a running coroutine under the cok group
        bool taken;
        int32_t phaseAfter;
    };
    const Case cases[] = {{"banner shown", 2, true, false, 2},      {"skip running", 1, true, false, 1},
                          {"nothing tracked", 0, false, false, -1}, {"demo over", 2, false, false, 2},
                          {"no phase", -1, true, false, -1},        {"demo running", 0, true, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        event->stopCoroutines(cEvent::kCokGroup);
        event->mTrackedCoroutines.clear();
        StageCoArgs::SPtr running;
        if (c.tracked) {
            running = pending(cEvent::kCokGroup);
            event->trackCokProcess(running.get());
        }
        event->setCokPhase(c.phase);
        const int skips = area->skips;
        EXPECT_EQ(event->endCok(), c.taken);
        EXPECT_EQ(event->mCokPhase, c.phaseAfter);
        if (!c.taken) {
            EXPECT_EQ(event->getCokProcess().get(), running.get()) << "nothing changed";
            if (running) {
                EXPECT_FALSE(running->isEnd());
            }
            continue;
        }
        EXPECT_TRUE(running->isEnd()) << "the demo was ended";
        EXPECT_TRUE(dynamic_cast<StageFrameEvent::QorCoArgscoDemoStartSkip*>(event->getCokProcess().get()));
        EXPECT_TRUE(event->isBusy());
        frame();
        EXPECT_EQ(area->skips, skips + 1);
    }
}

// The demo plays its list (no event-system task: over at once), runs, puts
// the banner in its place; the start waits for both, then hands over.
TEST_F(StageEvent, TheStartDemoHoldsThePlayerUntilItsBannerHasGoneAndASkipShortensIt) {
    struct Case {
        const char* name;
        int skipAt; // -1: no skip
    };
    for (const Case& c : {Case{"demo", -1}, Case{"skipped", 5}}) {
        SCOPED_TRACE(c.name);
        if (event) event->detach(false);
        camera->mFollowWorks[0] = nullptr;
        cockpit->mCokStateOff = 1;
        auto* area = make<StageFrameEvent>();
        area->start();
        int bannerAt = -1, handOverAt = -1;
        for (int n = 1; n < 400 && handOverAt < 0; ++n) {
            frame();
            if (n == c.skipAt) {
                EXPECT_TRUE(event->endCok());
            }
            if (bannerAt < 0 && bannerShown()) {
                bannerAt = n;
                EXPECT_EQ(event->mCokPhase, 2);
                EXPECT_FALSE(event->endCok()) << "too late to skip";
            }
            if (area->mainStarts) {
                handOverAt = n;
                break;
            }
            if (bannerAt < 0 || bannerShown()) {
                EXPECT_TRUE(event->isBusy());
            }
            EXPECT_EQ(lockBits(), 0xFu);
            EXPECT_TRUE(inputLocked());
            EXPECT_EQ(camera->mFollowWorks[0], player.get()) << "the event work";
            EXPECT_EQ(cockpit->mCokStateOff, 1);
        }
        EXPECT_EQ(area->listPlayedAt, 0) << "the list play ended in the demo's first step";
        EXPECT_EQ(bannerAt, c.skipAt < 0 ? StageFrameEvent::kDemoFrames : c.skipAt + 2);
        // The banner ends in the cok group, after the start has looked in
        // the script group: the start sees it one frame later.
        EXPECT_EQ(handOverAt, bannerAt + int(kBannerFrames) + 2);
        EXPECT_EQ(area->skips, c.skipAt < 0 ? 0 : 1);
        EXPECT_FALSE(event->isBusy());
        EXPECT_EQ(lockBits(), 0u);
        EXPECT_FALSE(inputLocked());
        EXPECT_EQ(cockpit->mCokStateOff, 0);
    }
}

// Through the manager as the action stage drives it: the area waits for its
// goal, then ends the script group and continues to the area it names.
TEST_F(StageEvent, TheAreaWaitsForItsGoalThenContinuesToItsFollowingArea) {
    cEventManager::sEventClassOverride = &StageFrameEvent::sMyDTI;
    const cEventManager::SPtr events(new cEventManager);
    events->startEvent(0, player.get());
    cEventManager::sEventClassOverride = nullptr;
    auto* area = dynamic_cast<StageFrameEvent*>(events->getEvent());
    ASSERT_NE(area, nullptr);
    events->callEvent(cEventManager::kCallRetry);
    frame(200);
    ASSERT_EQ(area->mainStarts, 1);
    EXPECT_EQ(area->areaEnds, 0) << "the goal is not reached";
    EXPECT_FALSE(area->beside->isEnd());
    EXPECT_FALSE(events->isPlDead());

    sGameManager::getInstance()->mGateCleared = true;
    frame();
    EXPECT_TRUE(area->beside->isEnd()) << "the whole group ended";
    int deadAt = -1;
    for (int n = 0; n < 300 && deadAt < 0; ++n) {
        if (events->isPlDead()) deadAt = n;
        frame();
    }
    EXPECT_EQ(area->areaEnds, 1);
    EXPECT_GT(deadAt, 60) << "the continue waits and shows its banner";
    EXPECT_EQ(events->getExitCode(), 0);
    EXPECT_EQ(events->getAreaNo(), StageFrameEvent::kNextArea);
    events->stopEvent();
    events->terminate();
}

TEST_F(StageEvent, NamedPositionsComeFromTheCurrentOrThePendingSetsData) {
    QorSSetEng::create();
    const bool ownPool = !QorSResPool::getInstance();
    if (ownPool) QorSResPool::create();
    const std::string bytes = tools::writeSetData({{"Layer1", {}, {}}}, {{"BsCam", 312.0f, 96.0f, -1.0f}});
    auto* buffer = new QorSharedBuffer(uint32_t(bytes.size()));
    std::memcpy(buffer->getData(), bytes.data(), bytes.size());
    const QorTSharedPointer<QorResSetData> data(new QorResSetData("stage_area.set", buffer));

    using Point = std::tuple<float, float, float>;
    const auto at = [](const char* name) {
        const math::Vector3 p = getSetDataPos(name);
        return Point(p.x, p.y, p.z);
    };
    EXPECT_EQ(at("BsCam"), Point{}) << "no set";
    QorSSetEng::QorContext loaded;
    loaded.mHolder = data;
    QorSSetEng::QorContext pendingSet;
    pendingSet.mContainer = new QorSFileEng::QorResContainer;
    pendingSet.mDataId = calcNameHash("stage_area.set");
    QorSSetEng::QorContext otherSet;
    otherSet.mContainer = new QorSFileEng::QorResContainer;
    otherSet.mDataId = calcNameHash("other.set");
    for (QorSSetEng::QorContext* context : {&loaded, &pendingSet, &otherSet}) {
        SCOPED_TRACE(context == &loaded ? "loaded" : context == &pendingSet ? "pending" : "no data");
        QorSSetEng::getInstance()->setContext(context);
        EXPECT_EQ(at("BsCam"), context == &otherSet ? Point{} : Point(312.0f, 96.0f, 0.0f));
        EXPECT_EQ(at("EventCam0"), Point{});
    }
    QorSSetEng::getInstance()->setContext(nullptr);
    if (ownPool) QorSResPool::destroy();
    QorSSetEng::destroy();
}

// cEvent0001's handshake with the work under "work01", seen frame by frame.
struct Handshake {
    int fadeEnd = -1, state1 = -1, state3 = -1, state5 = -1, unlocked = -1, mainAt = -1;
};

struct StageEvent0001 : StageEvent {
    // Runs the start; the work reports 2 and 4 (or the given states) when
    // the test's hook says so.
    template <class Work> Handshake run(const cWorkEvent::SPtr& link, Work&& work, int limit = 500) {
        Handshake seen;
        player->setWorkFlag(2);
        event->start();
        for (int n = 1; n <= limit && seen.mainAt < 0; ++n) {
            frame();
            if (seen.fadeEnd < 0 && !manager->isFading()) seen.fadeEnd = n;
            if (link) {
                if (seen.state1 < 0 && link->mPhase == 1) seen.state1 = n;
                if (seen.state3 < 0 && link->mPhase == 3) seen.state3 = n;
                if (seen.state5 < 0 && link->mPhase == 5) seen.state5 = n;
            }
            if (seen.unlocked < 0 && !inputLocked()) seen.unlocked = n;
            if (lockBits() == 0) seen.mainAt = n;
            work(n);
        }
        return seen;
    }
    cWorkEvent::SPtr linkWork01(uint8_t phase) {
        cWorkEvent::SPtr link(new cWorkEvent);
        link->mPhase = phase;
        event->mBootedWorks[cEvent::kWork01Id] = link;
        return link;
    }
};

TEST_F(StageEvent0001, TheHandshakeRunsInSixtyFrameStepsAndReleasesThePlayer) {
    make<cEvent0001>();
    const cWorkEvent::SPtr link = linkWork01(0);
    int reported2 = -1, reported4 = -1;
    const Handshake seen = run(link, [&](int n) {
        if (reported2 < 0 && link->mPhase == 1 && n >= 40) {
            link->setPhase2();
            reported2 = n;
        }
        if (reported4 < 0 && link->mPhase == 3 && n >= reported2 + 70) {
            link->setPhase4();
            reported4 = n;
        }
    });
    EXPECT_GE(seen.fadeEnd, 30);
    EXPECT_EQ(seen.state1, seen.fadeEnd) << "asked to appear as the fade ends";
    // The work reports after the event's step: the event sees it one frame later.
    EXPECT_EQ(seen.state3, reported2 + 61);
    EXPECT_EQ(seen.state5, reported4 + 61);
    EXPECT_EQ(seen.unlocked, seen.state5 + 60);
    EXPECT_EQ(seen.mainAt, seen.unlocked + 60);
    EXPECT_EQ(link->mPhase, 5);

    frame(300);
    EXPECT_EQ(event->getContextCount(), 2) << "main and eventMain, which never ends";
}

// Each step raises the state only upward; a link that never appears (or
// never reports) keeps the start waiting with the player held.
TEST_F(StageEvent0001, TheStatesRiseOnlyUpwardAndAMissingLinkHoldsThePlayer) {
    struct Case {
        const char* name;
        int linkedAt;    // frame the link appears (0: before the start, -1: never)
        uint8_t initial; // its state then
        int jumpAt;      // the work jumps to `jumpTo` in this frame (-1: no jump)
        uint8_t jumpTo;
        bool released;
        uint8_t last;
    };
    const Case cases[] = {
        {"linked at 2: not asked to appear", 0, 2, -1, 0, true, 5},
        {"the work past 3 during the wait", 0, 2, 50, 4, true, 5},
        {"the work past 5 during the wait", 0, 2, 130, 6, true, 6},
        {"linked late", 100, 2, -1, 0, true, 5},
        {"never linked", -1, 0, -1, 0, false, 0},
        {"never appears", 0, 1, -1, 0, false, 1},
        {"never reports 4", 0, 2, -1, 0, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (event) event->detach(false);
        make<cEvent0001>();
        cWorkEvent::SPtr link = c.linkedAt == 0 ? linkWork01(c.initial) : nullptr;
        const Handshake seen = run(link, [&](int n) {
            if (n == c.linkedAt) link = linkWork01(c.initial);
            if (n == c.jumpAt) link->mPhase = c.jumpTo;
            if (link && link->mPhase == 3 && c.last != 3) link->setPhase4();
        });
        if (c.linkedAt == 0 && c.initial == 2) {
            EXPECT_EQ(seen.state1, -1);
        }
        EXPECT_EQ(seen.mainAt >= 0, c.released);
        EXPECT_EQ(!inputLocked(), c.released);
        EXPECT_EQ(lockBits(), c.released ? 0u : 0xFu);
        EXPECT_EQ(link ? int(link->mPhase) : 0, int(c.last));
    }
}

TEST_F(StageEvent0001, ItsRetryIsTheCommonStartWithTheBanner) {
    make<cEvent0001>();
    const cWorkEvent::SPtr link = linkWork01(0);
    player->setWorkFlag(2);
    event->retry();
    bool banner = false;
    int n = 0;
    for (; n < 400 && lockBits() != 0; ++n) {
        frame();
        banner = banner || bannerShown();
    }
    EXPECT_TRUE(banner);
    EXPECT_GE(n, 30 + int(kBannerFrames));
    EXPECT_FALSE(inputLocked());
    EXPECT_EQ(cockpit->mCokStateOff, 0);
    EXPECT_EQ(link->mPhase, 0) << "no handshake";
}

} // namespace
