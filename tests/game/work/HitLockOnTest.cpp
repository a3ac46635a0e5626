#include "game/work/cActWork.h"
#include "game/work/cWorkHitLockOn.h"
#include "tests/game/work/WorkFixture.h"

namespace {

struct HitLockOn : WorkFixture {
    void SetUp() override {
        WorkFixture::SetUp();
        target = new cActWork();
        target->hitInitialize(cHitWork::HitInitializeParams(2, nullptr, 0, nullptr, 0, {10.0f}, nullptr, 0));
    }
    QorTSharedPointer<cActWork> target;
};

TEST_F(HitLockOn, OnlyKindZeroOnAHitAliveTargetIsListed) {
    cWorkHitLockOnParams::SPtr record(new cWorkHitLockOnParams(target.get(), 0.0f));
    EXPECT_FALSE(target->addLockOn(1, record.get()));
    EXPECT_FALSE(target->addLockOn(0, nullptr));
    QorTSharedPointer<cActWork> bare(new cActWork());
    cWorkHitLockOnParams::SPtr onBare(new cWorkHitLockOnParams(bare.get(), 0.0f));
    EXPECT_FALSE(target->addLockOn(0, onBare.get())) << "no hit parameters, not hit-alive";
    target->setDefenseEnable(false);
    EXPECT_FALSE(target->addLockOn(0, record.get()));
    EXPECT_FALSE(target->hasLockOn());

    target->setDefenseEnable(true);
    EXPECT_TRUE(target->addLockOn(0, record.get()));
    EXPECT_TRUE(target->hasLockOn());
}

TEST_F(HitLockOn, ATimedRecordRunsOutAndAnUntimedOneKeepsItsTarget) {
    cWorkHitLockOnParams timed(target.get(), 3.0f);
    EXPECT_TRUE(timed.update(1.0f));
    EXPECT_TRUE(timed.update(1.0f));
    EXPECT_FALSE(timed.update(1.0f)) << "remaining 1 is not above 1";
    EXPECT_TRUE(timed.isTargetLost());
    EXPECT_EQ(timed.mLockOnRemaining, 0.0f);

    cWorkHitLockOnParams untimed(target.get(), 0.0f);
    for (int frame = 0; frame < 5; ++frame) EXPECT_FALSE(untimed.update(1.0f));
    EXPECT_EQ(untimed.getTargetWork(), target.get());
    target->setVital(0.0f, 10.0f);
    EXPECT_FALSE(untimed.update(1.0f));
    EXPECT_TRUE(untimed.isTargetLost()) << "an emptied target is dropped";
}

TEST_F(HitLockOn, ClearCancelsTheRecordsAndDroppedRecordsAreSwept) {
    cWorkHitLockOnParams::SPtr kept(new cWorkHitLockOnParams(target.get(), 480.0f));
    cWorkHitLockOnParams::SPtr dropped(new cWorkHitLockOnParams(target.get(), 0.0f));
    ASSERT_TRUE(target->addLockOn(0, kept.get()));
    ASSERT_TRUE(target->addLockOn(0, dropped.get()));
    dropped.reset();
    EXPECT_TRUE(target->hasLockOn());
    target->updateHitParts();
    ASSERT_EQ(target->mLockOn->mEntries[0].size(), 1u);

    target->clearLockOn();
    EXPECT_FALSE(target->hasLockOn());
    EXPECT_TRUE(kept->isTargetLost());
    EXPECT_EQ(kept->mLockOnRemaining, 0.0f);
    EXPECT_EQ(kept->mLockOnDuration, 480.0f);
}

} // namespace
