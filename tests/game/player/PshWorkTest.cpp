// The player-shot base and the two hit-less player works on it: the healing
// picture and the lock-on marker.

#include "tests/game/player/PlCharFixture.h"

#include "engine/core/QorOVKTypeRegistry.h"
#include "engine/scene/QorSSceneContext.h"
#include "game/player/shot/cPshWork.h"
#include "game/player/shot/cPshWorkHealing.h"
#include "game/player/shot/cPshWorkLockOnMarker.h"
#include "game/sound/cSoundManager.h"
#include "game/sound/cSoundSEController.h"
#include "game/work/cHitJudgeBlock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numbers>
#include <vector>

namespace {

// A work whose aim point (30 up) and centre (12 up) lie apart from its position.
class PshAimedWork : public cActWork {
public:
    void getTargetPos(math::Vector3& out) override {
        const math::Vector3 pos = getPos();
        out = {pos.x, pos.y + 30.0f, pos.z};
    }
    math::Vector3 getCenterPos() override {
        const math::Vector3 pos = getPos();
        return {pos.x, pos.y + 12.0f, pos.z};
    }
};

// The player's fixture with the scene context's task roots 5 and 8 and the
// marker's and the healing's pictures loaded.
struct PshWorks : PlayerCharacter {
    void SetUp() override {
        PlayerCharacter::SetUp();
        QorSSceneContext::create()->setContext(&context);
        for (const tools::SampleEffectResource& resource : tools::sampleEffectResources())
            if (resource.key == cPshWorkLockOnMarker::kResource)
                markerPictures =
                    held_resources::loadObjSeq(resource.key, tools::makeSampleEffectWriter(resource));
        loadHealing(tools::makeSampleHealingWriter());
        runRoots();
    }
    void TearDown() override {
        context.detachRootChildren();
        QorSSceneContext::destroy();
        markerPictures.reset();
        healingPictures.reset();
        PlayerCharacter::TearDown();
    }
    void loadHealing(const tools::ObjSeqFileWriter& writer) {
        healingPictures.reset();
        healingPictures = held_resources::loadObjSeq(tools::kSampleHealingKey, writer);
    }
    // The roots run after what the application already runs (the player).
    void runRoots() {
        for (int32_t root : {5, 8}) QorSApplication::getInstance()->addTask(context.getTaskRoot(root));
    }
    // The player, made first so that it runs before the roots. (Making it
    // clears the application's tasks with their end hook, which would end
    // the roots: they step aside first.)
    LoggingPlayer& playerBeforeRoots(float x, float y) {
        for (int32_t root : {5, 8}) context.getTaskRoot(root)->detach(false);
        LoggingPlayer& p = make(x, y);
        runRoots();
        return p;
    }
    static cActWork::SPtr aimedWork(float x, float y) {
        cActWork::SPtr work(new PshAimedWork());
        place(*work, x, y);
        return work;
    }
    static void place(cWork& work, float x, float y) {
        work.getTween().setChannel(QorTween::kPositionX, x);
        work.getTween().setChannel(QorTween::kPositionY, y);
    }
    cPshWorkHealing::SPtr makeHealing(cWork* owner) {
        cPshWorkHealing::SPtr healing(new cPshWorkHealing());
        QorWorkBase::setLayer(healing.get(), 8);
        healing->mOwner = owner;
        healing->mFrontPriority = 95;
        healing->mBackPriority = 81;
        return healing;
    }
    static std::vector<QorObjSeq*> sequencesOf(QorTaskNode& work) {
        std::vector<QorObjSeq*> out;
        for (const auto& child : work.getChildList())
            if (auto* seq = QorDTI::castTo<QorObjSeq>(child.get())) out.push_back(seq);
        return out;
    }
    template <class T> std::vector<T*> worksOn(int32_t root) const {
        std::vector<T*> out;
        for (const auto& child : context.getTaskRoot(root)->getChildList())
            if (T* work = QorDTI::castTo<T>(child.get())) out.push_back(work);
        return out;
    }
    size_t timesPlayed(uint64_t code) const {
        auto* controller =
            QorDTI::castTo<cSoundSEController>(application->getSoundManager()->getSEController());
        const auto& entries = controller->getEntries();
        return size_t(
            std::count_if(entries.begin(), entries.end(),
                          [code](const cSoundSEController::Entry& entry) { return entry.code == code; }));
    }
    static math::Vector3 aimOf(cHitWork& work) {
        math::Vector3 aim;
        work.getTargetPos(aim);
        return aim;
    }

    QorSSceneContext::QorContext context;
    QorResObjSeq::SPtr markerPictures;
    QorResObjSeq::SPtr healingPictures;
};

void expectPshPos(const math::Vector3& actual, const math::Vector3& expected) {
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.z, expected.z);
}

// ---------------------------------------------------------------------------
// The shot base

TEST_F(PshWorks, EachClassIsMadeByItsDescriptorWithNodeTagZero) {
    struct Case {
        const cWorkDTI* dti;
        const char* name;
        const QorDTI* parent;
    };
    const Case cases[] = {{&cPshWork::sMyDTI, "cPshWork", &cActWork::sMyDTI},
                          {&cPshWorkHealing::sMyDTI, "cPshWorkHealing", &cPshWork::sMyDTI},
                          {&cPshWorkLockOnMarker::sMyDTI, "cPshWorkLockOnMarker", &cPshWork::sMyDTI}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(c.dti->getName(), c.name);
        EXPECT_EQ(c.dti->getParent(), c.parent);
        cPshWork::SPtr made(QorDTI::castTo<cPshWork>(c.dti->createWithArgs(1, 2, 3, 4)));
        ASSERT_TRUE(made);
        EXPECT_EQ(made->getDTI(), c.dti);
        EXPECT_EQ(made->mCreateArg0, 1);
        EXPECT_EQ(made->mCreateArg3, 4);
        EXPECT_EQ(made->mNodeType, 0u);
        EXPECT_EQ(made->getOwner(), nullptr);
        cPshWork::SPtr plain(QorDTI::castTo<cPshWork>(c.dti->create()));
        ASSERT_TRUE(plain);
        EXPECT_EQ(plain->mCreateArg0, 0);
        EXPECT_EQ(plain->mNodeType, 0u);
    }
}

TEST_F(PshWorks, TheBaseHasItsTypeInfosOnceAndTheHitLessWorksReflectAsIt) {
    initOVKTypeSystem();
    QorOVKTypeInfo* type = findOVKTypeInfo("cPshWork");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->getParent(), findOVKTypeInfo("cActWork"));
    QorOVKTypeInfo* pointer = findOVKTypeInfo("cPshWork::SPtr");
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointer->getParent(), nullptr);
    EXPECT_EQ(pointer->getSize(), sizeof(cPshWork::SPtr));
    EXPECT_NE(pointer->findFunction(calcNameHash("getOVKInstance"), nullptr), nullptr);
    for (const char* name : {"cPshWorkHealing", "cPshWorkLockOnMarker"})
        EXPECT_EQ(findOVKTypeInfo(name), nullptr) << name;
    cPshWorkHealing::SPtr healing(new cPshWorkHealing());
    EXPECT_EQ(static_cast<QorTaskNode*>(healing.get())->getOVKTypeInfo(), type);

    // A second start-up registration adds nothing.
    static QorOVKTypeNode again[] = {{nullptr, calcNameHash("cPshWork"), findOVKTypeInfo("cActWork")},
                                     {nullptr, calcNameHash("cPshWork::SPtr"), findOVKTypeInfo("cActWork")}};
    for (QorOVKTypeNode& node : again) {
        registerOVKTypeNode(node);
        int entries = 0;
        for (const QorOVKTypeNode* n = getOVKTypeBucketHead(node.mNameHash & 0xFF); n; n = n->mNext)
            entries += n->mNameHash == node.mNameHash;
        EXPECT_EQ(entries, 1);
    }
    EXPECT_EQ(findOVKTypeInfo("cPshWork"), type);
    EXPECT_EQ(findOVKTypeInfo("cPshWork::SPtr"), pointer);
}

TEST_F(PshWorks, TheHitAngleFollowsTheFacingWhereverTheWorksStand) {
    cPshWork::SPtr shot(new cPshWork());
    shot->hitInitialize(cHitWork::HitInitializeParams(6, nullptr, 0, nullptr, 0, {1.0f}, nullptr, 0));
    cActWork::SPtr enemy = aimedWork(0.0f, 0.0f);
    enemy->hitInitialize(cHitWork::HitInitializeParams(2, nullptr, 0, nullptr, 0, {10.0f}, nullptr, 0));
    const HitRect rect{0, 0, 16, 16, 0};
    const auto block = [&](cHitParams* attacker) {
        return cHitJudgeBlock(cHitAttackJudgeParams(attacker, &rect, {0, 24, 16, 16}, 0, 2,
                                                    Hit::AttackBaseParams(0, 6, 0, 0, 0), 1.0f, cHitPow()),
                              cHitDefenseJudgeParams(enemy->mHitParams.get(), &rect, {20, 24, 16, 16}, 0, 2,
                                                     Hit::DefenseBaseParams(3, 0, 0), 1.0f, 0));
    };
    struct Case {
        uint8_t flip;
        float shotX, enemyX;
        float angle;
    };
    const float pi = std::numbers::pi_v<float>;
    for (const Case& c : {Case{0, 0, 100, 0}, Case{0, 100, 0, 0}, Case{1, 0, 100, pi}, Case{1, 100, 0, pi}}) {
        SCOPED_TRACE(testing::Message() << int(c.flip) << " " << c.shotX);
        shot->setFlip(0, c.flip);
        place(*shot, c.shotX, 0.0f);
        place(*enemy, c.enemyX, -40.0f);
        cHitJudgeBlock judged = block(shot->mHitParams.get());
        float angle = -1.0f;
        EXPECT_TRUE(shot->calcHitAngle(judged, angle));
        EXPECT_EQ(angle, c.angle);
    }
    cHitJudgeBlock orphan = block(nullptr);
    float angle = -1.0f;
    EXPECT_TRUE(shot->calcHitAngle(orphan, angle)) << "no attacking work";
    EXPECT_EQ(angle, 0.0f);
}

TEST_F(PshWorks, TheOwnerLinkMatchesOnlyItsLiveWork) {
    cPshWork::SPtr shot(new cPshWork());
    cActWork::SPtr owner = aimedWork(0, 0), other = aimedWork(0, 0);
    EXPECT_FALSE(shot->isOwnedBy(owner.get())) << "never set";
    EXPECT_TRUE(shot->isOwnedBy(nullptr));

    shot->setOwner(owner.get());
    EXPECT_EQ(shot->getOwner(), owner.get());
    EXPECT_TRUE(shot->isOwnedBy(owner.get()));
    EXPECT_FALSE(shot->isOwnedBy(other.get()));
    EXPECT_FALSE(shot->isOwnedBy(nullptr));

    owner.reset();
    EXPECT_EQ(shot->getOwner(), nullptr) << "the work has gone";
    EXPECT_FALSE(shot->isOwnedBy(other.get()));
    EXPECT_TRUE(shot->isOwnedBy(nullptr));

    shot->setOwner(other.get());
    shot->setOwner(nullptr);
    EXPECT_EQ(shot->getOwner(), nullptr);
}

TEST_F(PshWorks, ARepelRequestIsRefusedAndChangesNothing) {
    cActWork::SPtr owner = aimedWork(0, 0);
    cPshWork::RepelInfo info;
    info.mSpeed = 4.0f;
    info.mDirection = 1.0f;
    info.mDuration = 120.0f;
    const cWorkDTI* const dtis[] = {&cPshWork::sMyDTI, &cPshWorkHealing::sMyDTI,
                                    &cPshWorkLockOnMarker::sMyDTI};
    for (const cWorkDTI* dti : dtis) {
        SCOPED_TRACE(dti->getName());
        cPshWork::SPtr shot(QorDTI::castTo<cPshWork>(dti->create()));
        place(*shot, 7.0f, 8.0f);
        shot->setOwner(owner.get());
        EXPECT_FALSE(shot->requestRepel(info));
        expectPshPos(shot->getPos(), {7.0f, 8.0f, 0.0f});
        EXPECT_EQ(shot->getOwner(), owner.get());
        EXPECT_EQ(shot->mEnd, 0);
        EXPECT_TRUE(shot->getChildList().empty());
    }
}

TEST_F(PshWorks, ACopyThroughTheTypeInfoSharesTheLinkedWork) {
    initOVKTypeSystem();
    const QorOVKTypeInfo* type = findOVKTypeInfo("cPshWork");
    ASSERT_NE(type, nullptr);
    cActWork::SPtr owner = aimedWork(0, 0), other = aimedWork(0, 0);
    cPshWork::SPtr first(new cPshWork()), second(new cPshWork()), third(new cPshWork());
    first->setOwner(owner.get());
    second->setOwner(other.get());
    first->mWorkType = 12;
    type->copyValue(second.get(), first.get());
    EXPECT_EQ(second->getOwner(), owner.get());
    EXPECT_EQ(second->mWorkType, 12);
    EXPECT_EQ(first->getOwner(), owner.get());

    first.reset();
    EXPECT_EQ(second->getOwner(), owner.get()) << "the source went";
    type->copyValue(third.get(), second.get());
    third.reset();
    EXPECT_EQ(second->getOwner(), owner.get()) << "the copy went";
    EXPECT_TRUE(second->isOwnedBy(owner.get()));

    cPshWork::SPtr empty(new cPshWork());
    type->copyValue(second.get(), empty.get());
    EXPECT_EQ(second->getOwner(), nullptr) << "an empty link copies as empty";
}

// ---------------------------------------------------------------------------
// The healing picture

TEST_F(PshWorks, HealingFollowsItsOwnersPositionWithOneSoundAndEndsOnItsSixtyNinthStep) {
    cActWork::SPtr owner = aimedWork(10.0f, 20.0f);
    cPshWorkHealing::SPtr healing = makeHealing(owner.get());
    EXPECT_EQ(healing->getOwner(), nullptr) << "the base link stays empty";
    frame();
    // Held: the walk drops the pictures in the frame that ends them.
    const std::vector<QorObjSeq*> found = sequencesOf(*healing);
    const std::vector<QorObjSeq::SPtr> layers(found.begin(), found.end());
    ASSERT_EQ(layers.size(), 2u);
    const struct {
        const char* name;
        int32_t priority;
    } expected[] = {{"エフェクト_手前", 95}, {"エフェクト_奥", 81}};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(layers[i]->getResourceKey(), cPshWorkHealing::kResource);
        EXPECT_EQ(layers[i]->getSequenceId(), calcNameHash(expected[i].name));
        EXPECT_NE(layers[i]->getPlayer(), nullptr);
        EXPECT_EQ(layers[i]->getDrawPriority(), expected[i].priority);
    }
    expectPshPos(healing->getPos(), {10.0f, 20.0f, 0.0f});

    int steps = 1;
    while (!healing->mEnd && steps < 100) {
        place(*owner, 10.0f + float(steps), 20.0f);
        frame();
        ++steps;
        ASSERT_NO_FATAL_FAILURE(expectPshPos(healing->getPos(), {10.0f + float(steps - 1), 20.0f, 0.0f}));
    }
    EXPECT_EQ(steps, 69);
    EXPECT_EQ(timesPlayed(cPshWorkHealing::kSound), 1u);
    for (const QorObjSeq::SPtr& layer : layers) {
        EXPECT_TRUE(layer->mEnded);
        EXPECT_EQ(layer->mVisible, 0);
    }
    frame();
    EXPECT_TRUE(worksOn<cPshWorkHealing>(8).empty()) << "gone with its pictures";
    EXPECT_TRUE(healing->getChildList().empty());
}

TEST_F(PshWorks, HealingWithoutAnOwnerEndsAtOnceAndOneWhoseOwnerGoesStays) {
    cPshWorkHealing::SPtr lonely = makeHealing(nullptr);
    frame();
    EXPECT_EQ(lonely->mEnd, 1);
    EXPECT_TRUE(sequencesOf(*lonely).empty());
    EXPECT_EQ(timesPlayed(cPshWorkHealing::kSound), 0u);

    cActWork::SPtr owner = aimedWork(50.0f, 60.0f);
    cPshWorkHealing::SPtr healing = makeHealing(owner.get());
    frames(3);
    owner.reset();
    int steps = 3;
    while (!healing->mEnd && steps < 100) {
        frame();
        ++steps;
    }
    EXPECT_EQ(steps, 69) << "the timer runs out as before";
    expectPshPos(healing->getPos(), {50.0f, 60.0f, 0.0f});
}

TEST_F(PshWorks, HealingHangsEachLineUnderItsLayersRootAndAMissingNodeLeavesItAlone) {
    const uint32_t root = calcNameHash("Root");
    struct Case {
        const char* missing;
        bool lineMade;
        bool rootParent;
    };
    for (const Case& c :
         {Case{nullptr, true, true}, Case{"Line01", false, false}, Case{"Root", true, false}}) {
        SCOPED_TRACE(c.missing ? c.missing : "complete");
        tools::ObjSeqFileWriter writer = tools::makeSampleHealingWriter();
        if (c.missing)
            for (tools::ObjSeqSequence& sequence : writer.sequence.sequences)
                if (sequence.id == calcNameHash("エフェクト_手前"))
                    std::erase_if(sequence.nodes, [&](const tools::ObjSeqNode& node) {
                        return node.name == calcNameHash(c.missing);
                    });
        loadHealing(writer);
        cActWork::SPtr owner = aimedWork(0, 0);
        cPshWorkHealing::SPtr healing = makeHealing(owner.get());
        frame();
        const std::vector<QorObjSeq*> layers = sequencesOf(*healing);
        ASSERT_EQ(layers.size(), 2u);
        const struct {
            QorObjSeq* layer;
            const char* node;
            bool changed;
        } checks[] = {{layers[0], "Line01", c.missing != nullptr}, {layers[1], "Line02", false}};
        for (const auto& check : checks) {
            SCOPED_TRACE(check.node);
            QorObjSeq::QorNode* holder = check.layer->findNode(calcNameHash(check.node));
            if (check.changed && !c.lineMade) {
                EXPECT_EQ(holder, nullptr);
                continue;
            }
            ASSERT_NE(holder, nullptr);
            QorObjSeq* line = holder->mSubSequence.get();
            ASSERT_NE(line, nullptr);
            QorObjParams* layerRoot = check.layer->findNode(root);
            QorObjParams* parent = check.changed && !c.rootParent ? nullptr : layerRoot;
            EXPECT_EQ(line->mParentParams, parent);
            ASSERT_NE(line->findNode(root), nullptr);
            EXPECT_EQ(line->findNode(root)->mParentParams, parent);
            EXPECT_EQ(line->mInheritFlags & 0x52, 0);
        }
        if (!c.missing) {
            // The line stands on the root, not on its node beside it.
            const float rootX = layers[0]->findNode(root)->getWorldMatrix().get(3, 0);
            const float lineX = layers[0]
                                    ->findNode(calcNameHash("Line01"))
                                    ->mSubSequence->findNode(root)
                                    ->getWorldMatrix()
                                    .get(3, 0);
            EXPECT_EQ(lineX, rootX);
        }
        context.getTaskRoot(8)->removeAllChildren();
    }
}

// ---------------------------------------------------------------------------
// The lock-on marker

TEST_F(PshWorks, AMarkerSitsOnItsTargetsAimPointAndStaysWhenTheTargetGoes) {
    cActWork::SPtr target = aimedWork(100.0f, 40.0f);
    cPshWorkLockOnMarker::SPtr marker = cPshWorkLockOnMarker::create(target.get());
    EXPECT_EQ(marker->getParent(), context.getTaskRoot(8));
    EXPECT_EQ(marker->mTarget.get(), target.get());
    EXPECT_EQ(marker->getOwner(), nullptr);
    frame();
    const std::vector<QorObjSeq*> pictures = sequencesOf(*marker);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0]->getResourceKey(), cPshWorkLockOnMarker::kResource);
    EXPECT_EQ(pictures[0]->getSequenceId(), calcNameHash("マーカーA1"));
    EXPECT_NE(pictures[0]->getPlayer(), nullptr);
    EXPECT_EQ(pictures[0]->getDrawPriority(), 169);
    expectPshPos(marker->getPos(), {100.0f, 70.0f, 0.0f});

    place(*target, 130.0f, 10.0f);
    frames(2);
    expectPshPos(marker->getPos(), aimOf(*target));
    target.reset();
    frames(2);
    expectPshPos(marker->getPos(), {130.0f, 40.0f, 0.0f});
    EXPECT_EQ(marker->mEnd, 0);
    EXPECT_EQ(timesPlayed(cPshWorkLockOnMarker::kSound), 1u);

    marker->mIsEnd = 1;
    frame();
    EXPECT_EQ(marker->mEnd, 1);
    frame();
    EXPECT_TRUE(worksOn<cPshWorkLockOnMarker>(8).empty());
}

TEST_F(PshWorks, AMarkerEndedBeforeItsFirstStepStillShowsAndSoundsInThatStep) {
    cPshWorkLockOnMarker::SPtr marker = cPshWorkLockOnMarker::create(nullptr);
    marker->mIsEnd = 1;
    frame();
    EXPECT_EQ(sequencesOf(*marker).size(), 1u);
    EXPECT_EQ(timesPlayed(cPshWorkLockOnMarker::kSound), 1u);
    EXPECT_EQ(marker->mEnd, 1);
}

TEST_F(PshWorks, SwitchingTheLockOnEndsTheOldMarkerAndStartsTheNewOneInTheSameFrame) {
    LoggingPlayer& p = playerBeforeRoots(40.0f, 32.0f);
    const auto enemy = [](float x) {
        cActWork::SPtr work = aimedWork(x, 32.0f);
        work->hitInitialize(cHitWork::HitInitializeParams(2, nullptr, 0, nullptr, 0, {10.0f}, nullptr, 0));
        return work;
    };
    cActWork::SPtr first = enemy(80.0f), second = enemy(160.0f);
    p.mLockOnParams = new cPlWork00::LockOnParams(first.get(), 0.0f);
    p.mLockOnStarted = true;
    frame();
    std::vector<cPshWorkLockOnMarker*> markers = worksOn<cPshWorkLockOnMarker>(8);
    ASSERT_EQ(markers.size(), 1u);
    cPshWorkLockOnMarker::SPtr old(markers[0]);
    EXPECT_EQ(old->mTarget.get(), first.get());
    expectPshPos(old->getPos(), aimOf(*first));
    EXPECT_EQ(timesPlayed(cPshWorkLockOnMarker::kSound), 1u);

    p.mLockOnParams = new cPlWork00::LockOnParams(second.get(), 0.0f);
    p.mLockOnStarted = true;
    frame();
    EXPECT_EQ(old->mEnd, 1) << "ended in the frame of the switch";
    markers = worksOn<cPshWorkLockOnMarker>(8);
    ASSERT_EQ(markers.size(), 2u);
    cPshWorkLockOnMarker* fresh = markers[1];
    EXPECT_EQ(fresh->mTarget.get(), second.get());
    EXPECT_EQ(sequencesOf(*fresh).size(), 1u);
    expectPshPos(fresh->getPos(), aimOf(*second));
    EXPECT_EQ(timesPlayed(cPshWorkLockOnMarker::kSound), 2u);

    frame();
    EXPECT_EQ(worksOn<cPshWorkLockOnMarker>(8).size(), 1u);
}

} // namespace
