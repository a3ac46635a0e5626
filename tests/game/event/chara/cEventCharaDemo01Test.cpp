// The first boss's demo character on the Bs01 demo resource: its entry scene
// (gathering pulses, white flash, status), its exit scene (the companions'
// walk and footsteps, the barrier release opening the map's gate) and the
// requests that clear, skip or remove it.

#include "game/event/chara/cEventCharaDemo01.h"

#include "engine/graphics/QorScroll.h"
#include "engine/scene/QorSScrollEng.h"
#include "game/frame/cSceneManager.h"
#include "tests/game/event/chara/EventCharaFixture.h"
#include "tests/game/work/HeldResources.h"
#include "tests/support/WrittenChipMap.h"

#include <algorithm>
#include <vector>

namespace {

using Demo = Heard<cEventCharaDemo01>;
using Player = QorSSoundEng::QorPlayer;

const uint32_t kEnterEnd = 0xAA2E8079u;  // "デモ01_1終了"
const uint32_t kExitMoved = 0x6708F270u; // "デモ01_2移動終了"
const uint32_t kExitEnd = 0x787BBF5Eu;   // "デモ01_2終了"

cWork::EventActionParams demoRequest(const char* name, bool skipping = false) {
    cWork::EventActionParams params = charaRequest(name);
    params.flag = skipping ? 1 : 0;
    return params;
}

struct EventCharaDemo01 : EventCharaFixture {
    void SetUp() override {
        EventCharaFixture::SetUp();
        bs01 = held_resources::loadObjSeq(tools::kSampleDemoBs01Key, tools::makeSampleDemoBs01Writer());
        bank = held_resources::startHeldSounds(
            {cEventCharaDemo01::kGatherSound, cEventCharaDemo01::kFlashSound, cEventCharaDemo01::kGateSound});
        manager = new cSceneManager(application.get(), nullptr, nullptr);
        manager->createMask();
        app->addTask(manager.get());
        scene->mSceneManager = manager.get();
        // A map with the gate's chip animation.
        tools::ScrollMapFile f = chipGridFile(2, 2, 2, 2, {0, 0, 0, 0});
        f.chipLists.push_back({2, {1, 2, 3, 4}});
        f.chipAnimes.push_back({calcNameHash("Gate_Open"), 0, 0, 0, 2, tools::chipKeys({{1, 1}, {0, 1}})});
        map = openScrollMap(tools::writeScrollMap(f));
        QorSScrollEng::create()->setStage(&stage);
        stage.mScroll = map.get();
        demo = new Demo(0, 0, 0, 0, 0);
        place(demo.get(), 400.0f, 0.0f);
        QorWorkBase::setLayer(demo.get(), 2);
        frames(1);
    }
    void TearDown() override {
        demo.reset();
        app->rootTask->removeAllChildren();
        scene->mSceneManager = nullptr;
        manager.reset();
        stage.mScroll.reset();
        QorSScrollEng::destroy();
        map.reset();
        QorSSoundEng::destroy();
        bank.reset();
        bs01.reset();
        EventCharaFixture::TearDown();
    }
    // The frames of the demo's sounds of that cue.
    std::vector<int> heard(uint64_t cue) const {
        std::vector<int> out;
        for (const auto& [sound, frame] : demo->sounds)
            if (sound == cue) out.push_back(frame);
        return out;
    }
    const Player* held(uint64_t cue) const {
        for (const auto& player : demo->players)
            if (player && player->getSoundId() == uint32_t(cue)) return player.get();
        return nullptr;
    }
    // The entry scene's gathering cells: the demo's child drawn at 168.
    QorObjSeq* cells() const {
        for (const auto& child : demo->getChildList())
            if (auto* seq = dynamic_cast<QorObjSeq*>(child.get()); seq && seq->getDrawPriority() == 168)
                return seq;
        return nullptr;
    }
    static uint32_t motionOf(const cObjSeq& handle) { return handle.mSeq->getSequenceId(); }
    static float xOf(const cObjSeq& handle) { return handle.mSeq->mLocalMatrix.getPosition().x; }
    int runUntilStatus(uint32_t status, int limit) {
        for (int i = 1; i <= limit; ++i) {
            frames(1);
            if (demo->getEventStatus() == status) return i;
        }
        return -1;
    }

    QorResObjSeq::SPtr bs01;
    QorSharedBuffer::SPtr bank;
    QorTSharedPointer<cSceneManager> manager;
    QorScroll::SPtr map;
    QorSScrollEng::QorStage stage;
    QorTSharedPointer<Demo> demo;
};

TEST_F(EventCharaDemo01, BuiltWithTheBodyShownAndTheCompanionsHiddenAtTheirStartPoints) {
    EXPECT_EQ(QorDTI::findByName("cEventCharaDemo01"), &cEventCharaDemo01::sMyDTI);
    EXPECT_EQ(cEventCharaDemo01::sMyDTI.getParent(), &cGmkWork::sMyDTI);
    EXPECT_EQ(demo->mWorkType, 77);
    EXPECT_EQ(demo->mDemoState, 0);
    EXPECT_EQ(demo->getEventStatus(), 0u);
    EXPECT_FALSE(demo->isEventActionBusy());
    EXPECT_EQ(demo->getCenterPos().x, 400.0f);
    const struct {
        const cObjSeq& seq;
        float x;
        int32_t priority;
        uint8_t visible;
    } cases[] = {{demo->mBodySeq, 112.0f, 64, 1},
                 {demo->mLeadSeq, -340.0f, 68, 0},
                 {demo->mFollowSeq, -420.0f, 68, 0}};
    for (const auto& c : cases) {
        ASSERT_NE(c.seq.mSeq, nullptr);
        EXPECT_EQ(c.seq.mSeq->getResourceKey(), tools::kSampleDemoBs01Key);
        const math::Vector3 at = c.seq.mSeq->mLocalMatrix.getPosition();
        EXPECT_EQ(at.x, c.x);
        EXPECT_EQ(at.y, 0.0f);
        EXPECT_EQ(at.z, 0.0f);
        EXPECT_EQ(c.seq.mSeq->getDrawPriority(), c.priority);
        EXPECT_EQ(c.seq.mSeq->mVisible, c.visible);
    }
    EXPECT_EQ(motionOf(demo->mBodySeq), calcNameHash("イプシロン_素体"));
}

TEST_F(EventCharaDemo01, TheEntrySceneGathersPulsesFlashesAndReportsItsEnd) {
    const int start = TestEventChara::sFrame;
    demo->requestEventAction(demoRequest("デモ01_1開始"));
    EXPECT_EQ(demo->mDemoState, 1);
    frames(1);
    ASSERT_NE(cells(), nullptr);
    EXPECT_EQ(cells()->getSequenceId(), calcNameHash("セル集合"));
    EXPECT_EQ(cells()->mLocalMatrix.getPosition().x, 112.0f);
    EXPECT_EQ(motionOf(demo->mBodySeq), calcNameHash("イプシロン_素体_再生"));
    // While it runs a new start changes nothing; nor does one skipped.
    demo->requestEventAction(demoRequest("デモ01_1開始"));
    frames(240);
    std::vector<int> pulses;
    for (int i = 1; i <= 10; ++i) pulses.push_back(start + 24 * i);
    EXPECT_EQ(heard(cEventCharaDemo01::kPulseSound), pulses);
    EXPECT_EQ(heard(cEventCharaDemo01::kGatherSound), (std::vector<int>{start + 1}));
    EXPECT_EQ(heard(cEventCharaDemo01::kFlashSound), (std::vector<int>{start + 241}));
    EXPECT_TRUE(manager->isFading());
    EXPECT_TRUE(held(cEventCharaDemo01::kGatherSound)->getFlags() & Player::kStopping);
    EXPECT_EQ(demo->getEventStatus(), 0u);

    EXPECT_EQ(runUntilStatus(kEnterEnd, 60), 40);
    EXPECT_EQ(demo->mBodySeq.mSeq->mVisible, 0);
    EXPECT_EQ(cells()->mVisible, 0);
    EXPECT_EQ(manager->getFadeKind(), cSceneManager::kWhite);
    frames(20);
    EXPECT_TRUE(manager->isFading()) << "the fade-in 20 frames later";
    frames(31);
    EXPECT_EQ(manager->getFadeKind(), cSceneManager::kNotFaded);
    EXPECT_EQ(cells(), nullptr) << "the scene has ended and removed its cells";
    EXPECT_EQ(demo->getEventStatus(), kEnterEnd);
    EXPECT_FALSE(held(cEventCharaDemo01::kFlashSound)->isPlaying());

    // Skipped: untouched.
    demo->requestEventAction(demoRequest("デモ01_1開始", true));
    frames(1);
    EXPECT_EQ(demo->mDemoState, 2);
    EXPECT_EQ(cells(), nullptr);
    EXPECT_EQ(heard(cEventCharaDemo01::kGatherSound).size(), 1u);
}

TEST_F(EventCharaDemo01, ClearingStopsTheEntrySceneItsSoundsAndItsCells) {
    demo->requestEventAction(demoRequest("デモ01_1開始"));
    frames(30);
    ASSERT_NE(cells(), nullptr);
    demo->requestEventAction(demoRequest("デモ01_1クリア", true));
    EXPECT_EQ(demo->getEventStatus(), kEnterEnd);
    EXPECT_EQ(demo->mBodySeq.mSeq->mVisible, 0);
    EXPECT_EQ(demo->mActionHash, 0u);
    EXPECT_FALSE(held(cEventCharaDemo01::kGatherSound)->isPlaying());
    frames(1);
    EXPECT_EQ(cells(), nullptr);
    frames(240);
    EXPECT_TRUE(heard(cEventCharaDemo01::kFlashSound).empty());
    EXPECT_EQ(demo->mDemoState, 2);

    // After the scene a new start plays it again.
    demo->requestEventAction(demoRequest("デモ01_1開始"));
    frames(1);
    EXPECT_EQ(demo->mDemoState, 1);
    EXPECT_EQ(demo->mActionHash, calcNameHash("co_EnterBattleDemo"));
}

TEST_F(EventCharaDemo01, TheExitSceneWalksTheCompanionsInAndOpensTheGateOnRelease) {
    const int start = TestEventChara::sFrame;
    demo->requestEventAction(demoRequest("デモ01_2開始"));
    frames(1);
    EXPECT_EQ(demo->mLeadSeq.mSeq->mVisible, 1);
    EXPECT_EQ(demo->mFollowSeq.mSeq->mVisible, 1);
    EXPECT_EQ(motionOf(demo->mLeadSeq), calcNameHash("vez_走り"));
    EXPECT_EQ(motionOf(demo->mFollowSeq), calcNameHash("ヌル_走り"));
    EXPECT_EQ(xOf(demo->mLeadSeq), -337.0f);
    // A release during the walk is overwritten when they settle.
    demo->requestEventAction(demoRequest("デモ01_2バリア解除"));
    EXPECT_EQ(demo->mDemoState, 5);
    frames(79);
    EXPECT_EQ(xOf(demo->mLeadSeq), -100.0f);
    EXPECT_EQ(xOf(demo->mFollowSeq), -180.0f);
    frames(1);
    EXPECT_EQ(motionOf(demo->mLeadSeq), calcNameHash("vez_停止"));
    EXPECT_EQ(motionOf(demo->mFollowSeq), calcNameHash("ヌル_停止"));
    // Footsteps on the run motions' frames 9 and 30, 12 and 42, again on
    // every loop of the motion.
    const std::vector<int> lead = heard(cEventCharaDemo01::kLeadStepSound);
    const std::vector<int> follow = heard(cEventCharaDemo01::kFollowStepSound);
    ASSERT_EQ(lead.size(), 4u);
    ASSERT_EQ(follow.size(), 3u);
    EXPECT_EQ(lead[1] - lead[0], 21);
    EXPECT_EQ(lead[3] - lead[2], 21);
    EXPECT_EQ(follow[0] - lead[0], 3);
    EXPECT_EQ(follow[1] - follow[0], 30);
    EXPECT_EQ(lead[2] - lead[0], follow[2] - follow[0]) << "one loop";
    EXPECT_GE(lead[2] - lead[0], int(tools::kSampleDemoBs01RunFrames));
    EXPECT_LE(lead[0] - start, 10);

    EXPECT_EQ(runUntilStatus(kExitMoved, 200), 28 + 96);
    EXPECT_EQ(motionOf(demo->mFollowSeq), calcNameHash("ヌル_待機"));
    EXPECT_EQ(motionOf(demo->mLeadSeq), calcNameHash("vez_待機"));
    frames(10);
    EXPECT_EQ(demo->getEventStatus(), kExitMoved) << "waits for another release";
    EXPECT_TRUE(map->getCAnimePlayers().empty());

    demo->requestEventAction(demoRequest("デモ01_2バリア解除"));
    frames(1);
    EXPECT_EQ(map->getCAnimePlayers().count(calcNameHash("Gate_Open")), 1u);
    ASSERT_NE(held(cEventCharaDemo01::kGateSound), nullptr);
    EXPECT_EQ(runUntilStatus(kExitEnd, 200), 120);
    EXPECT_EQ(xOf(demo->mLeadSeq), -100.0f) << "the companions stay";
    EXPECT_EQ(demo->mLeadSeq.mSeq->mVisible, 1);
}

TEST_F(EventCharaDemo01, SkippedExitRequestsEndTheRunningSceneAndChangeNoState) {
    for (const char* request : {"デモ01_2開始", "デモ01_2バリア解除"}) {
        SCOPED_TRACE(request);
        demo->requestEventAction(demoRequest("デモ01_1開始"));
        frames(1);
        const Player* gathering = held(cEventCharaDemo01::kGatherSound);
        ASSERT_NE(gathering, nullptr);
        demo->requestEventAction(demoRequest(request, true));
        EXPECT_EQ(demo->mDemoState, 1);
        EXPECT_EQ(demo->mActionHash, 0u);
        EXPECT_FALSE(gathering->isPlaying());
        frames(1);
        EXPECT_EQ(cells(), nullptr);
        demo->mDemoState = 0;
    }
    EXPECT_TRUE(map->getCAnimePlayers().empty());
}

TEST_F(EventCharaDemo01, ForcedRemovalEndsItAtItsNextUpdateStoppingItsSounds) {
    demo->requestEventAction(demoRequest("デモ01_1開始"));
    frames(5);
    demo->requestEventAction(demoRequest("強制削除"));
    EXPECT_EQ(demo->mEnd, 1);
    frames(1);
    EXPECT_EQ(demo->getParent(), nullptr);
    EXPECT_FALSE(held(cEventCharaDemo01::kGatherSound)->isPlaying());
}

} // namespace
