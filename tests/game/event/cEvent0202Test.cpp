#include "game/event/cEvent0202.h"

#include "engine/core/QorNameHash.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/resource/QorResSetData.h"
#include "engine/resource/QorSResPool.h"
#include "engine/scene/QorSSetEng.h"
#include "game/event/cEvent0302.h"
#include "game/event/cEventManager.h"
#include "game/frame/cRestartPoint.h"
#include "game/gimmick/cGmkWork16.h"
#include "game/gimmick/cGmkWorkEvBlock.h"
#include "game/hit/OzrcCollSys.h"
#include "tests/game/event/StageEventFixture.h"
#include "tools/SetDataWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace Cmd = EventCommand;

int32_t magmaTestHash(const char* name) {
    return int32_t(calcNameHash(name));
}

// Section i's markers: B at x 1000 (i + 1), P 60 beyond, E 500 beyond B and
// 100 up.
math::Vector3 magmaTestBegin(int i) {
    return {1000.0f * float(i + 1), 0.0f, 0.0f};
}
math::Vector3 magmaTestRun(int i) {
    return {1000.0f * float(i + 1) + 60.0f, 0.0f, 0.0f};
}
math::Vector3 magmaTestEnd(int i) {
    return {1000.0f * float(i + 1) + 500.0f, 100.0f, 0.0f};
}

void expectMagmaList(const std::vector<EvCMD>& made, const std::vector<EvCMD>& expected) {
    ASSERT_EQ(made.size(), expected.size());
    for (size_t n = 0; n < made.size(); ++n) {
        EXPECT_EQ(made[n].mCode, expected[n].mCode) << "record " << n + 1;
        for (uint8_t word = 0; word < EvCMD::kWordCount; ++word)
            EXPECT_EQ(made[n].getWord(word), expected[n].getWord(word)) << "record " << n + 1 << " word " << int(word);
    }
}

TEST(MagmaAreaLists, EachSectionsListsAreItsRowOfTheTable) {
    struct Case {
        const char* magma;
        float kind, beginX, beginY, endX, endY, wait;
        const char* navi;
        int8_t marker;
    };
    const Case cases[] = {{"magma01", 0, 3120, 480, 3120, 2530, 60, "ZaRuNavi_14", 3},
                          {"magma02", 1, 4176, 2176, 9728, 2176, 40, "ZaRuNavi_15", 4},
                          {"magma03", 0, 10800, 1840, 10800, 3890, 60, "ZaRuNavi_16", 5}};
    for (uint8_t i = 0; i < 3; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.magma);
        const int32_t magma = magmaTestHash(c.magma);
        EXPECT_STREQ(cEvent0202::kSections[i].navi, c.navi);
        EXPECT_EQ(cEvent0202::kSections[i].retryMarker, c.marker);
        expectMagmaList(cEvent0202::makeBootList(i),
                        {EvCMD(Cmd::BOOT_WORK, magma, 6, 49, c.beginX, c.beginY, 0.0f, 0.0f, c.kind),
                         EvCMD(Cmd::ACTION_WORK, magma, magmaTestHash("移動終了座標設定"), 0, c.endX, c.endY)});

        const math::Vector3 b = magmaTestBegin(i), e = magmaTestEnd(i);
        expectMagmaList(cEvent0202::makeStartList(i, b, magmaTestRun(i)),
                        {EvCMD(Cmd::JOY_CTRL, 0, 0, 0, 0.0f),
                         EvCMD(Cmd::SET_FLAG, 0, 1),
                         EvCMD(Cmd::SET_FLAG, 1, 1),
                         EvCMD(Cmd::SET_FLAG, 2, 1),
                         EvCMD(Cmd::PL_RUN, 0, 0, 0, b.x + 60.0f),
                         EvCMD(Cmd::WAIT_PL),
                         EvCMD(Cmd::WAIT_CAMERA_MOVE),
                         EvCMD(Cmd::ACTION_WORK, magma, magmaTestHash("移動開始")),
                         EvCMD(Cmd::WAIT_FRAME, 0, 0, 0, c.wait),
                         EvCMD(Cmd::ACTION_WORK, magma, magmaTestHash("移動停止"), 0, 110.0f),
                         EvCMD(Cmd::PL_AREA, 1, 3, 0, b.x),
                         EvCMD(Cmd::WAIT_FRAME, 0, 0, 0, 30.0f),
                         EvCMD(Cmd::JOY_CTRL, 0, 0, 0, 1.0f),
                         EvCMD(Cmd::SET_FLAG, 0, 0),
                         EvCMD(Cmd::SET_FLAG, 1, 0),
                         EvCMD(Cmd::SET_FLAG, 2, 0)});

        const EvCMD blockAtE(Cmd::BOOT_WORK, magmaTestHash("EventBlock"), 6, 241, e.x, e.y + 48.0f, 0.0f, 0.0f, 0.0f,
                             112.0f, 48.0f, 0.0f);
        if (i == 1) {
            expectMagmaList(cEvent0202::makeRestartList(i, e), {blockAtE});
            expectMagmaList(cEvent0202::makeEndList(i, e), {EvCMD(Cmd::JOY_CTRL, 0, 0, 0, 0.0f),
                                                            EvCMD(Cmd::ACTION_WORK, magma, magmaTestHash("終了")),
                                                            EvCMD(Cmd::WAIT_PL_LAND),
                                                            blockAtE,
                                                            EvCMD(Cmd::WAIT_CAMERA_MOVE),
                                                            EvCMD(Cmd::JOY_CTRL, 0, 0, 0, 1.0f),
                                                            EvCMD(Cmd::REMOVE_WORK, magma)});
        } else {
            expectMagmaList(cEvent0202::makeRestartList(i, e), {EvCMD(Cmd::PL_AREA, 1, 3, 0, e.x)});
            expectMagmaList(cEvent0202::makeEndList(i, e), {EvCMD(Cmd::JOY_CTRL, 0, 0, 0, 0.0f),
                                                            EvCMD(Cmd::ACTION_WORK, magma, magmaTestHash("終了")),
                                                            EvCMD(Cmd::PL_RUN, 0, 0, 0, e.x + 64.0f),
                                                            EvCMD(Cmd::WAIT_PL),
                                                            EvCMD(Cmd::PL_AREA, 1, 3, 0, e.x),
                                                            EvCMD(Cmd::WAIT_CAMERA_MOVE),
                                                            EvCMD(Cmd::JOY_CTRL, 0, 0, 0, 1.0f),
                                                            EvCMD(Cmd::REMOVE_WORK, magma)});
        }
    }
    EXPECT_EQ(std::tuple(cEvent0202::kSections[1].endWidth, cEvent0202::kSections[1].endHeight),
              std::tuple(128.0f, 16.0f));
    for (uint8_t i : {0, 2})
        EXPECT_EQ(std::tuple(cEvent0202::kSections[i].endWidth, cEvent0202::kSections[i].endHeight),
                  std::tuple(16.0f, 270.0f));
}

std::vector<std::string> gMagmaAreaNavi;

// The area in a running stage with the markers of the three sections, a
// player area block for the limits and the navigator's messages recorded.
struct MagmaArea : StageEventFixture {
    void SetUp() override {
        StageEventFixture::SetUp();
        OzrcCollSys::create()->getAreaLine().setBlockCount(1);
        savedNavi = cSceneActionStageBase::sCokCtrlOps.playNavi;
        cSceneActionStageBase::sCokCtrlOps.playNavi = [](cHudzQCokCtrl&, const char* name) {
            gMagmaAreaNavi.emplace_back(name);
        };
        gMagmaAreaNavi.clear();
        QorSSetEng::create();
        ownPool = !QorSResPool::getInstance();
        if (ownPool) QorSResPool::create();
        std::vector<tools::SetPoint> points;
        for (int i = 0; i < 3; ++i) {
            const std::string n = std::to_string(i);
            const math::Vector3 b = magmaTestBegin(i), p = magmaTestRun(i), e = magmaTestEnd(i);
            points.push_back({"EvBeginPos" + n, b.x, b.y, 0.0f});
            points.push_back({"EvPLPos" + n, p.x, p.y, 0.0f});
            points.push_back({"EvEndPos" + n, e.x, e.y, 0.0f});
        }
        const std::string bytes = tools::writeSetData({{"Layer1", {}, {}}}, points);
        auto* buffer = new QorSharedBuffer(uint32_t(bytes.size()));
        std::memcpy(buffer->getData(), bytes.data(), bytes.size());
        setContext.mHolder = new QorResSetData("magma.set", buffer);
        QorSSetEng::getInstance()->setContext(&setContext);
        place(-500.0f, 0.0f);
    }
    void TearDown() override {
        if (event) event->detach(false);
        QorSSetEng::getInstance()->setContext(nullptr);
        if (ownPool) QorSResPool::destroy();
        QorSSetEng::destroy();
        cSceneActionStageBase::sCokCtrlOps.playNavi = savedNavi;
        OzrcCollSys::destroy();
        StageEventFixture::TearDown();
    }
    void place(float x, float y) {
        player->mTween.setChannel(QorTween::kPositionX, x);
        player->mTween.setChannel(QorTween::kPositionY, y);
        player->mTween.commitPosition();
    }
    // The area entered (by a retry from the marker) until its three magmas stand.
    cEventSystemTask* enter(uint8_t marker = cRestartPoint::kMapStart) {
        sGameManager::getInstance()->mRestartPoint.mNumber = marker;
        make<cEvent0202>()->retry();
        EXPECT_GE(until([] { return magma(2) != nullptr && !isEventRunning(); }), 0);
        return cEventSystemTask::getInstance();
    }
    static cGmkWork16* magma(int i) {
        cEventSystemTask* task = cEventSystemTask::getInstance();
        const char* names[] = {"magma01", "magma02", "magma03"};
        return task ? dynamic_cast<cGmkWork16*>(task->findWork(calcNameHash(names[i]))) : nullptr;
    }
    static float leftLimit() {
        float bound = -1.0f;
        OzrcCollSys::getInstance()->getAreaLine().getBlock(0)->get(3, bound);
        return bound;
    }
    template <class Test> int until(Test&& test, int limit = 600) {
        for (int n = 0; n <= limit; ++n) {
            if (test()) return n;
            frame();
        }
        return -1;
    }

    void (*savedNavi)(cHudzQCokCtrl&, const char*) = nullptr;
    bool ownPool = false;
    QorSSetEng::QorContext setContext;
};

TEST_F(MagmaArea, TheThreeMagmasStandIdleAtTheirBeginningsBeforeThePlayerComes) {
    enter();
    const std::tuple<float, float, int32_t, float, float> expected[] = {
        {3120, 480, 0, 3120, 2530}, {4176, 2176, 1, 9728, 2176}, {10800, 1840, 0, 10800, 3890}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        cGmkWork16* made = magma(i);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(std::tuple(made->getPos().x, made->getPos().y, made->kind(), made->mEndPos.x, made->mEndPos.y),
                  expected[i]);
        EXPECT_EQ(made->mIdle, 1);
    }
    frame(30);
    EXPECT_FALSE(inputLocked());
    EXPECT_TRUE(gMagmaAreaNavi.empty());
    EXPECT_EQ(leftLimit(), -1.0f);
    EXPECT_EQ(magma(0)->mIdle, 1) << "no begin marker reached";
}

// Section 0 from its begin marker to its end: the start list walks the
// player in, starts and halts the magma and closes the way at B; the
// navigator speaks after it; the end list closes the way at E and removes
// the magma. The sections beside it keep waiting.
TEST_F(MagmaArea, ASectionRunsItsStartThenItsEndAtItsMarkers) {
    enter();
    const math::Vector3 b = magmaTestBegin(0), e = magmaTestEnd(0);
    place(b.x + 9.0f, b.y + 10.0f);
    frame(5);
    EXPECT_FALSE(isEventRunning()) << "9 units beside B";
    place(b.x + 8.0f, b.y + 270.0f);
    ASSERT_GE(until([] { return isEventRunning(); }, 5), 0);
    EXPECT_GE(until([&] { return inputLocked(); }, 60), 0);
    EXPECT_TRUE(gMagmaAreaNavi.empty()) << "after the list";
    ASSERT_GE(until([] { return magma(0)->mIdle == 0; }, 60), 0) << "moving";
    ASSERT_GE(until([] { return !gMagmaAreaNavi.empty(); }, 400), 0);
    EXPECT_EQ(gMagmaAreaNavi, std::vector<std::string>{"ZaRuNavi_14"});
    EXPECT_EQ(leftLimit(), b.x);
    EXPECT_FALSE(inputLocked());
    EXPECT_EQ(magma(1)->mIdle, 1);

    place(e.x + 9.0f, e.y);
    frame(5);
    EXPECT_NE(magma(0), nullptr) << "beside the end trigger";
    place(e.x - 8.0f, e.y);
    EXPECT_GE(until([] { return magma(0) == nullptr; }, 120), 0);
    EXPECT_EQ(leftLimit(), e.x);
    EXPECT_FALSE(inputLocked());
    EXPECT_NE(magma(1), nullptr);
}

// A retry from a section's marker closes that section's way back before the
// player moves; every section still boots its magma and waits at B.
TEST_F(MagmaArea, ARetryFromASectionsMarkerClosesItsWayBackAtOnce) {
    struct Case {
        uint8_t marker;
        float limit;
        bool block;
    };
    const Case cases[] = {{3, magmaTestEnd(0).x, false},
                          {4, -1.0f, true},
                          {5, magmaTestEnd(2).x, false},
                          {2, -1.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.marker));
        if (event) event->detach(false);
        endEventSystem();
        OzrcCollSys::getInstance()->getAreaLine().getBlock(0)->resetAll();
        cEventSystemTask* task = enter(c.marker);
        EXPECT_EQ(leftLimit(), c.limit);
        auto* block = dynamic_cast<cGmkWorkEvBlock*>(task->findWork(calcNameHash("EventBlock")));
        EXPECT_EQ(block != nullptr, c.block);
        if (block) {
            EXPECT_EQ(std::tuple(block->getPos().x, block->getPos().y),
                      std::tuple(magmaTestEnd(1).x, magmaTestEnd(1).y + 48.0f));
            EXPECT_EQ(std::tuple(block->mCreateArg0, block->mCreateArg1, block->mCreateArg2, block->mCreateArg3),
                      std::tuple(0, 112, 48, 0));
            block->end();
        }
        for (int i = 0; i < 3; ++i) EXPECT_EQ(magma(i)->mIdle, 1);
        EXPECT_FALSE(inputLocked());
    }
}

// The clear ends the sections: one waiting at its end marker and those
// waiting at their begin markers.
TEST_F(MagmaArea, TheAreaClearEndsEverySectionWhereverItWaits) {
    enter();
    place(magmaTestBegin(0).x, 10.0f);
    ASSERT_GE(until([] { return !gMagmaAreaNavi.empty(); }, 600), 0);
    sGameManager::getInstance()->mGateCleared = true;
    frame(2);
    place(magmaTestEnd(0).x, magmaTestEnd(0).y);
    frame(10);
    EXPECT_NE(magma(0), nullptr) << "no end list";
    place(magmaTestBegin(1).x, 10.0f);
    frame(10);
    EXPECT_EQ(gMagmaAreaNavi.size(), 1u);
    EXPECT_EQ(leftLimit(), magmaTestBegin(0).x);
    EXPECT_GE(until([&] { return event->isPlDead(); }, 600), 0) << "the continue ends the area";
}

// The first entry begins as a retry does: the fade-in, no begin banner, then
// eventMain (the three magmas booted).
TEST_F(MagmaArea, TheFirstEntryBeginsWithoutTheBanner) {
    boot(player.get());
    make<cEvent0202>()->start();
    bool banner = false;
    EXPECT_GE(until([&] {
                  banner = banner || bannerShown();
                  return magma(2) != nullptr;
              }),
              0);
    EXPECT_FALSE(banner);
    EXPECT_EQ(lockBits(), 0u);
}

TEST(AreaTwoEvents, TheManagersTableMakesEachWithItsFollowingArea) {
    const std::tuple<uint8_t, const cEventDTI*, uint8_t> areas[] = {{5, &cEvent0202::sMyDTI, 6},
                                                                   {9, &cEvent0302::sMyDTI, 10}};
    QorDTI::buildTree();
    for (const auto& [areaNo, dti, next] : areas) {
        SCOPED_TRACE(dti->getName());
        EXPECT_EQ(&cEventManager::findEventClass(areaNo), dti);
        EXPECT_EQ(dti->getParent(), &cEvent::sMyDTI);
        const cEventDelivaryInfo::SPtr info(new cEventDelivaryInfo(nullptr));
        const cEvent::SPtr made(dti->create(info.get()));
        EXPECT_EQ(std::tuple(info->mExitCode, info->mAreaNo), std::tuple(uint8_t(0), next));
    }
}

} // namespace
