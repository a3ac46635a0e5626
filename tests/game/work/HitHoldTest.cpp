#include "game/work/cActWork.h"
#include "tests/game/work/WorkFixture.h"

namespace {

// A work that lets itself be held while the test says so.
class HoldableWork : public cActWork {
public:
    bool canBeHeld(uint32_t kinds) override {
        asked = kinds;
        return holdable;
    }
    bool holdable = true;
    uint32_t asked = 0;
};

// A record that counts its own updates.
class CountingHold : public cWorkHitHoldParams {
public:
    using cWorkHitHoldParams::cWorkHitHoldParams;
    bool update() override {
        ++updates;
        return false;
    }
    int updates = 0;
};

struct HitHold : WorkFixture {
    void SetUp() override {
        WorkFixture::SetUp();
        for (auto* work : {&holder, &held}) {
            *work = new HoldableWork();
            (*work)->hitInitialize(
                cHitWork::HitInitializeParams(2, nullptr, 0, nullptr, 0, {10.0f}, nullptr, 0));
        }
    }
    QorTSharedPointer<HoldableWork> holder, held;
};

TEST_F(HitHold, AddHoldRefusesKindsFromThreeAndMissingArguments) {
    cWorkHitHoldParams::SPtr record(new cWorkHitHoldParams(1, 0, holder.get(), held.get()));
    EXPECT_FALSE(cWorkHitHold::addHold(3, holder->mHold.get(), held->mHold.get(), record.get()));
    EXPECT_FALSE(cWorkHitHold::addHold(1, nullptr, held->mHold.get(), record.get()));
    EXPECT_FALSE(cWorkHitHold::addHold(1, holder->mHold.get(), held->mHold.get(), nullptr));
    EXPECT_TRUE(holder->mHold->mHolds.empty());
    EXPECT_TRUE(held->mHold->mHeldBy.empty());

    ASSERT_TRUE(holder->addHold(2, held.get(), record.get()));
    ASSERT_TRUE(holder->addHold(1, held.get(), record.get()));
    EXPECT_TRUE(held->isHeldBy(holder.get()));
    EXPECT_FALSE(holder->isHeldBy(held.get()));
    EXPECT_EQ(held->getFirstHeldByParams().get(), record.get());
    EXPECT_EQ(held->mHold->mHeldBy.begin()->first, 1u) << "lowest kind first";
}

TEST_F(HitHold, NoWorkMayHoldATargetSomeoneAlreadyHolds) {
    EXPECT_TRUE(holder->canHold(2, held.get()));
    EXPECT_EQ(held->asked, 0x4u) << "asked for the one kind";
    held->holdable = false;
    EXPECT_FALSE(holder->canHold(2, held.get()));

    held->holdable = true;
    QorTSharedPointer<HoldableWork> other(new HoldableWork());
    other->hitInitialize(cHitWork::HitInitializeParams(2, nullptr, 0, nullptr, 0, {10.0f}, nullptr, 0));
    cWorkHitHoldParams::SPtr record(new cWorkHitHoldParams(1, 0, other.get(), held.get()));
    ASSERT_TRUE(other->addHold(1, held.get(), record.get()));
    EXPECT_FALSE(holder->canHold(2, held.get()));
    EXPECT_FALSE(other->canHold(1, held.get())) << "not even its own holder";
}

TEST_F(HitHold, AHeldWorkThatCannotBeHeldIsReleasedWithoutTheRecordsUpdate) {
    QorTSharedPointer<CountingHold> record(new CountingHold(2, 1, holder.get(), held.get()));
    ASSERT_TRUE(holder->addHold(2, held.get(), record.get()));
    holder->mHold->update();
    EXPECT_EQ(record->updates, 1);
    EXPECT_EQ(held->asked, 0x4u) << "asked with the one bit of its kind";

    held->holdable = false;
    holder->mHold->update();
    EXPECT_EQ(record->updates, 1);
    EXPECT_TRUE(record->isReleased());
    EXPECT_EQ(record->mHoldKind, 0);
    EXPECT_FALSE(holder->hasHolds());
}

TEST_F(HitHold, EscapePressesCountDownUntilTheHoldBreaks) {
    QorTSharedPointer<cEmHitHoldParamsCommon> record(
        new cEmHitHoldParamsCommon(1, 0, holder.get(), held.get(), 2, 3));
    EXPECT_EQ(record->getEscapeTotal(), 3);
    EXPECT_EQ(record->getHeldFacingRule(), 2);
    ASSERT_TRUE(holder->addHold(1, held.get(), record.get()));

    application->triggered = {24, 31, 23};
    holder->mHold->update();
    EXPECT_EQ(record->getEscapeInputCount(), 2) << "button 23 is no escape button";
    EXPECT_EQ(record->getEscapeRemaining(), 1);
    EXPECT_TRUE(holder->hasHolds());

    application->triggered = {27};
    holder->mHold->update();
    EXPECT_EQ(record->getEscapeRemaining(), 0);
    EXPECT_TRUE(record->isReleased());
    EXPECT_FALSE(holder->hasHolds());
}

TEST_F(HitHold, AnEndlessHoldCountsPressesAndALockedInputCountsNone) {
    QorTSharedPointer<cEmHitHoldParamsCommon> record(
        new cEmHitHoldParamsCommon(1, 0, holder.get(), held.get(), 2, cWorkHitHoldParams::kNoEscape));
    ASSERT_TRUE(holder->addHold(1, held.get(), record.get()));
    application->triggered = {24, 25, 26, 27, 28, 29, 30, 31};
    for (int frame = 0; frame < 3; ++frame) holder->mHold->update();
    EXPECT_EQ(record->getEscapeInputCount(), 8);
    EXPECT_EQ(record->getEscapeRemaining(), cWorkHitHoldParams::kNoEscape);
    EXPECT_FALSE(record->isReleased());

    held->setWorkFlag(cWork::kFlagInputLock);
    holder->mHold->update();
    EXPECT_EQ(record->getEscapeInputCount(), 0);
}

TEST_F(HitHold, TheHeldSideNoticesAReleaseOnlyAtItsOwnUpdate) {
    {
        cWorkHitHoldParams::SPtr record(new cWorkHitHoldParams(1, 0, holder.get(), held.get()));
        ASSERT_TRUE(holder->addHold(1, held.get(), record.get()));
    }
    holder->releaseHolds();
    EXPECT_TRUE(held->isHeld());
    EXPECT_FALSE(held->getFirstHeldByParams());
    held->mHold->update();
    EXPECT_FALSE(held->isHeld());

    // Forgetting on the held side makes the holder let go at its next update.
    cWorkHitHoldParams::SPtr record(new cWorkHitHoldParams(1, 0, holder.get(), held.get()));
    ASSERT_TRUE(holder->addHold(1, held.get(), record.get()));
    held->clearHeldBy();
    holder->mHold->update();
    EXPECT_TRUE(record->isReleased());
    EXPECT_FALSE(holder->hasHolds());
}

TEST_F(HitHold, ADestroyedHolderLeavesOnlyAWatchToSweep) {
    {
        cWorkHitHoldParams::SPtr record(new cWorkHitHoldParams(1, 0, holder.get(), held.get()));
        ASSERT_TRUE(holder->addHold(1, held.get(), record.get()));
    }
    holder.reset();
    EXPECT_TRUE(held->isHeld());
    held->mHold->update();
    EXPECT_FALSE(held->isHeld());
}

} // namespace
