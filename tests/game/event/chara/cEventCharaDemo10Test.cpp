#include "game/event/chara/cEventCharaDemo10.h"

#include "engine/objseq/QorObjSeq.h"
#include "game/event/chara/cEventCharaDemo10Actors.h"
#include "game/frame/cSceneManager.h"
#include "game/work/cWorkSetKinds.h"
#include "game/work/effect/cEffWork02.h"
#include "tests/game/event/chara/EventCharaFixture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// What a scatter asked for, with its kinds copied.
struct Demo10Scatter {
    cEffWork02::ScatterParams params;
    std::vector<cEffWork02::PieceKind> kinds;
    int frame;
};
std::vector<Demo10Scatter> sDemo10Scatters;

QorResObjSeq::SPtr demo10Load(uint32_t key, const tools::ObjSeqFileWriter& writer) {
    QorResObjSeq::SPtr resource(new QorResObjSeq(key));
    const std::string data = writer.sequence.sequenceData();
    const std::string geometry = writer.sequence.geometryData();
    EXPECT_EQ(resource->setSequenceData(reinterpret_cast<const uint8_t*>(data.data()), uint32_t(data.size())),
              nullptr);
    EXPECT_EQ(
        resource->setGeometry(reinterpret_cast<const uint8_t*>(geometry.data()), uint32_t(geometry.size())),
        nullptr);
    return resource;
}

struct Demo10 : EventCharaFixture {
    void SetUp() override {
        EventCharaFixture::SetUp();
        device = demo10Load(tools::kSampleDemo10DeviceKey, tools::makeSampleDemo10DeviceWriter());
        actors = demo10Load(tools::kSampleDemo10ActorsKey, tools::makeSampleDemo10ActorsWriter());
        for (int32_t root : {8, 18}) app->addTask(context.getTaskRoot(root));
        manager = new cSceneManager(application.get(), nullptr, nullptr);
        manager->createMask();
        scene->mSceneManager = manager.get();
        app->addTask(manager.get());
        sDemo10Scatters.clear();
        cEffWork02::sScatterObserver = [](const cEffWork02::ScatterParams& params) {
            sDemo10Scatters.push_back(
                {params, {params.kinds, params.kinds + params.kindCount}, TestEventChara::sFrame});
        };
    }
    void TearDown() override {
        cEffWork02::sScatterObserver = nullptr;
        chara.reset();
        for (int32_t root : {8, 18}) {
            context.getTaskRoot(root)->removeAllChildren();
            context.getTaskRoot(root)->detach(false);
        }
        scene->mSceneManager = nullptr;
        manager->removeAllChildren();
        manager->detach(false);
        manager.reset();
        device.reset();
        actors.reset();
        EventCharaFixture::TearDown();
    }
    // As the kind row makes it, on layer 2 as BOOT_WORK puts it.
    void boot(int32_t mode) {
        const QorSSetEng::QorKind* row = findWorkSetKind(0x6004E);
        ASSERT_NE(row, nullptr);
        const math::Vector3 point{kStartX, kStartY, 0.0f};
        chara = QorDTI::castTo<cEventCharaDemo10>(
            static_cast<QorObjectBase*>(row->create(&point, 0, mode, 0, 0, 0, 0)));
        ASSERT_FALSE(chara.isNull());
        QorWorkBase::setLayer(chara.get(), 2);
    }
    void act(uint32_t id, bool skipped = false) {
        cWork::EventActionParams params;
        params.actionId = id;
        params.flag = skipped ? 1 : 0;
        chara->requestEventAction(params);
    }
    // Frames until busy drops (at most the limit).
    int framesWhileBusy(int limit = 1000) {
        int count = 0;
        while (chara->isEventActionBusy() && count < limit) {
            frames(1);
            ++count;
        }
        return count;
    }
    cEventCharaDemo10_Null* null() const { return chara->mNull.get(); }
    cEventCharaDemo10_Fade* fade() const { return chara->mFade.get(); }
    static uint32_t shown(const cObjSeq& seq) { return seq.mSeq ? seq.mSeq->getSequenceId() : 0; }
    std::vector<cEventCharaDemo10_Particle*> particles() {
        std::vector<cEventCharaDemo10_Particle*> out;
        for (const auto& child : context.getTaskRoot(2)->getChildList())
            if (auto* particle = QorDTI::castTo<cEventCharaDemo10_Particle>(child.get()))
                if (!particle->mEnd) out.push_back(particle);
        return out;
    }
    // Runs the normal flow up to the end of its step for the id.
    void runNormalTo(uint32_t last) {
        for (const uint32_t id : {cEventCharaDemo10::kActFirstFadeIn, cEventCharaDemo10::kActBreakDevice,
                                  cEventCharaDemo10::kActNullIn, cEventCharaDemo10::kActNullWriteStrage,
                                  cEventCharaDemo10::kActEndFadeOut}) {
            act(id);
            frames(1);
            framesWhileBusy();
            // The break goes on for 2 + 120 frames after it lets the event go.
            if (id == cEventCharaDemo10::kActBreakDevice) frames(122);
            if (id == last) return;
        }
    }

    QorTSharedPointer<cEventCharaDemo10> chara;
    QorTSharedPointer<cSceneManager> manager;
    QorResObjSeq::SPtr device;
    QorResObjSeq::SPtr actors;
};

TEST_F(Demo10, EachModeBuildsItsPicturesAndFlow) {
    struct Case {
        int32_t mode;
        const char* sequence;
        bool pictures;
    };
    for (const Case& c : {Case{0, "Telepo_Wait", true}, Case{1, "Telepo_Null_Hard", false},
                          Case{2, "Telepo_Null_Hard", false}, Case{7, "Telepo_Null_Hard", false}}) {
        SCOPED_TRACE(c.mode);
        boot(c.mode);
        EXPECT_EQ(shown(chara->mDemoSeq), calcNameHash(c.sequence));
        EXPECT_EQ(chara->mDemoSeq.mSeq->getDrawPriority(), 40);
        EXPECT_EQ(chara->mPixSeq.mSeq != nullptr, c.pictures);
        EXPECT_EQ(chara->mPixGatherSeq.mSeq != nullptr, c.pictures);
        EXPECT_EQ(chara->mIsNormalDemoActive, c.pictures);
        EXPECT_EQ(chara->isNormalFlow(), c.mode == 0 || c.mode == 2);
        ASSERT_EQ(fade() != nullptr, c.pictures);
        if (c.pictures) {
            EXPECT_EQ(fade()->getParent(), context.getTaskRoot(18));
            EXPECT_EQ(fade()->mVisible, 1);
            EXPECT_EQ(fade()->mPicture->mModColor.a, 1.0f);
            EXPECT_EQ(fade()->mPicture->getDrawPriority(), 223);
            EXPECT_EQ(chara->mPixSeq.mSeq->getDrawPriority(), 168);
        }
        frames(1);
        ASSERT_NE(null(), nullptr);
        EXPECT_EQ(null()->getPos().x, kStartX - 240.0f);
        EXPECT_EQ(null()->mCreateArg0, c.mode);
        EXPECT_EQ(null()->mSeq.mSeq->mVisible, 0);
        chara->end();
        null()->end();
        frames(1);
        chara.reset();
        for (int32_t root : {2, 18}) context.getTaskRoot(root)->removeAllChildren();
    }
    EXPECT_EQ(cEventCharaDemo10::sMyDTI.getParent(), &cEventCharaBase::sMyDTI);
    EXPECT_EQ(QorDTI::findByName("cEventCharaDemo10_Null")->getParent(), &cActWork::sMyDTI);
    EXPECT_EQ(QorDTI::findByName("cEventCharaDemo10_Fade")->getParent(), &cHudWork::sMyDTI);
    EXPECT_EQ(QorDTI::findByName("cEventCharaDemo10_Particle")->getParent(), &cEffWork::sMyDTI);
}

TEST_F(Demo10, TheFactoryTakesTheSecondToFifthValuesAndPutsItOnLayerTwo) {
    const math::Vector3 point{kStartX, kStartY, 3.0f};
    chara = QorDTI::castTo<cEventCharaDemo10>(
        static_cast<QorObjectBase*>(cEventCharaDemo10::create(&point, 9, 1, 0, 0, 0, 77)));
    ASSERT_FALSE(chara.isNull());
    EXPECT_EQ(chara->mMode, 1);
    EXPECT_EQ(chara->getPos().z, 3.0f);
    EXPECT_EQ(chara->getParent(), context.getTaskRoot(2));
    EXPECT_EQ(chara->mRootIndex, 2);
}

TEST_F(Demo10, RequestsOfASkippedEventAreIgnoredAndAnEarlyIdIsActedOnAtOnce) {
    boot(0);
    act(cEventCharaDemo10::kActFirstFadeIn, true);
    EXPECT_EQ(chara->mActionId, 0u);
    EXPECT_FALSE(chara->isEventActionBusy());
    act(cEventCharaDemo10::kActFirstFadeIn);
    EXPECT_TRUE(chara->isEventActionBusy());
    frames(1);
    EXPECT_TRUE(fade()->mIsFading);
    EXPECT_LT(fade()->mPicture->mModColor.a, 1.0f + 1e-6f);
    // The base's own requests are not handled.
    act(calcNameHash("warp"));
    EXPECT_EQ(chara->mActionId, calcNameHash("warp"));
}

TEST_F(Demo10, FadeGoesFromOneToZeroInThirtyFramesAndThenHides) {
    boot(0);
    act(cEventCharaDemo10::kActFirstFadeIn);
    int fading = 0;
    frames(1);
    while (fade()->mIsFading) {
        ++fading;
        frames(1);
    }
    EXPECT_NEAR(fading, 31, 1);
    EXPECT_EQ(fade()->mPicture->mModColor.a, 0.0f);
    EXPECT_EQ(fade()->mPicture->mVisible, 0);
    // The step sees the fade's end in the next frame.
    frames(1);
    EXPECT_FALSE(chara->isEventActionBusy());
    // Nearly transparent: a new fade only clears the flag.
    fade()->mPicture->mModColor.a = 0.1f;
    fade()->startFade();
    EXPECT_TRUE(fade()->mIsFading);
    frames(1);
    EXPECT_FALSE(fade()->mIsFading);
    EXPECT_EQ(fade()->mPicture->mModColor.a, 0.1f);
}

TEST_F(Demo10, BreakDeviceExplodesSixteenTimesAndWhitensOnce) {
    boot(0);
    runNormalTo(cEventCharaDemo10::kActFirstFadeIn);
    sDemo10Scatters.clear();
    act(cEventCharaDemo10::kActBreakDevice);
    const int start = TestEventChara::sFrame + 1;
    frames(1);
    EXPECT_EQ(chara->mDemoSeq.mSeq->mAddColor.r, 1.0f);
    int whiteAt = -1;
    int busyFrames = 1;
    while (chara->isEventActionBusy() && busyFrames < 1000) {
        frames(1);
        ++busyFrames;
        if (whiteAt < 0 && manager->getFadeKind() == cSceneManager::kWhite) whiteAt = TestEventChara::sFrame;
    }
    // 3 + 5 frames, 150 loop steps, 60 frames; it drops in the frame after those.
    EXPECT_EQ(busyFrames, 3 + 5 + 150 + 60 + 1);
    EXPECT_EQ(shown(chara->mDemoSeq), calcNameHash("Telepo_Break"));
    EXPECT_EQ(shown(chara->mPixSeq), calcNameHash("Pix"));
    ASSERT_EQ(sDemo10Scatters.size(), 2u + 16u * 4u);
    const int loopStart = start + 8;
    for (size_t i = 0; i < 16; ++i)
        EXPECT_EQ(sDemo10Scatters[2 + 4 * i].frame - loopStart, 9 * int(i + 1)) << i;
    EXPECT_EQ(whiteAt - loopStart, 120);
    // The white fade-in 2 frames after busy drops.
    frames(2);
    EXPECT_TRUE(manager->isFading());
    EXPECT_EQ(manager->getFadeKind(), cSceneManager::kNotFaded);
}

TEST_F(Demo10, DebrisScattersFromTheDeviceNodes) {
    boot(1);
    frames(1);
    const math::Vector3 a = [&] {
        math::Vector3 p;
        chara->mDemoSeq.getNodeWorldPos(calcNameHash("Debri_A"), &p);
        return p;
    }();
    EXPECT_NE(a.x, 0.0f);
    chara->scatterDebris(true);
    ASSERT_EQ(sDemo10Scatters.size(), 2u);
    struct Heavy {
        uint32_t count;
        float box;
        const char* first;
    };
    const Heavy heavy[2] = {{6, 64.0f, "Debri_A_01"}, {4, 48.0f, "Debri_B_01"}};
    for (size_t i = 0; i < 2; ++i) {
        const Demo10Scatter& s = sDemo10Scatters[i];
        EXPECT_EQ(s.params.resource, 0xF1697066u);
        EXPECT_EQ(s.params.speedMin, 4.6f);
        EXPECT_EQ(s.params.speedRange, 2.0f);
        EXPECT_FLOAT_EQ(s.params.direction, 3.1415927f);
        EXPECT_EQ(s.params.life, 180.0f);
        EXPECT_EQ(s.params.bounceCount, 4);
        EXPECT_EQ(s.params.layer, 9);
        ASSERT_EQ(s.kinds.size(), 4u);
        EXPECT_EQ(s.kinds[0].sequence, calcNameHash(heavy[i].first));
        EXPECT_EQ(s.kinds[3].sequence, calcNameHash(i == 0 ? "Debri_A_04" : "Debri_B_04"));
        EXPECT_EQ(s.kinds[2].count, heavy[i].count);
        EXPECT_EQ(s.kinds[2].extraCount, 8u);
        EXPECT_EQ(s.kinds[1].wobbleX, heavy[i].box);
        EXPECT_EQ(s.kinds[1].flags, 0x1E7u);
        EXPECT_EQ(s.kinds[1].radius, 4.0f);
        EXPECT_EQ(s.kinds[1].body.offsetY, -4);
        EXPECT_EQ(s.kinds[1].body.height, 12);
    }
    EXPECT_EQ(sDemo10Scatters[0].params.origin.x, a.x);
    EXPECT_EQ(sDemo10Scatters[0].params.origin.y, a.y);
    EXPECT_NE(sDemo10Scatters[1].params.origin.y, a.y);

    sDemo10Scatters.clear();
    chara->scatterDebris(false);
    ASSERT_EQ(sDemo10Scatters.size(), 4u);
    const float boxes[4][2] = {{64, 64}, {48, 48}, {64, 64}, {128, 64}};
    for (size_t i = 0; i < 4; ++i) {
        const Demo10Scatter& s = sDemo10Scatters[i];
        EXPECT_EQ(s.params.speedMin, 2.0f);
        EXPECT_FLOAT_EQ(s.params.direction, 1.5707964f);
        EXPECT_EQ(s.params.life, 50.0f);
        EXPECT_EQ(s.kinds[0].count, 0u);
        EXPECT_EQ(s.kinds[0].extraCount, 1u);
        EXPECT_EQ(s.kinds[0].wobbleX, boxes[i][0]);
        EXPECT_EQ(s.kinds[0].wobbleY, boxes[i][1]);
    }
    // A picture without the nodes throws from (0, 0, 0).
    sDemo10Scatters.clear();
    chara->mDemoSeq.mSeq->playSequence(calcNameHash("Debri_A_01"), chara->mDemoSeq.mName);
    frames(1);
    chara->scatterDebris(false);
    ASSERT_EQ(sDemo10Scatters.size(), 4u);
    for (const Demo10Scatter& s : sDemo10Scatters) {
        EXPECT_EQ(s.params.origin.x, 0.0f);
        EXPECT_EQ(s.params.origin.y, 0.0f);
        EXPECT_EQ(s.params.origin.z, 0.0f);
    }
}

TEST_F(Demo10, NullRunsInFromTheLeftAndTheStepWaitsForIt) {
    boot(0);
    runNormalTo(cEventCharaDemo10::kActBreakDevice);
    act(cEventCharaDemo10::kActNullIn);
    frames(1);
    EXPECT_EQ(null()->mSeq.mSeq->mVisible, 1);
    EXPECT_EQ(shown(null()->mSeq), calcNameHash("ヌル_走り"));
    int running = 1;
    while (shown(null()->mSeq) == calcNameHash("ヌル_走り") && running < 500) {
        frames(1);
        ++running;
    }
    EXPECT_NEAR(running, 120, 1);
    EXPECT_EQ(null()->getPos().x, kStartX);
    EXPECT_EQ(shown(null()->mSeq), calcNameHash("ヌル_停止"));
    EXPECT_TRUE(chara->isEventActionBusy());
    const int stopping = framesWhileBusy();
    EXPECT_NEAR(stopping, int(tools::kSampleDemo10StopFrames), 1);
    EXPECT_TRUE(null()->hasArrived());
    EXPECT_EQ(shown(null()->mSeq), calcNameHash("ヌル_待機"));
}

// Records the frames of its footsteps.
struct Demo10StepNull : cEventCharaDemo10_Null {
    Demo10StepNull() : cEventCharaDemo10_Null(0, 0, 0, 0) {}
    void playSePos(PlayerHandle&, uint64_t cue, float, int32_t, bool) override {
        if (cue == kFootstepCue) steps.push_back(TestEventChara::sFrame);
    }
    std::vector<int> steps;
};

TEST_F(Demo10, NullFootstepsAtOnceAfterFifteenFramesAndThenEveryTwentyNine) {
    QorTSharedPointer<Demo10StepNull> null(new Demo10StepNull());
    place(null.get(), 0.0f, 0.0f);
    QorWorkBase::setLayer(null.get(), 2);
    null->startMoveX(240.0f);
    frames(1);
    const int start = TestEventChara::sFrame;
    while (!null->hasArrived() && TestEventChara::sFrame < 400) frames(1);
    ASSERT_GE(null->steps.size(), 4u);
    EXPECT_EQ(null->steps[0], start);
    EXPECT_EQ(null->steps[1] - start, 15);
    EXPECT_EQ(null->steps[2] - null->steps[1], 29);
    EXPECT_EQ(null->steps[3] - null->steps[2], 29);
    EXPECT_EQ(null->getPos().x, 240.0f);
    // Already at the target: it stops at once.
    null->startMoveX(100.0f);
    frames(1);
    EXPECT_EQ(null->getPos().x, 100.0f);
    EXPECT_EQ(shown(null->mSeq), calcNameHash("ヌル_停止"));
}

TEST_F(Demo10, NormalFlowEndsTheNullFadesInAndTurnsBlackAtBattleEnd) {
    boot(0);
    runNormalTo(cEventCharaDemo10::kActNullIn);
    act(cEventCharaDemo10::kActNullWriteStrage);
    frames(1);
    EXPECT_EQ(shown(null()->mSeq), calcNameHash("ヌル_祈り"));
    const int busy = 1 + framesWhileBusy();
    EXPECT_EQ(busy, 46 + 180 + 22 + 1);
    EXPECT_EQ(shown(chara->mPixGatherSeq), calcNameHash("Pix集合"));
    EXPECT_EQ(chara->mPixGatherSeq.mSeq->mVisible, 0);
    EXPECT_EQ(shown(chara->mDemoSeq), calcNameHash("Telepo_Null"));
    frames(2);
    EXPECT_EQ(null(), nullptr);

    act(cEventCharaDemo10::kActEndFadeOut);
    frames(31);
    EXPECT_TRUE(manager->isFading());
    EXPECT_TRUE(chara->isEventActionBusy());
    EXPECT_EQ(framesWhileBusy(), 30);
    EXPECT_FALSE(chara->mIsNormalDemoActive);
    fade()->mVisible = 0;
    frames(3);
    EXPECT_EQ(fade()->mVisible, 0);
    act(cEventCharaDemo10::kActBattleEnd);
    frames(1);
    EXPECT_EQ(fade()->mVisible, 1);
    EXPECT_EQ(fade()->mPicture->mModColor.a, 1.0f);
    EXPECT_EQ(fade()->mPicture->mModColor.r, 1.0f);
}

TEST_F(Demo10, ModeTwoRunsTheNormalFlowWithoutTheStoragePictures) {
    boot(2);
    runNormalTo(cEventCharaDemo10::kActEndFadeOut);
    EXPECT_FALSE(chara->isEventActionBusy());
    EXPECT_EQ(shown(chara->mDemoSeq), calcNameHash("Telepo_Null"));
    EXPECT_EQ(chara->mIsNormalDemoActive, false);
}

TEST_F(Demo10, HardFlowShinesChargesParticlesAndFlashesWhite) {
    cActWork::SPtr player = makePlayer(kStartX + 300.0f, kStartY);
    boot(1);
    act(cEventCharaDemo10::kActShineNull);
    frames(1);
    EXPECT_EQ(null()->getPos().x, kStartX);
    EXPECT_EQ(null()->mSeq.mSeq->mVisible, 0);
    EXPECT_EQ(framesWhileBusy(), 60);
    EXPECT_EQ(chara->mActionHash == 0, false);

    act(cEventCharaDemo10::kActPixChargeAce);
    // 20 frames, then a pair each time the counter from 0 reaches 6.
    frames(26);
    EXPECT_TRUE(particles().empty());
    frames(1);
    std::vector<cEventCharaDemo10_Particle*> pair = particles();
    ASSERT_EQ(pair.size(), 2u);
    EXPECT_TRUE(pair[0]->mIsMirrored);
    EXPECT_FALSE(pair[1]->mIsMirrored);
    EXPECT_EQ(pair[0]->mTarget.x, kStartX + 330.0f);
    EXPECT_EQ(pair[0]->mTarget.y, kStartY + 30.0f);
    frames(5);
    EXPECT_EQ(particles().size(), 2u);
    frames(1);
    EXPECT_EQ(particles().size(), 4u);
    // Busy drops without the finish id once the loop has counted past 180:
    // loop step 181, the 202nd frame of the step; 33 have run.
    EXPECT_EQ(framesWhileBusy(), 20 + 181 + 1 - 33);
    frames(20);
    act(cEventCharaDemo10::kActPixChargeFinish);
    int finishing = 0;
    while (!null()->mIsShineEnd && finishing < 200) {
        frames(1);
        ++finishing;
    }
    EXPECT_GT(finishing, 40);
    EXPECT_LT(finishing, 44);
    EXPECT_EQ(shown(chara->mDemoSeq), calcNameHash("Telepo_Break"));

    act(cEventCharaDemo10::kActWhiteFlash);
    frames(1);
    EXPECT_FALSE(chara->isEventActionBusy());
    EXPECT_TRUE(chara->mIsHardFadeShown);
    ASSERT_NE(fade(), nullptr);
    EXPECT_EQ(fade()->mPicture->mModColor.r, 0.0f);
    EXPECT_EQ(fade()->mPicture->mModColor.a, 1.0f);
    EXPECT_EQ(fade()->mPicture->mAddColor.r, 1.0f);
    EXPECT_EQ(fade()->mPicture->mAddColor.a, 0.0f);
    player.reset();
}

TEST_F(Demo10, ParticlesWaveOppositeAndEndHalfFaded) {
    const math::Vector3 from{100.0f, 50.0f, 0.0f};
    const math::Vector3 to{300.0f, 50.0f, 0.0f};
    auto mirrored = cEventCharaDemo10_Particle::create(from, to, true);
    auto plain = cEventCharaDemo10_Particle::create(from, to, false);
    EXPECT_EQ(shown(plain->mSeq), calcNameHash("パーティクル01_ループ"));
    EXPECT_EQ(plain->mActionHash, calcNameHash("coMoveToAce"));
    frames(10);
    const float up = plain->getPos().y - from.y;
    const float down = mirrored->getPos().y - from.y;
    EXPECT_GT(std::fabs(up), 1.0f);
    EXPECT_LT(up * down, 0.0f);
    int flying = 10;
    while (!plain->mEnd && flying < 200) {
        frames(1);
        ++flying;
    }
    EXPECT_GE(flying, 50);
    EXPECT_LE(flying, 73);
    // Whole frames of a fractional duration: at most one frame's step past the target.
    EXPECT_NEAR(plain->getPos().x, to.x, 200.0f / 50.0f);
    EXPECT_NEAR(plain->mSeq.mSeq->mModColor.a, 0.6f, 0.05f);
}

TEST_F(Demo10, SkipJumpsToTheEndStateOfItsFlow) {
    // Normal, before the battle end: everything hidden, the fade-in still awaited.
    boot(0);
    runNormalTo(cEventCharaDemo10::kActBreakDevice);
    act(cEventCharaDemo10::kActNullIn);
    frames(10);
    manager->startFadeOut(0.0f);
    frames(2);
    ASSERT_TRUE(manager->isFadedOut());
    chara->skipEventAction();
    frames(1);
    EXPECT_EQ(chara->mActionHash, calcNameHash("coWhenDemoSkip"));
    EXPECT_FALSE(chara->isEventActionBusy());
    EXPECT_EQ(null()->mVisible, 0);
    EXPECT_EQ(fade()->mVisible, 0);
    EXPECT_EQ(shown(chara->mDemoSeq), calcNameHash("Telepo_Null"));
    EXPECT_EQ(chara->mPixSeq.mSeq->mVisible, 0);
    EXPECT_TRUE(manager->isFading());
    frames(13);
    EXPECT_FALSE(manager->isFadedOut());
    act(cEventCharaDemo10::kActBattleEnd);
    frames(1);
    EXPECT_EQ(fade()->mVisible, 1);
    EXPECT_EQ(fade()->mPicture->mModColor.r, 1.0f);
}

// Records the cues with their delays and groups; without a sound engine no
// player is handed out (one made here would keep itself alive).
struct Demo10Sounds : cEventCharaDemo10 {
    explicit Demo10Sounds(int32_t mode) : cEventCharaDemo10(mode, 0, 0, 0) {}
    void playSe(PlayerHandle& out, uint64_t cue, float delay, int32_t order, bool) override {
        take(out, cue, delay, order);
    }
    void playSePos(PlayerHandle& out, uint64_t cue, float delay, int32_t order, bool) override {
        take(out, cue, delay, order);
    }
    void take(PlayerHandle&, uint64_t cue, float delay, int32_t order) {
        cues.push_back({cue, delay, order, TestEventChara::sFrame});
    }
    size_t count(uint64_t cue) const {
        return size_t(std::count_if(cues.begin(), cues.end(), [&](const Cue& c) { return c.cue == cue; }));
    }
    struct Cue {
        uint64_t cue;
        float delay;
        int32_t order;
        int frame;
    };
    std::vector<Cue> cues;
};

TEST_F(Demo10, BreakDevicePlaysItsCuesOncePerExplosion) {
    auto* own = new Demo10Sounds(0);
    chara = own;
    place(own, kStartX, kStartY);
    QorWorkBase::setLayer(own, 2);
    runNormalTo(cEventCharaDemo10::kActFirstFadeIn);
    ASSERT_EQ(own->count(0x8000AEDF672Full), 1u);
    act(cEventCharaDemo10::kActBreakDevice);
    frames(1);
    framesWhileBusy();
    EXPECT_EQ(own->count(0x8000D62726BEull), 1u);
    EXPECT_EQ(own->count(0x80001140348Bull), 16u);
    EXPECT_EQ(own->count(0x8000E5245D1Cull), 1u);
    ASSERT_EQ(own->count(0x80002509796Cull), 1u);
    for (const Demo10Sounds::Cue& cue : own->cues) {
        EXPECT_EQ(cue.delay, 0.0f);
        EXPECT_EQ(cue.order, 128);
    }
}

TEST_F(Demo10, TheWhiteFlashCueWaitsItsDelay) {
    auto* own = new Demo10Sounds(1);
    chara = own;
    place(own, kStartX, kStartY);
    QorWorkBase::setLayer(own, 2);
    act(cEventCharaDemo10::kActShineNull);
    frames(62);
    EXPECT_EQ(own->count(0x8000D73797E2ull), 1u);
    act(cEventCharaDemo10::kActPixChargeAce);
    frames(30);
    act(cEventCharaDemo10::kActPixChargeFinish);
    frames(50);
    act(cEventCharaDemo10::kActWhiteFlash);
    frames(1);
    ASSERT_EQ(own->count(0x8000EEE683EFull), 1u);
    EXPECT_EQ(own->cues.back().delay, 150.0f);
    EXPECT_EQ(own->count(0x80007F28E7C8ull), 1u);
}

TEST_F(Demo10, SkipAfterTheBattleEndOnlyTurnsThePictureBlack) {
    boot(0);
    runNormalTo(cEventCharaDemo10::kActEndFadeOut);
    fade()->mVisible = 0;
    chara->skipEventAction();
    frames(1);
    EXPECT_EQ(fade()->mVisible, 1);
    EXPECT_EQ(fade()->mPicture->mModColor.a, 1.0f);
    EXPECT_EQ(fade()->mPicture->mModColor.r, 1.0f);
}

TEST_F(Demo10, HardSkipBreaksTheDeviceAndTurnsTheWhiteFlashBlack) {
    for (const bool flashed : {false, true}) {
        SCOPED_TRACE(flashed);
        boot(1);
        act(cEventCharaDemo10::kActShineNull);
        frames(70);
        if (flashed) {
            act(cEventCharaDemo10::kActPixChargeAce);
            frames(30);
            act(cEventCharaDemo10::kActPixChargeFinish);
            frames(50);
            act(cEventCharaDemo10::kActWhiteFlash);
        } else {
            manager->startFadeOut(0.0f);
        }
        frames(2);
        chara->skipEventAction();
        frames(1);
        EXPECT_EQ(shown(chara->mDemoSeq), calcNameHash("Telepo_Break"));
        if (flashed) {
            EXPECT_EQ(fade()->mPicture->mModColor.r, 1.0f);
            EXPECT_EQ(fade()->mPicture->mAddColor.r, 0.0f);
        } else {
            EXPECT_EQ(fade(), nullptr);
            EXPECT_TRUE(manager->isFading());
            manager->stopFade();
        }
        chara->end();
        frames(1);
        chara.reset();
        for (int32_t root : {2, 18}) context.getTaskRoot(root)->removeAllChildren();
    }
}

} // namespace
