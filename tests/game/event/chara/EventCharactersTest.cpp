// The four cut-scene characters on the demo resource: their own requests,
// motions, footsteps, sounds, the block filter, the fall onto a floor and the
// sound at the screen's edge.

#include "engine/sound/QorSSoundEng.h"
#include "game/effect/cTaskShaderEffect.h"
#include "game/event/chara/cEventCharaAnotherZaRu.h"
#include "game/event/chara/cEventCharaDevava.h"
#include "game/event/chara/cEventCharaFade.h"
#include "game/event/chara/cEventCharaNull.h"
#include "game/event/chara/cEventCharaWarmHole.h"
#include "game/frame/cTaskCamera.h"
#include "game/work/cWorkGroup.h"
#include "tests/game/event/chara/EventCharaFixture.h"
#include "tests/game/hit/TestChipMap.h"
#include "tests/game/work/HeldResources.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

const uint32_t kWait = calcNameHash("wait");
const uint32_t kMove = calcNameHash("move");

struct EventCharacters : EventCharaFixture {
    void TearDown() override {
        if (QorSSoundEng::getInstance()) QorSSoundEng::destroy();
        bank.reset();
        EventCharaFixture::TearDown();
    }
    template <class Chara>
    QorTSharedPointer<Heard<Chara>> make(int32_t a = 0, float x = kStartX, float y = kStartY) {
        QorTSharedPointer<Heard<Chara>> chara(new Heard<Chara>(a, 0, 0, 0, 0));
        place(chara.get(), x, y);
        QorWorkBase::setLayer(chara.get(), 2);
        return chara;
    }
    static std::vector<uint64_t> cues(const std::vector<std::pair<uint64_t, int>>& sounds) {
        std::vector<uint64_t> out;
        for (const auto& sound : sounds) out.push_back(sound.first);
        return out;
    }
    void holdSounds(std::vector<uint64_t> codes) { bank = held_resources::startHeldSounds(codes); }

    QorSharedBuffer::SPtr bank;
};

TEST_F(EventCharacters, DescriptorsWorkTypesAndTheInertNull) {
    const struct {
        const char* name;
        int32_t workType;
    } cases[] = {{"cEventCharaDevava", 74},
                 {"cEventCharaNull", 0},
                 {"cEventCharaAnotherZaRu", 76},
                 {"cEventCharaWarmHole", 79}};
    for (const auto& c : cases) {
        const cWorkDTI* dti = cWorkDTI::fromDTI(QorDTI::findByName(c.name));
        ASSERT_NE(dti, nullptr) << c.name;
        EXPECT_EQ(dti->getParent(), &cEventCharaBase::sMyDTI) << c.name;
        QorTSharedPointer<cWork> made(dynamic_cast<cWork*>(dti->createWithArgs(1, 1, 0, 0)));
        ASSERT_NE(made.get(), nullptr) << c.name;
        EXPECT_EQ(made->mWorkType, c.workType) << c.name;
        EXPECT_EQ(made->mFlips[0], 1) << c.name << " faces left";
        // Only the plain Null stays inert: no coroutines beyond a plain work's.
        QorTSharedPointer<cWork> made0(dynamic_cast<cWork*>(dti->create()));
        const bool inert =
            made0->getContextCount() == QorTSharedPointer<cGmkWork>(new cGmkWork())->getContextCount();
        EXPECT_EQ(inert, std::string(c.name) == "cEventCharaNull") << c.name;
    }
}

TEST_F(EventCharacters, DevavaWalksWithFootstepsOnItsStepCounterAndStopsAndWaits) {
    auto chara = make<cEventCharaDevava>();
    frames(1);
    EXPECT_EQ(shownMotion(*chara), calcNameHash("vez_待機"));
    EXPECT_EQ(chara->mModel.mSeq->getDrawPriority(), 40);
    // 300 units: 100 frames of walking from frame 2. The counter runs 0 to
    // 53, back to 12 at 54 without a step, so steps at walk frames 29, 50,
    // 72 and 93.
    chara->requestEventAction(charaRequest("move", 300.0f));
    frames(1);
    EXPECT_EQ(shownMotion(*chara), calcNameHash("vez_走り"));
    EXPECT_EQ(chara->getEventStatus(), kMove);
    frames(99);
    EXPECT_EQ(chara->getPos().x, kStartX + 300.0f);
    EXPECT_EQ(shownMotion(*chara), calcNameHash("vez_停止"));
    const std::vector<std::pair<uint64_t, int>> steps = {
        {0x8000510AC7C8, 31}, {0x8000510AC7C8, 52}, {0x8000510AC7C8, 74}, {0x8000510AC7C8, 95}};
    EXPECT_EQ(chara->sounds, steps);
    frames(int(tools::kSampleDemoBs13StopFrames) + 1);
    EXPECT_EQ(shownMotion(*chara), calcNameHash("vez_待機"));
    EXPECT_EQ(chara->getEventStatus(), kWait);
}

TEST_F(EventCharacters, DevavaFadesItsCompanionIgnoresOthersRequestsAndEndsItWhenDestroyed) {
    auto chara = make<cEventCharaDevava>();
    cEventCharaFade::SPtr fade(chara->mFade.get());
    ASSERT_NE(fade.get(), nullptr);
    EXPECT_EQ(fade->getParent(), context.getTaskRoot(9));
    chara->requestEventAction(charaRequest("charaFadeOut", 30.0f));
    frames(30);
    EXPECT_NEAR(fade->mModel.mSeq->mModColor.a, 0.5f, 1e-5f);
    frames(1);
    EXPECT_EQ(fade->mModel.mSeq->mModColor.a, 0.5f);
    chara->requestEventAction(charaRequest("charaFadeIn", 0.0f));
    frames(1);
    EXPECT_EQ(fade->mModel.mSeq->mModColor.a, 0.0f);

    for (const char* foreign : {"pray", "fall", "warmHoleIn"}) {
        chara->requestEventAction(charaRequest(foreign));
        EXPECT_TRUE(chara->getPendingCommand().isNull()) << foreign;
    }
    // Without its companion a fade command is dropped.
    chara->mFade.reset();
    chara->postCharaFadeOut(10.0f);
    frames(1);
    EXPECT_TRUE(chara->getPendingCommand().isNull());

    chara->mFade = fade.get();
    chara->end();
    chara.reset();
    frames(1);
    EXPECT_TRUE(fade->isEndRequested());
    EXPECT_EQ(fade->mEnd, 1) << "ended at its next step";
    EXPECT_EQ(fade->mModel.mSeq->mModColor.a, 0.0f) << "without fading back";
}

TEST_F(EventCharacters, NullPraysBackToWaitInTheSameUpdateKeepingThePrayMotion) {
    auto chara = make<cEventCharaNull>();
    frames(1);
    EXPECT_EQ(shownMotion(*chara), calcNameHash("ヌル_待機"));
    chara->requestEventAction(charaRequest("pray"));
    frames(1);
    EXPECT_EQ(chara->getStatus(), 0);
    EXPECT_EQ(chara->getPrevStatus(), 3);
    EXPECT_EQ(chara->getEventStatus(), kWait);
    EXPECT_EQ(shownMotion(*chara), calcNameHash("ヌル_祈り"));
    frames(3);
    EXPECT_EQ(shownMotion(*chara), calcNameHash("ヌル_祈り"));
    // Status 3 reads "pray".
    chara->setStatus(3);
    EXPECT_EQ(chara->getEventStatus(), 0x505661EDu);
    chara->setStatus(0);
    chara->requestEventAction(charaRequest("move", 30.0f));
    frames(1);
    EXPECT_EQ(shownMotion(*chara), calcNameHash("ヌル_走り"));
    frames(9);
    EXPECT_EQ(shownMotion(*chara), calcNameHash("ヌル_停止"));
}

struct NullFilters : EventCharacters {
    void SetUp() override {
        EventCharacters::SetUp();
        passes = held_resources::loadObjSeq(cTaskShaderEffect::kFilterResource,
                                            tools::makeSamplePassesWriter(false));
        // A scene with its filter controller, stepped with the characters.
        filterScene = new cScene(application.get());
        filters = filterScene->getShaderEffect();
        filters->setup(&parent);
        filters->detach(false);
        app->addTask(filters.get());
        application->setCurrentScene(filterScene.get());
    }
    void TearDown() override {
        application->setCurrentScene(scene.get());
        filters->detach(false);
        filters.reset();
        filterScene.reset();
        passes.reset();
        EventCharacters::TearDown();
    }
    bool blockFilterOn() const {
        return std::any_of(std::begin(filters->mSlots), std::end(filters->mSlots), [](const auto& slot) {
            return slot.state != cTaskShaderEffect::kIdle &&
                   slot.sequenceHash == ShaderEffect::filterNameHashes[cEventCharaNull::kBlockFilter];
        });
    }

    QorResObjSeq::SPtr passes;
    QorObjParams parent;
    QorTSharedPointer<cScene> filterScene;
    QorTSharedPointer<cTaskShaderEffect> filters;
};

TEST_F(NullFilters, BlockNoiseStartsTheFilterAndFlowerGardenStopsItOnlyInGardenMode) {
    auto garden = make<cEventCharaNull>(1);
    auto plain = make<cEventCharaNull>(0);
    frames(1);
    // Garden mode with no filter running still sounds.
    garden->requestEventAction(charaRequest("flowerGraden"));
    frames(1);
    EXPECT_EQ(cues(garden->sounds), (std::vector<uint64_t>{0x800057C5D9D0}));

    plain->requestEventAction(charaRequest("blockNoise"));
    frames(2);
    EXPECT_TRUE(blockFilterOn());
    EXPECT_EQ(cues(plain->sounds), (std::vector<uint64_t>{0x80005CE385C3}));
    plain->requestEventAction(charaRequest("flowerGraden"));
    frames(1);
    EXPECT_TRUE(blockFilterOn()) << "first value 0: nothing";
    EXPECT_EQ(plain->sounds.size(), 1u);
    EXPECT_TRUE(plain->getPendingCommand().isNull()) << "taken all the same";

    garden->requestEventAction(charaRequest("flowerGraden"));
    frames(1);
    EXPECT_FALSE(blockFilterOn());
    EXPECT_EQ(garden->sounds.size(), 2u);

    // No scene: nothing at all.
    application->setCurrentScene(nullptr);
    garden->requestEventAction(charaRequest("blockNoise"));
    frames(1);
    garden->requestEventAction(charaRequest("flowerGraden"));
    frames(1);
    EXPECT_FALSE(blockFilterOn());
    EXPECT_EQ(garden->sounds.size(), 2u);
}

// A floor whose top is at y 16 under the characters.
struct ZaRuFloor : EventCharacters {
    void SetUp() override {
        EventCharacters::SetUp();
        stage = std::make_unique<TestCollisionStage>(map.get());
    }
    void TearDown() override {
        app->rootTask->removeAllChildren();
        stage.reset();
        EventCharacters::TearDown();
    }
    QorTSharedPointer<TestChipMap> map{
        new TestChipMap({"..................", "..................", "##################"}, {"o"})};
    std::unique_ptr<TestCollisionStage> stage;
};

TEST_F(ZaRuFloor, FallsAcceleratingUntilItTouchesGroundThenRollsAndWaitsKeepingTheRoll) {
    auto chara = make<cEventCharaAnotherZaRu>();
    frames(1);
    chara->requestEventAction(charaRequest("warp", kStartX, kStartY));
    chara->requestEventAction(charaRequest("fall"));
    // Before it is taken the waiting command already reads "fall".
    EXPECT_EQ(chara->getEventStatus(), 0x61EB89F8u);
    std::vector<float> heights;
    for (int i = 0; i < 4; ++i) {
        frames(1);
        heights.push_back(chara->getPos().y);
    }
    EXPECT_EQ(shownMotion(*chara), calcNameHash("アナザーZaRu_落下"));
    EXPECT_EQ(chara->mModel.mSeq->getDrawPriority(), 16);
    EXPECT_LT(heights[1] - heights[2], heights[2] - heights[3]) << "accelerating";
    EXPECT_NEAR((heights[1] - heights[2]) - (heights[2] - heights[3]), -0.2f, 1e-3f);
    int frame = 0;
    while (chara->getPhase() != cEventCharaAnotherZaRu::kPhaseLanded && frame++ < 100) frames(1);
    EXPECT_EQ(chara->getEventStatus(), 0x61EB89F8u);
    EXPECT_EQ(shownMotion(*chara), calcNameHash("アナザーZaRu_転がり"));
    EXPECT_EQ(cues(chara->sounds), (std::vector<uint64_t>{0x80003B289D26, 0x8000F52596F6}));
    const float landedY = chara->getPos().y;
    frames(int(tools::kSampleDemoBs13StopFrames) + 1);
    EXPECT_EQ(chara->getEventStatus(), kWait);
    EXPECT_EQ(shownMotion(*chara), calcNameHash("アナザーZaRu_転がり")) << "the last motion stays";
    EXPECT_EQ(chara->getPos().y, landedY);
}

TEST_F(ZaRuFloor, WithGroundAlreadyTouchedItLandsInTheFrameItFalls) {
    auto chara = make<cEventCharaAnotherZaRu>(0, kStartX, 16.0f);
    frames(2);
    ASSERT_TRUE(chara->isTouching());
    chara->requestEventAction(charaRequest("fall"));
    frames(1);
    EXPECT_EQ(chara->getPhase(), cEventCharaAnotherZaRu::kPhaseLanded);
    EXPECT_EQ(shownMotion(*chara), calcNameHash("アナザーZaRu_転がり"));
    EXPECT_EQ(chara->sounds.size(), 2u);
    EXPECT_EQ(chara->sounds[0].second, chara->sounds[1].second);
}

TEST_F(ZaRuFloor, OutageWaitsOutItsSoundAndMoveChangesNoMotion) {
    holdSounds({cEventCharaAnotherZaRu::kOutageSound});
    auto chara = make<cEventCharaAnotherZaRu>(0, kStartX, 16.0f);
    frames(1);
    EXPECT_EQ(shownMotion(*chara), calcNameHash("アナザーZaRu_コンピュータ装着時"));
    chara->requestEventAction(charaRequest("outage"));
    EXPECT_EQ(chara->getEventStatus(), calcNameHash("outage"));
    frames(5);
    EXPECT_EQ(chara->getEventStatus(), calcNameHash("outage"));
    ASSERT_EQ(chara->players.size(), 1u);
    chara->mModel.mSeq->playSequence(calcNameHash("アナザーZaRu_落下"), chara->mModel.mName);
    chara->players[0]->stop(0.0f, 0.0f);
    frames(1);
    EXPECT_EQ(chara->getEventStatus(), kWait);
    EXPECT_EQ(shownMotion(*chara), calcNameHash("アナザーZaRu_落下")) << "the last motion stays";

    chara->requestEventAction(charaRequest("move", -30.0f));
    frames(1);
    EXPECT_EQ(chara->getEventStatus(), kMove);
    EXPECT_EQ(shownMotion(*chara), calcNameHash("アナザーZaRu_落下"));
    frames(9);
    EXPECT_EQ(chara->getEventStatus(), kWait) << "no stop motion to wait for";
    EXPECT_EQ(chara->getPos().x, kStartX - 30.0f);
}

TEST_F(EventCharacters, WarmHoleFadesItsSoundInAndKeepsToTheCameraEdgeUntilItEnds) {
    holdSounds({cEventCharaWarmHole::kWarmHoleSound});
    auto chara = make<cEventCharaWarmHole>();
    frames(1);
    EXPECT_EQ(chara->mModel.mSeq, nullptr);
    camera->mPos = {1000.0f, 50.0f, 0.0f};
    chara->requestEventAction(charaRequest("warmHoleIn"));
    frames(1);
    ASSERT_EQ(chara->players.size(), 1u);
    const QorSSoundEng::QorPlayer& sound = *chara->players[0];
    EXPECT_TRUE(sound.getFlags() & QorSSoundEng::QorPlayer::kFadingIn);
    EXPECT_FALSE(sound.getFlags() & QorSSoundEng::QorPlayer::kPausing);
    EXPECT_EQ(chara->getPos().x, 758.0f);
    EXPECT_EQ(chara->getPos().y, kStartY);
    EXPECT_EQ(chara->getEventStatus(), kWait);
    camera->mPos.x = 1040.0f;
    frames(1);
    EXPECT_EQ(chara->getPos().x, 798.0f);
    chara->players[0]->stop(0.0f, 0.0f);
    frames(1);
    camera->mPos.x = 2000.0f;
    frames(1);
    EXPECT_EQ(chara->getPos().x, 798.0f) << "left once the sound ended";

    chara->requestEventAction(charaRequest("warmHoleScreenCenter"));
    frames(1);
    EXPECT_EQ(chara->getPos().x, 2000.0f);
    EXPECT_EQ(chara->getPos().y, 50.0f);
    EXPECT_EQ(chara->mActionHash, calcNameHash("coActionWait"));
    EXPECT_EQ(chara->getEventStatus(), kWait);
}

TEST_F(EventCharacters, WarmHoleWithoutASoundPlayerGoesBackToWaiting) {
    auto chara = make<cEventCharaWarmHole>();
    frames(1);
    chara->requestEventAction(charaRequest("warmHoleIn"));
    frames(1);
    EXPECT_EQ(chara->mActionHash, calcNameHash("coActionWait"));
    EXPECT_EQ(chara->getPos().x, kStartX);
}

} // namespace
