#include "game/gimmick/cGmkWork12.h"

#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"
#include "engine/objseq/QorResObjSeq.h"
#include "engine/resource/QorSResPool.h"
#include "engine/scene/QorObjAdjust.h"
#include "engine/scene/QorSSceneContext.h"
#include "game/work/cHitParams.h"
#include "game/work/cWorkGroup.h"
#include "tests/game/hit/TestChipMap.h"
#include "tests/game/work/HeldResources.h"
#include "tests/game/work/WorkFixture.h"
#include "tools/SampleData.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// A gate that records its sounds and debris pieces; its kept sounds play on
// the sound engine, so a skip's stop shows on them.
class RecordingGate : public cGmkWork12 {
public:
    using cGmkWork12::cGmkWork12;
    void playSe(PlayerHandle& out, uint64_t cue, float, int32_t order, bool) override {
        sounds.push_back(cue);
        QorSSoundEng::getInstance()->play(out, uint8_t(cue >> 32), uint8_t(cue >> 40), uint32_t(cue), 1.0f,
                                          1.0f, 0.0f, order, nullptr);
    }
    void playSePos(PlayerHandle&, uint64_t cue, float, int32_t, bool) override { sounds.push_back(cue); }
    void throwPiece(const cEffWork02::PieceParams& piece) override { pieces.push_back(piece); }

    std::vector<uint64_t> sounds;
    std::vector<cEffWork02::PieceParams> pieces;
};

// Gates on an empty stage with their pictures in the resource pool, stepped
// by whole application frames, and a player work to walk past them.
struct GmkWork12 : WorkFixture {
    static constexpr float kGateX = 200.0f, kGateY = 32.0f;

    void SetUp() override {
        WorkFixture::SetUp();
        app = QorSApplication::getInstance();
        QorSResPool::create();
        load(tools::kSampleGateKey, tools::makeSampleGateWriter(false));
        load(tools::kSampleLampGateKey, tools::makeSampleGateWriter(true));
        QorSSceneContext::create()->makeCurrent(&context);
        stage = std::make_unique<TestCollisionStage>(map.get());
        bank = held_resources::startHeldSounds({cGmkWork12::kOpenSound, cGmkWork12::kCloseSound});
    }
    void TearDown() override {
        app->rootTask->removeAllChildren();
        cGmkShutterWork::clearRegistry();
        stage.reset();
        QorSSceneContext::getInstance()->makeCurrent(nullptr);
        QorSSceneContext::destroy();
        resources.clear();
        QorSResPool::destroy();
        QorSSoundEng::destroy();
        bank.reset();
        WorkFixture::TearDown();
    }

    QorTSharedPointer<RecordingGate> makeGate(int32_t a, int32_t b = 7, int32_t c = 0) {
        QorTSharedPointer<RecordingGate> gate(new RecordingGate(a, b, c, 0, 0));
        place(gate.get(), kGateX, kGateY);
        app->addTask(gate.get());
        return gate;
    }
    cActWork::SPtr makePlayer(float x) {
        cActWork::SPtr player(new cActWork());
        place(player.get(), x, kGateY);
        QorWorkGroup::add(&getPlWorkGroup(), player.get());
        return player;
    }
    static void place(cWork* work, float x, float y) {
        work->getTween().setChannel(QorTween::kPositionX, x);
        work->getTween().setChannel(QorTween::kPositionY, y);
        work->getTween().commitPosition();
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) app->update();
    }
    // Moves the player to each x in turn, a frame at each.
    void walk(cActWork& player, float from, float to, float step) {
        for (float x = from; step > 0 ? x <= to : x >= to; x += step) {
            place(&player, x, kGateY);
            frames(1);
        }
    }

    static bool isSolid(const cGmkWork12& gate) {
        const QorObjAdjust* box = gate.getOwnObjAdjust();
        return box && box->getRingNext() != box;
    }
    // Each as {centre x, centre y, width, height, tag}.
    static std::vector<std::array<int64_t, 5>> defenseRects(const cGmkWork12& gate) {
        std::vector<std::array<int64_t, 5>> rects;
        for (const HitRect& r : gate.mHitParams->mRectSet.mDefense.getRects())
            rects.push_back({r.centerX, r.centerY, r.width, r.height, r.tag});
        return rects;
    }
    static uint32_t motion(const cGmkWork12& gate) { return gate.mPicture.mSeq->getSequenceId(); }

    QorSApplication* app = nullptr;
    QorSSceneContext::QorContext context;
    std::vector<QorResObjSeq::SPtr> resources;

private:
    void load(uint32_t key, const tools::ObjSeqFileWriter& writer) {
        resources.push_back(held_resources::loadObjSeq(key, writer));
    }

    QorSharedBuffer::SPtr bank;
    const std::vector<std::string> kOpenSky = {"..........", ".........."};
    QorTSharedPointer<TestChipMap> map{new TestChipMap(kOpenSky, {"o"})};
    std::unique_ptr<TestCollisionStage> stage;
};

using GateRects = std::vector<std::array<int64_t, 5>>;
const std::array<int64_t, 5> kTestGateClosedRect{0, 32, 32, 64, 0};
const std::array<int64_t, 5> kTestGateEmptyRect{};
const float kTestGateMoveFrames = tools::kSampleGateMoveFrames;

TEST_F(GmkWork12, KindsSetStateAutomationAndShape) {
    struct Case {
        int32_t a, c;
        int32_t state;
        bool autoOpen, autoClose, lamp;
        int32_t approach;
    };
    for (const Case& k : {Case{0, 1, cGmkWork12::kClosed, false, false, false, 1},
                          Case{1, 0, cGmkWork12::kClosed, true, false, false, 0},
                          Case{2, 3, cGmkWork12::kOpen, false, false, false, 3},
                          Case{3, 0, cGmkWork12::kOpen, false, true, false, 0},
                          Case{5, 1, cGmkWork12::kOpen, false, true, false, 1},
                          Case{4, 0, cGmkWork12::kClosed, true, false, true, 2}}) {
        SCOPED_TRACE(testing::Message() << "kind " << k.a);
        QorTSharedPointer<RecordingGate> gate = makeGate(k.a, 9, k.c);
        EXPECT_EQ(gate->mWorkType, 45);
        EXPECT_EQ(gate->getState(), k.state);
        EXPECT_EQ(gate->testFlag(cGmkWork12::kFlagAutoOpen), k.autoOpen);
        EXPECT_EQ(gate->testFlag(cGmkWork12::kFlagAutoClose), k.autoClose);
        EXPECT_EQ(gate->mLamp != 0, k.lamp);
        EXPECT_EQ(gate->mApproach, k.approach);
        EXPECT_EQ(gate->getShutterId(), 9);
        EXPECT_EQ(gate->mHitParams->mAttackGroup, 2);
        EXPECT_EQ(gate->getCenterPos().y, kGateY + 32.0f);
        EXPECT_EQ(gate->mPicture.mSeq->getDrawPriority(), 7);
        EXPECT_EQ(gate->mPicture.mSeq->getResourceKey(),
                  k.lamp ? tools::kSampleLampGateKey : tools::kSampleGateKey);
        const bool closed = k.state == cGmkWork12::kClosed;
        EXPECT_EQ(isSolid(*gate), closed);
        if (k.lamp)
            EXPECT_TRUE(defenseRects(*gate).empty()) << "the lamp gate has no defence rectangle";
        else
            EXPECT_EQ(defenseRects(*gate), GateRects{closed ? kTestGateClosedRect : kTestGateEmptyRect});
        EXPECT_EQ(motion(*gate), calcNameHash(k.lamp ? "Wait_NoComp" : closed ? "Wait_Close" : "Wait_Open"));
        gate->detach(true);
    }
}

TEST_F(GmkWork12, RequestsMoveTheGateAndIgnoreWhatFitsNot) {
    QorTSharedPointer<RecordingGate> gate = makeGate(0);
    frames(1);
    gate->requestClose({0});
    EXPECT_TRUE(gate->mActionHash == 0) << "closing a closed gate changes nothing";

    // A request switches the action; the movement starts in the gate's next step.
    gate->requestOpen({0});
    frames(1);
    EXPECT_EQ(gate->getState(), cGmkWork12::kOpening);
    EXPECT_FALSE(gate->isStill());
    EXPECT_EQ(motion(*gate), calcNameHash("Open"));
    EXPECT_EQ(gate->sounds, std::vector<uint64_t>{cGmkWork12::kOpenSound});
    frames(2);
    gate->requestOpen({0});
    EXPECT_EQ(gate->sounds.size(), 1u) << "opening again while opening changes nothing";
    EXPECT_TRUE(isSolid(*gate)) << "solid until open";
    frames(int(kTestGateMoveFrames));
    EXPECT_EQ(gate->getState(), cGmkWork12::kOpen);
    EXPECT_TRUE(gate->isStill());
    EXPECT_FALSE(isSolid(*gate));
    EXPECT_EQ(defenseRects(*gate), GateRects{kTestGateEmptyRect});
    EXPECT_EQ(motion(*gate), calcNameHash("Wait_Open"));

    gate->requestClose({0});
    frames(1);
    EXPECT_EQ(gate->getState(), cGmkWork12::kClosing);
    EXPECT_TRUE(isSolid(*gate)) << "solid again as it starts to close";
    EXPECT_EQ(defenseRects(*gate), GateRects{kTestGateClosedRect});
    EXPECT_EQ(gate->sounds.back(), cGmkWork12::kCloseSound);
    frames(2);
    gate->requestOpen({0});
    frames(1);
    EXPECT_EQ(gate->getState(), cGmkWork12::kOpening) << "an open request turns a closing gate";

    // Immediate requests jump to the end state, also during a movement.
    gate->requestClose({1});
    EXPECT_EQ(gate->getState(), cGmkWork12::kClosed);
    EXPECT_EQ(motion(*gate), calcNameHash("Wait_Close"));
    EXPECT_TRUE(isSolid(*gate));
    frames(int(kTestGateMoveFrames) + 2);
    EXPECT_EQ(gate->getState(), cGmkWork12::kClosed);
    gate->requestOpen({1});
    EXPECT_EQ(gate->getState(), cGmkWork12::kOpen);
    EXPECT_FALSE(isSolid(*gate));
    gate->requestOpen({1});
    EXPECT_EQ(gate->getState(), cGmkWork12::kOpen);
}

TEST_F(GmkWork12, ASkipFinishesTheMovementAndFadesItsSound) {
    QorTSharedPointer<RecordingGate> gate = makeGate(0, 3);
    frames(1);
    gate->skipMove();
    EXPECT_EQ(gate->getState(), cGmkWork12::kClosed) << "a still gate ignores skips";

    gate->requestOpen({0});
    frames(1);
    const cWork::PlayerHandle sound = gate->mSound;
    ASSERT_FALSE(sound.isNull());
    cGmkShutterWork::skipAll();
    frames(1);
    EXPECT_EQ(gate->getState(), cGmkWork12::kOpen);
    EXPECT_TRUE(gate->mSound.isNull()) << "released";
    const uint32_t flags = sound->getFlags();
    EXPECT_TRUE(flags & QorSSoundEng::QorPlayer::kStopping);
    EXPECT_TRUE(flags & QorSSoundEng::QorPlayer::kPlaying) << "fading, not cut";
    EXPECT_EQ(cGmkShutterWork::findById(3), gate.get());

    gate->requestClose({0});
    frames(1);
    gate->skipMove();
    frames(1);
    EXPECT_EQ(gate->getState(), cGmkWork12::kClosed);
    EXPECT_TRUE(isSolid(*gate));
}

TEST_F(GmkWork12, AClosedGateOpensForAPlayerComingFromAnAllowedSide) {
    struct Case {
        int32_t approach;
        float from, step;
        bool opens;
    };
    for (const Case& k :
         {Case{0, 150.0f, 2.0f, true}, Case{2, 150.0f, 2.0f, true}, Case{1, 150.0f, 2.0f, false},
          Case{3, 150.0f, 2.0f, false}, Case{1, 250.0f, -2.0f, true}, Case{2, 250.0f, -2.0f, false}}) {
        SCOPED_TRACE(testing::Message() << "approach " << k.approach << " from " << k.from);
        QorTSharedPointer<RecordingGate> gate = makeGate(1, 7, k.approach);
        cActWork::SPtr player = makePlayer(k.from);
        // Up to 4 short of the centre.
        walk(*player, k.from, k.step > 0 ? kGateX - 4.0f : kGateX + 4.0f, k.step);
        EXPECT_EQ(gate->getState() != cGmkWork12::kClosed, k.opens);
        player->detach(true);
        gate->detach(true);
    }
    // Exactly at the centre, inside the box: nothing.
    QorTSharedPointer<RecordingGate> gate = makeGate(1);
    cActWork::SPtr player = makePlayer(kGateX);
    frames(10);
    EXPECT_EQ(gate->getState(), cGmkWork12::kClosed);
    // Just outside the box edge, nothing; one unit further in, it opens.
    place(player.get(), kGateX - 29.0f, kGateY);
    frames(2);
    EXPECT_EQ(gate->getState(), cGmkWork12::kClosed);
    place(player.get(), kGateX - 28.0f, kGateY);
    frames(1);
    EXPECT_EQ(gate->getState(), cGmkWork12::kOpening);
    frames(int(kTestGateMoveFrames) + 2);
    EXPECT_EQ(gate->getState(), cGmkWork12::kOpen);
}

TEST_F(GmkWork12, AnOpenGateClosesBehindAPlayerWhoPassedThrough) {
    {
        SCOPED_TRACE("in and back out the same side");
        QorTSharedPointer<RecordingGate> gate = makeGate(3);
        cActWork::SPtr player = makePlayer(150.0f);
        walk(*player, 150.0f, 210.0f, 2.0f);
        walk(*player, 210.0f, 100.0f, -2.0f);
        EXPECT_EQ(gate->getState(), cGmkWork12::kOpen);
        EXPECT_FALSE(gate->checkFlag());
        player->detach(true);
        gate->detach(true);
    }
    struct Case {
        int32_t approach;
        float from, step;
        bool closes;
    };
    for (const Case& k :
         {Case{0, 150.0f, 2.0f, true}, Case{2, 150.0f, 2.0f, true}, Case{1, 150.0f, 2.0f, false},
          Case{0, 250.0f, -2.0f, true}, Case{1, 250.0f, -2.0f, true}, Case{3, 250.0f, -2.0f, false}}) {
        SCOPED_TRACE(testing::Message() << "approach " << k.approach << " from " << k.from);
        QorTSharedPointer<RecordingGate> gate = makeGate(3, 7, k.approach);
        cActWork::SPtr player = makePlayer(k.from);
        // Through, and out of the box: at 30 past the centre, not yet 20 past it outside... it is.
        const float beyond = k.step > 0 ? kGateX + 30.0f : kGateX - 30.0f;
        walk(*player, k.from, beyond, k.step);
        frames(1);
        EXPECT_EQ(gate->getState() == cGmkWork12::kClosing, k.closes);
        EXPECT_EQ(gate->checkFlag(), k.closes);
        EXPECT_FALSE(gate->testFlag(cGmkWork12::kFlagPlayerInside));
        player->detach(true);
        gate->detach(true);
    }
}

TEST_F(GmkWork12, SetIdleStartsAndStopsTheAutomaticClose) {
    QorTSharedPointer<RecordingGate> gate = makeGate(2);
    gate->setIdle(true);
    EXPECT_TRUE(gate->testFlag(cGmkWork12::kFlagAutoClose));
    EXPECT_EQ(gate->mActionHash, calcNameHash("co_Idie"));
    gate->setIdle(false);
    EXPECT_EQ(gate->mActionHash, 0u);
    cActWork::SPtr player = makePlayer(150.0f);
    walk(*player, 150.0f, 240.0f, 2.0f);
    EXPECT_EQ(gate->getState(), cGmkWork12::kOpen) << "off: it stays open";

    gate->setIdle(true);
    walk(*player, 240.0f, 150.0f, -2.0f);
    EXPECT_EQ(gate->getState(), cGmkWork12::kClosing) << "on: it closes behind";
}

TEST_F(GmkWork12, TheRecordKeepsStateAndBrokenLookAcrossRecreation) {
    QorTSharedPointer<RecordingGate> gate = makeGate(0);
    const QorTSharedPointer<cSetLayerControlData> record = gate->createSetLayerControlData();
    EXPECT_EQ(record->mFlag, 1) << "it always reappears";
    EXPECT_FALSE(gate->isVitalEmpty());
    gate->storeSetLayerControlData(*record);
    EXPECT_EQ(record->mSlots[0], 2u);
    EXPECT_EQ(record->mSlots[1], 0u);
    gate->requestOpen({0});
    gate->storeSetLayerControlData(*record);
    EXPECT_EQ(record->mSlots[0], 2u) << "moving: unchanged";
    gate->requestOpen({1});
    gate->mBroken = 1;
    gate->storeSetLayerControlData(*record);
    EXPECT_EQ(record->mSlots[0], 1u);
    EXPECT_EQ(record->mSlots[1], 1u);
    gate->detach(true);

    // Made again, closed by its kind, linked to the record after construction.
    QorTSharedPointer<RecordingGate> again = makeGate(0);
    again->mSetLayerControlData = record.get();
    EXPECT_EQ(again->getState(), cGmkWork12::kClosed);
    frames(1);
    EXPECT_EQ(again->getState(), cGmkWork12::kOpen);
    EXPECT_FALSE(isSolid(*again));
    EXPECT_EQ(motion(*again), calcNameHash("Wait_Open_Damage"));

    // Without a record (booted by an event) it keeps its kind's state.
    QorTSharedPointer<RecordingGate> booted = makeGate(2);
    frames(3);
    EXPECT_EQ(booted->getState(), cGmkWork12::kOpen);
    record->mSlots[0] = 2;
    record->mSlots[1] = 0;
    booted->mSetLayerControlData = record.get();
    frames(1);
    EXPECT_EQ(booted->getState(), cGmkWork12::kClosed) << "once linked, the record applies";
}

// A block in which an attack of the kind and flags meets the gate.
struct GateHit {
    GateHit(cHitWork& gate, int32_t attackKind, uint32_t attackFlags, float hitAngle = 0.0f,
            bool angle = false)
        : attacker(new cHitParams(nullptr, nullptr, 0, 0, 0)),
          block(cHitAttackJudgeParams(attacker.get(), &rect, {0, 0, 8, 8}, 0, 2,
                                      Hit::AttackBaseParams(0, attackKind, attackFlags, 0, 0), 1.0f,
                                      cHitPow()),
                cHitDefenseJudgeParams(gate.mHitParams.get(), &rect, {100, 0, 8, 8}, 0, 2,
                                       Hit::DefenseBaseParams(5, 0, 0), 1.0f, 0)) {
        if (angle) block.mAttack.setHitAngle(hitAngle);
    }
    HitRect rect{0, 0, 1, 1, 0};
    cHitParams::SPtr attacker;
    cHitJudgeBlock block;
};

TEST_F(GmkWork12, OnlyMarkedAttacksOfAllowedKindsAreAccepted) {
    QorTSharedPointer<RecordingGate> gate = makeGate(0);
    struct Case {
        int32_t kind;
        uint32_t flags;
        bool accepted;
    };
    for (const Case& k : {Case{2, 0x20, true}, Case{27, 0x8000, true}, Case{3, 0x8020, true},
                          Case{2, 0x10, false}, Case{2, 0, false}, Case{0, 0x20, false},
                          Case{1, 0x8000, false}, Case{6, 0x20, false}, Case{7, 0x8000, false}}) {
        SCOPED_TRACE(testing::Message() << "kind " << k.kind << " flags " << k.flags);
        GateHit hit(*gate, k.kind, k.flags);
        EXPECT_EQ(gate->judgeDefense(hit.block), k.accepted);
    }
}

TEST_F(GmkWork12, DamagingHitsBreakItOnceAndThrowDebrisAtMostEvery15Frames) {
    QorTSharedPointer<RecordingGate> gate = makeGate(0);
    frames(3);
    const auto hit = [&](float angle) {
        gate->mReaction->mKind = 0;
        gate->mHitParams->mHitState.mDefenseResult.mCommon.mFlags = 1;
        GateHit block(*gate, 2, 0x20, angle, true);
        cHitResult::Params entry(block.block, 1.0f);
        gate->onDefenseResultDamage(entry);
    };
    // Not a defeat reaction, or no damage bit: nothing.
    gate->mReaction->mKind = 3;
    gate->mHitParams->mHitState.mDefenseResult.mCommon.mFlags = 1;
    {
        GateHit block(*gate, 2, 0x20);
        cHitResult::Params entry(block.block, 1.0f);
        gate->onDefenseResultDamage(entry);
    }
    EXPECT_EQ(gate->mBroken, 0);
    EXPECT_TRUE(gate->pieces.empty());

    const float playedBefore = gate->mPicture.mSeq->getPlayer()->mTime;
    hit(0.0f);
    EXPECT_EQ(gate->mBroken, 1);
    EXPECT_EQ(motion(*gate), calcNameHash("Wait_Close_Damage"));
    EXPECT_EQ(gate->mPicture.mSeq->getPlayer()->mTime, playedBefore) << "at the same play time";
    EXPECT_EQ(gate->sounds, std::vector<uint64_t>{cGmkWork12::kBreakSound});
    ASSERT_EQ(gate->pieces.size(), 3u);
    // Cosine > 0: pieces 1 to 3, left of the centre, thrown up and to the left.
    const float expected[3][2] = {{-8.0f, -30.0f}, {0.0f, -45.0f}, {8.0f, -60.0f}};
    std::vector<uint32_t> motions;
    for (size_t i = 0; i < 3; ++i) {
        const cEffWork02::PieceParams& piece = gate->pieces[i];
        const float theta = expected[i][1] * 3.14159265f / 180.0f;
        EXPECT_EQ(piece.position.x, kGateX - 12.0f);
        EXPECT_EQ(piece.position.y, kGateY + 32.0f + expected[i][0]);
        EXPECT_NEAR(piece.velocityBase.x, 2.5f * std::sin(theta), 1e-5f);
        EXPECT_NEAR(piece.velocityBase.y, 2.5f * std::cos(theta), 1e-5f);
        EXPECT_NEAR(piece.velocityRange.x, 2.0f * std::sin(theta), 1e-5f);
        EXPECT_EQ(piece.resource, tools::kSampleGateKey);
        EXPECT_GE(piece.delayMin, 12.0f);
        EXPECT_LE(piece.delayMin, 16.0f);
        EXPECT_EQ(piece.drawPriority, 160);
        motions.push_back(piece.sequence);
    }
    EXPECT_NEAR(gate->pieces[0].velocityBase.x, -1.25f, 1e-5f);
    EXPECT_NEAR(gate->pieces[0].velocityBase.y, 2.165f, 1e-3f);
    std::sort(motions.begin(), motions.end());
    std::vector<uint32_t> names = {calcNameHash("Debri_01"), calcNameHash("Debri_02"),
                                   calcNameHash("Debri_03")};
    std::sort(names.begin(), names.end());
    EXPECT_EQ(motions, names) << "each debris motion once";

    // Within 15 frames: no debris, and the breaking sound never again.
    frames(5);
    hit(3.14159265f);
    EXPECT_EQ(gate->pieces.size(), 3u);
    frames(11);
    hit(3.14159265f);
    EXPECT_EQ(gate->pieces.size(), 6u) << "ready again after 15 frames";
    EXPECT_EQ(gate->pieces[3].position.x, kGateX + 12.0f) << "cosine < 0: pieces 4 to 6";
    EXPECT_GT(gate->pieces[3].velocityBase.x, 0.0f);
    EXPECT_EQ(gate->sounds.size(), 1u);

    // Broken, its movements take the damaged motions.
    gate->requestOpen({0});
    frames(1);
    EXPECT_EQ(motion(*gate), calcNameHash("Open_Damage"));
}

TEST_F(GmkWork12, TheLampGateOpensOnlyWhenCompleteAndNeverClosesByMovement) {
    QorTSharedPointer<RecordingGate> lamp = makeGate(4);
    cActWork::SPtr player = makePlayer(150.0f);
    walk(*player, 150.0f, 196.0f, 2.0f);
    EXPECT_EQ(lamp->getState(), cGmkWork12::kClosed) << "incomplete: it ignores the player";
    player->detach(true);
    lamp->detach(true);

    QorTSharedPointer<RecordingGate> complete(new RecordingGate(4, 7, 0, 0, 0));
    complete->mLampComplete = 1;
    place(complete.get(), kGateX, kGateY);
    app->addTask(complete.get());
    player = makePlayer(150.0f);
    int opening = 0;
    for (float x = 150.0f; complete->getState() == cGmkWork12::kClosed && x < 196.0f; x += 2.0f) {
        place(player.get(), x, kGateY);
        frames(1);
    }
    while (complete->getState() == cGmkWork12::kOpening && opening < 200) {
        ++opening;
        frames(1);
    }
    EXPECT_EQ(opening, 90) << "a lamp opening takes 90 frames";
    EXPECT_EQ(complete->getState(), cGmkWork12::kOpen);
    EXPECT_TRUE(defenseRects(*complete).empty());

    complete->requestClose({0});
    frames(kTestGateMoveFrames + 2);
    EXPECT_EQ(complete->getState(), cGmkWork12::kOpen) << "no closing movement";
    complete->requestClose({1});
    EXPECT_EQ(complete->getState(), cGmkWork12::kClosed);
    EXPECT_EQ(motion(*complete), calcNameHash("Wait_Comp"));
}

} // namespace
