#include "game/work/cActWork.h"
#include "engine/core/QorNameHash.h"
#include "engine/runtime/QorSApplication.h"
#include "engine/scene/QorSSceneContext.h"
#include "tests/game/work/WorkFixture.h"

#include <cfloat>
#include <string>
#include <vector>

namespace {

// Works in the application's tree, stepped by whole application frames so
// time scales are read afresh each frame.
struct ActWork : WorkFixture {
    void SetUp() override {
        WorkFixture::SetUp();
        app = QorSApplication::getInstance();
        app->update();
    }
    template <class T> T* add(T* work) {
        app->addTask(work);
        return work;
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) app->update();
    }
    float x(cWork* work) { return work->getPos().x; }

    QorSApplication* app = nullptr;
};

cActWork* plainWork() {
    return static_cast<cActWork*>(cActWork::sMyDTI.create());
}
cActWork* workWithArgs() {
    return static_cast<cActWork*>(cActWork::sMyDTI.createWithArgs(0, 0, 0, 0));
}

TEST_F(ActWork, DisplacementIsLimitedByTheMaximumSpeedTimesTheTimeFactor) {
    struct Case {
        const char* what;
        cActWork* (*make)();
        float appSpeed;
        float perFrame;
    };
    for (const Case& c : {Case{"plain factory", plainWork, 1.0f, 32.0f},
                          Case{"plain factory, half speed", plainWork, 0.5f, 16.0f},
                          Case{"four values: no limit", workWithArgs, 1.0f, 40.0f}}) {
        SCOPED_TRACE(c.what);
        app->speed = c.appSpeed;
        cActWork* work = add(c.make());
        work->setTweenVelocity(QorTween::kPositionX, 40.0f, FLT_MAX);
        frames(1);
        EXPECT_FLOAT_EQ(x(work), c.perFrame);
        frames(1);
        EXPECT_FLOAT_EQ(x(work), 2.0f * c.perFrame);
        work->end();
    }
}

TEST_F(ActWork, ADirectJumpIsClampedAndTheRestIsLost) {
    cActWork* work = add(plainWork());
    EXPECT_EQ(work->mMaxSpeed[2], 0.0f);
    work->getTween().setChannel(QorTween::kPositionX, 100.0f);
    work->getTween().setChannel(QorTween::kPositionZ, -500.0f);
    frames(1);
    EXPECT_EQ(x(work), 32.0f);
    EXPECT_EQ(work->getPos().z, -500.0f) << "a maximum speed of 0 never clamps";
    frames(1);
    EXPECT_EQ(x(work), 32.0f);
}

TEST_F(ActWork, AFallRampReachesItsTargetVelocityAndKeepsIt) {
    cActWork* work = add(plainWork());
    work->startTween(QorTween::kPositionY, 0.0f, -0.375f, -8.0f);
    frames(21);
    ASSERT_TRUE(work->hasTween(QorTween::kPositionY));
    EXPECT_NEAR(work->getTween().getMotion(QorTween::kPositionY).duration, 21.333f, 1e-3f);
    EXPECT_EQ(work->getPendingVelocity(QorTween::kPositionY), -8.0f);
    frames(1);
    EXPECT_EQ(work->getTweenValue(QorTween::kPositionY), -8.0f);
    EXPECT_EQ(work->getPendingVelocity(QorTween::kPositionY), FLT_MAX);
    for (int i = 0; i < 3; ++i) {
        const float before = work->getPos().y;
        frames(1);
        EXPECT_FLOAT_EQ(work->getPos().y - before, -8.0f);
    }
}

TEST_F(ActWork, AtTimeScaleZeroMotionsKeepTheirStateAndDirectMovesCommitInFull) {
    cActWork* work = add(plainWork());
    work->startTween(QorTween::kPositionX, 2.0f, 1.0f, 10.0f);
    frames(1);
    const float before = x(work);
    const QorTween::Motion motion = work->getTween().getMotion(QorTween::kPositionX);
    work->mSpeed = 0.0f;
    work->getTween().setChannel(QorTween::kPositionX, before + 100.0f);
    frames(2);
    EXPECT_EQ(x(work), before + 100.0f);
    EXPECT_EQ(work->getTween().getMotion(QorTween::kPositionX).velocity, motion.velocity);
    EXPECT_EQ(work->getTween().getMotion(QorTween::kPositionX).elapsed, motion.elapsed);
    work->mSpeed = 1.0f;
    frames(1);
    EXPECT_FLOAT_EQ(x(work), before + 100.0f + motion.velocity + 0.5f);
}

TEST_F(ActWork, HighResolutionPositionPublishesTheSceneSpaceTranslationTimesFour) {
    QorSSceneContext::create();
    QorSSceneContext::QorContext context;
    context.mCamera.mLocalMatrix.translate(-100.0f, 50.0f, 0.0f);
    QorSSceneContext::getInstance()->makeCurrent(&context);

    cActWork* work = add(workWithArgs());
    QorMatrix output;
    work->startCoroutine(&cActWork::coHighResolutionPosMove,
                         new cActWork::QorCoArgscoHighResolutionPosMove({&output}),
                         cActWork::kOrderPostProc + 1);
    work->getTween().setChannel(QorTween::kPositionX, 10.0f);
    work->getTween().setChannel(QorTween::kPositionY, 20.0f);
    work->getTween().setChannel(QorTween::kPositionZ, 3.0f);
    work->getTween().setChannel(QorTween::kScaleX, 2.0f);
    frames(1);
    const uint32_t revision = output.getRevision();
    frames(1);
    EXPECT_EQ(output.getRevision(), revision + 1);
    EXPECT_FALSE(output.isIdentity());
    EXPECT_EQ(output.get(0, 0), 2.0f);
    EXPECT_EQ(output.getPosition().x, 4.0f * (10.0f - 100.0f));
    EXPECT_EQ(output.getPosition().y, 4.0f * (20.0f + 50.0f));
    EXPECT_EQ(output.getPosition().z, 3.0f);
    EXPECT_EQ(output.get(3, 3), 1.0f);

    // Without a scene context the scene-space position is the origin.
    QorSSceneContext::getInstance()->makeCurrent(nullptr);
    frames(1);
    EXPECT_EQ(output.getPosition().x, 0.0f);
    work->end();
    frames(1);
    QorSSceneContext::destroy();
}

// A work whose actions record what they see.
class Actor : public cActWork {
public:
    Actor() : cActWork(0, 0, 0, 0) {}
    void onChangeAction(uint32_t hash, const char* name) override { changes.push_back({hash, name}); }
    void onChangeSubAction(uint32_t hash, const char* name) override { subChanges.push_back({hash, name}); }

    CO_FUNC_PROTO(coFirst, int steps = 0;);
    CO_FUNC_PROTO(coSecond, int value = 0;);
    CO_FUNC_PROTO(coCompanion, );
    CO_FUNC_PROTO(coSub, );

    struct Change {
        uint32_t hash;
        std::string name;
    };
    std::vector<Change> changes, subChanges;
    std::vector<uint32_t> hashesSeenWhenEnding;
    int firstSteps = 0, secondSteps = 0, companionSteps = 0, subSteps = 0;
    bool reachedAfterSwitch = false;
    int secondValue = 0;
    bool switchFromFirst = false;
};

CO_FUNC(Actor, coFirst) {
    CO_BEGIN(coFirst);
    for (;;) {
        ++firstSteps;
        if (switchFromFirst) {
            CHANGE_ACTION(coSecond, {.value = 7});
            CO_SLEEP(0);
            reachedAfterSwitch = true;
        }
        CO_SLEEP(0);
    }
    CO_CLEANUP;
    hashesSeenWhenEnding.push_back(mActionHash);
    CO_END;
}

CO_FUNC(Actor, coSecond) {
    CO_BEGIN(coSecond);
    secondValue = coArgs.value;
    for (;;) {
        ++secondSteps;
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(Actor, coCompanion) {
    CO_BEGIN(coCompanion);
    for (;;) {
        ++companionSteps;
        CO_SLEEP(0);
    }
    CO_CLEANUP;
    hashesSeenWhenEnding.push_back(mActionHash);
    CO_END;
}

CO_FUNC(Actor, coSub) {
    CO_BEGIN(coSub);
    for (;;) {
        ++subSteps;
        CO_SLEEP(0);
    }
    CO_END;
}

TEST_F(ActWork, AnActionSwitchEndsTheActionAndItsCompanionsBeforeTheNewOneStarts) {
    Actor* actor = add(new Actor);
    actor->changeAction("coFirst", &Actor::coFirst, new Actor::QorCoArgscoFirst());
    actor->startCoroutine(&Actor::coCompanion, new Actor::QorCoArgscoCompanion(),
                          cActWork::kOrderActionCompanion);
    actor->changeSubAction("coSub", &Actor::coSub, new Actor::QorCoArgscoSub());
    frames(2);
    EXPECT_EQ(actor->mActionHash, calcNameHash("coFirst"));
    EXPECT_EQ(actor->mSubActionHash, calcNameHash("coSub"));

    actor->changeAction("coSecond", &Actor::coSecond, new Actor::QorCoArgscoSecond({.value = 3}));
    EXPECT_EQ(actor->hashesSeenWhenEnding, (std::vector<uint32_t>{0, 0}));
    ASSERT_EQ(actor->changes.size(), 2u);
    EXPECT_EQ(actor->changes[1].hash, calcNameHash("coSecond"));
    EXPECT_EQ(actor->changes[1].name, "coSecond");
    EXPECT_EQ(actor->mActionHash, calcNameHash("coSecond"));
    frames(2);
    EXPECT_EQ(actor->firstSteps, 2);
    EXPECT_EQ(actor->companionSteps, 2);
    EXPECT_EQ(actor->secondSteps, 2);
    EXPECT_EQ(actor->secondValue, 3);
    // The sub-action runs on.
    EXPECT_EQ(actor->subSteps, 4);
    ASSERT_EQ(actor->subChanges.size(), 1u);
    EXPECT_EQ(actor->subChanges[0].hash, calcNameHash("coSub"));

    actor->changeSubAction("coSub", &Actor::coSub, new Actor::QorCoArgscoSub());
    frames(1);
    EXPECT_EQ(actor->secondSteps, 3) << "a sub-action switch leaves the action running";
    EXPECT_EQ(actor->subChanges.size(), 2u);
}

TEST_F(ActWork, AnActionThatSwitchesItselfNeverRunsOnPastTheSwitch) {
    Actor* actor = add(new Actor);
    actor->changeAction("coFirst", &Actor::coFirst, new Actor::QorCoArgscoFirst());
    actor->switchFromFirst = true;
    frames(3);
    EXPECT_FALSE(actor->reachedAfterSwitch);
    EXPECT_EQ(actor->firstSteps, 1);
    EXPECT_EQ(actor->secondValue, 7);
    EXPECT_EQ(actor->mActionHash, calcNameHash("coSecond"));
    EXPECT_EQ(actor->secondSteps, 3) << "the new action's first step comes in the frame of the switch";
}

TEST_F(ActWork, CopyAssignmentSharesTheEventLinkAndTheSpeeds) {
    cActWork::SPtr linked(new cActWork(1, 2, 3, 4));
    cActWork::SPtr copy(new cActWork());
    cWorkEvent::SPtr event(new cWorkEvent);
    linked->mEventLink = event.get();
    linked->setMaxSpeed(5.0f, 6.0f, 7.0f);
    *copy = *linked;
    EXPECT_EQ(copy->mEventLink.get(), event.get());
    EXPECT_EQ(copy->mMaxSpeed[1], 6.0f);
    event.reset();
    EXPECT_TRUE(linked->mEventLink.isNull());
    EXPECT_TRUE(copy->mEventLink.isNull());
}

} // namespace
