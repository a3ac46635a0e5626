#include "engine/runtime/QorSApplication.h"
#include "game/hit/cHitState.h"
#include "game/work/cActWork.h"
#include "game/work/cHitParams.h"
#include "tests/game/work/WorkFixture.h"

#include <vector>

namespace {

// A work whose hold action waits in the common held state.
class HeldWork : public cActWork {
public:
    CO_FUNC_PROTO(coActionHold, );
    bool canBeHeld(uint32_t) override { return true; }
    bool returned = false;
};

CO_FUNC(HeldWork, coActionHold) {
    CO_BEGIN(coActionHold);
    CO_CALL(coHoldCommon);
    returned = true;
    CO_END;
}

struct HitStop : WorkFixture {
    QorTSharedPointer<HeldWork> makeWork() {
        QorTSharedPointer<HeldWork> work(new HeldWork());
        work->hitInitialize(cHitWork::HitInitializeParams(2, nullptr, 0, nullptr, 0, {10.0f}, nullptr, 0));
        return work;
    }
    // One frame; `hit` marks a weighty hit in the frame's results.
    static void frame(cActWork& work, bool hit = false) {
        uint32_t& flags = work.mHitParams->mHitState.mDefenseResult.mCommon.mFlags;
        flags = hit ? 0x8 : 0;
        work.update();
    }
};

TEST_F(HitStop, TheWorkStandsStillForFiveApplicationFrames) {
    struct Case {
        float appSpeed;
        int stoppedFrames;
    };
    for (const Case& c : {Case{1.0f, 5}, Case{0.5f, 10}}) {
        SCOPED_TRACE(c.appSpeed);
        QorSApplication::getInstance()->speed = c.appSpeed;
        auto work = makeWork();
        work->mSpeed = 0.5f;
        work->startHitStop();
        frame(*work);
        EXPECT_EQ(work->mSpeed, 0.5f);
        frame(*work, true);
        std::vector<float> scales;
        for (int i = 0; i < c.stoppedFrames; ++i) {
            scales.push_back(work->mSpeed);
            // A second hit two frames in changes nothing.
            frame(*work, i == 1);
        }
        EXPECT_EQ(scales, std::vector<float>(size_t(c.stoppedFrames), 0.0f));
        EXPECT_EQ(work->mSpeed, 1.0f) << "restored at the step after the last stopped frame";
    }
}

TEST_F(HitStop, AnEmptiedWorkIsNeverStopped) {
    auto work = makeWork();
    work->startHitStop();
    work->setVital(0.0f, 10.0f);
    work->mSpeed = 0.5f;
    frame(*work, true);
    EXPECT_EQ(work->mSpeed, 0.5f);
    work->recoverVitalFull();
    frame(*work, true);
    EXPECT_EQ(work->mSpeed, 0.5f) << "the coroutine has ended";

    // Stopped from outside in the middle of a stop: the time scale comes back.
    auto other = makeWork();
    other->startHitStop();
    frame(*other, true);
    ASSERT_EQ(other->mSpeed, 0.0f);
    other->stopCoroutines(cActWork::kOrderHitStop);
    EXPECT_EQ(other->mSpeed, 1.0f);
}

TEST_F(HitStop, AHeldWorkFallsOnlyForHoldModeOneAndReturnsWhenReleased) {
    for (const int32_t mode : {0, 1}) {
        SCOPED_TRACE(mode);
        auto holder = makeWork();
        auto held = makeWork();
        {
            // The holder's part alone keeps the record.
            cWorkHitHoldParams::SPtr record(new cWorkHitHoldParams(1, mode, holder.get(), held.get()));
            ASSERT_TRUE(holder->addHold(1, held.get(), record.get()));
        }
        held->startTween(QorTween::kPositionX, 2.0f, 0.0f, 2.0f);
        held->startCoroutine(&HeldWork::coActionHold, new HeldWork::QorCoArgscoActionHold(),
                             cActWork::kOrderAction);
        held->update();
        EXPECT_FALSE(held->hasTween(QorTween::kPositionX)) << "position motion stopped";
        EXPECT_EQ(held->hasTween(QorTween::kPositionY), mode == 1);
        EXPECT_FALSE(held->returned);

        holder->releaseHolds();
        held->mHold->update();
        held->update();
        EXPECT_TRUE(held->returned);
    }
}

} // namespace
