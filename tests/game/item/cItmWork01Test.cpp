#include "game/item/cItmWork01.h"

#include "engine/core/QorLittleEndian.h"
#include "game/work/DefeatReward.h"
#include "tests/game/item/ItemFixture.h"

#include <algorithm>

namespace {

constexpr uint32_t kMoneyAt = 0x80;
constexpr uint32_t kCollecting = 1u << 2;

struct EnergyCore : ItemFixture {
    static int32_t money() { return loadLEI32(slot() + kMoneyAt); }
    static void setMoney(int32_t value) { storeUnaligned<int32_t>(slot() + kMoneyAt, value); }
    static void setAbilities(uint32_t obtained, uint32_t switchedOn) {
        storeUnaligned<uint32_t>(slot() + Save::kAbilityOffset, obtained);
        storeUnaligned<uint32_t>(slot() + Save::kAbility2Offset, switchedOn);
    }
    // Large and small cores on the layer.
    std::pair<int, int> countCores() {
        int large = 0, small = 0;
        for (cItmWork01* core : itemsOf<cItmWork01>()) {
            if (core->getKind() == 1) ++large;
            if (core->getKind() == 0) ++small;
        }
        return {large, small};
    }
};

TEST_F(EnergyCore, RollsMapOntoTheOneDropTable) {
    struct Case {
        int32_t roll;
        int large, small;
    };
    const Case cases[] = {{0, 2, 0}, {1, 2, 0},  {2, 2, 0},  {3, 1, 0},  {6, 1, 0},
                          {7, 0, 2}, {10, 0, 2}, {11, 0, 1}, {16, 0, 1}, {17, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.roll);
        const cItmWork01::DropCounts counts = cItmWork01::countsForRoll(c.roll);
        EXPECT_EQ(counts.large, c.large);
        EXPECT_EQ(counts.small, c.small);
    }
    EXPECT_EQ(cItmWork01::rollDropRow(0).large + cItmWork01::rollDropRow(0).small, 0) << "row 0: nothing";
    for (uint32_t row : {1u, 2u, 7u}) {
        const cItmWork01::DropCounts counts = cItmWork01::rollDropRow(row);
        EXPECT_TRUE(counts.large + counts.small == 1 || counts.large + counts.small == 2) << row;
    }
}

TEST_F(EnergyCore, DefeatDropsAndAmountsMakeCoresAtThePoint) {
    dropDefeatItems({40.0f, 64.0f, 0.0f}, 0);
    EXPECT_TRUE(itemsOf<cItmWork01>().empty());
    application->setCurrentScene(nullptr);
    dropDefeatItems({40.0f, 64.0f, 0.0f}, 3);
    EXPECT_EQ(countCores(), std::make_pair(2, 0)) << "no scene: roll 0, two large cores";
    for (cItmWork01* core : itemsOf<cItmWork01>()) EXPECT_EQ(core->getPos().y, 64.0f);
    application->setCurrentScene(scene.get());
    context.getTaskRoot(cItmWork::kLayer)->removeAllChildren();

    struct Case {
        int32_t amount;
        int large, small;
    };
    for (const Case& c : {Case{250, 2, 2}, Case{100, 1, 0}, Case{99, 0, 4}, Case{0, 0, 0}, Case{-5, 0, 0}}) {
        SCOPED_TRACE(c.amount);
        cItmWork01::spawnCoresForAmount({40.0f, 64.0f, 0.0f}, c.amount);
        EXPECT_EQ(countCores(), std::make_pair(c.large, c.small));
        context.getTaskRoot(cItmWork::kLayer)->removeAllChildren();
    }
}

TEST_F(EnergyCore, DroppedCoresHopWithALifeTimeCollectingOnesFollowWithout) {
    cItmWork01* hopper = cItmWork01::createAt({40.0f, 64.0f, 0.0f}, 0);
    EXPECT_EQ(hopper->mLifeTime, 300.0f);
    EXPECT_EQ(hopper->mActionHash, calcNameHash("co_drop"));
    frames(1);
    EXPECT_GT(hopper->getTweenValue(QorTween::kPositionY), 0.0f) << "up first";
    setAbilities(kCollecting, kCollecting);
    cItmWork01* follower = cItmWork01::createAt({40.0f, 64.0f, 0.0f}, 1);
    EXPECT_EQ(follower->mLifeTime, -1.0f);
    EXPECT_EQ(follower->mActionHash, calcNameHash("co_followPL"));
}

TEST_F(EnergyCore, TouchPaysMoneyCappedAndRecordsSuperCores) {
    struct Case {
        const char* what;
        int32_t kind, flagIndex;
        int32_t before, after;
        bool bit12;
    };
    const Case cases[] = {
        {"small", 3, 0, 0, 30, false},
        {"large", 4, 0, 10, 110, false},
        {"large at the cap", 4, 0, 9999990, 9999999, false},
        {"super, index 12", 5, 12, 0, 1000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setMoney(c.before);
        storeUnaligned<uint32_t>(slot() + cItmWork01::kItemFlagsOffset, 0);
        auto core = hold(cItmWork01::createPlaced({40.0f, 64.0f, 0.0f}, c.kind, c.flagIndex, 0, 0, 0));
        frames(2);
        ASSERT_FALSE(core->mEnd);
        sounds.clear();
        touch(*core);
        frames(1);
        EXPECT_EQ(money(), c.after);
        EXPECT_EQ(cItmWork01::getSlotFlagBit(12), c.bit12);
        EXPECT_EQ(core->mActionHash, calcNameHash("co_getDisappear"));
        EXPECT_TRUE(slotChanged());
        frames(2);
        EXPECT_TRUE(core->mEnd) << "no pickup motion to wait for";
        context.getTaskRoot(cItmWork::kLayer)->removeAllChildren();
    }
}

TEST_F(EnergyCore, SuperCoresAndHardSlotsEndAtOnce) {
    struct Case {
        const char* what;
        int32_t kind, flagIndex;
        uint32_t slotIndex;
        bool flagSet;
        bool stays;
    };
    const Case cases[] = {
        {"super, index 13", 5, 13, 0, false, false}, {"super, already collected", 5, 4, 0, true, false},
        {"super, new", 5, 4, 0, false, true},        {"small in hard slot 12", 3, 0, 12, false, false},
        {"small in slot 9", 3, 0, 9, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setSlot(c.slotIndex);
        storeUnaligned<uint32_t>(slot() + cItmWork01::kItemFlagsOffset, c.flagSet ? 1u << 4 : 0u);
        auto core = hold(cItmWork01::createPlaced({40.0f, 64.0f, 0.0f}, c.kind, c.flagIndex, 0, 0, 0));
        frames(2);
        EXPECT_EQ(core->mEnd == 0, c.stays);
        context.getTaskRoot(cItmWork::kLayer)->removeAllChildren();
    }
}

TEST_F(EnergyCore, SlotOperationsMarkTheSlotOnlyWhenTheyChangeIt) {
    cItmWork01::setSlotFlagBit(33);
    EXPECT_TRUE(cItmWork01::getSlotFlagBit(33));
    EXPECT_EQ(loadLE32(slot() + cItmWork01::kItemFlagsOffset + 4), 2u) << "word 1, bit 1";
    EXPECT_TRUE(slotChanged());
    Save::cManager::destroy();
    Save::cManager::create()->getCurrentGameData()[cItmWork01::kItemFlagsOffset] = 8;
    cItmWork01::setSlotFlagBit(3);
    EXPECT_FALSE(slotChanged()) << "already set";
}

TEST_F(EnergyCore, AFollowerWhoseTargetIsDefeatedGlidesOffAndFades) {
    setAbilities(kCollecting, kCollecting);
    cActWork::SPtr player = makePlayer(400.0f, 64.0f);
    add(player.get());
    player->hitInitialize(
        cHitWork::HitInitializeParams(cHitWork::kHitKindPlayer, nullptr, 0, nullptr, 0, {10.0f}, nullptr, 0));
    auto core = hold(cItmWork01::createAt({40.0f, 64.0f, 0.0f}, 0));
    frames(3);
    ASSERT_EQ(core->mActionHash, calcNameHash("co_followPL"));
    player->setVital(0.0f, 10.0f);
    frames(2);
    EXPECT_EQ(core->mActionHash, calcNameHash("co_selfDisappear"));
    const float vx = core->getTweenValue(QorTween::kPositionX);
    frames(10);
    EXPECT_EQ(core->getTweenValue(QorTween::kPositionX), vx) << "a straight glide";
    EXPECT_LT(core->mSeq.mSeq->mModColor.a, 0.8f);
    frames(25);
    EXPECT_TRUE(core->mEnd);
    EXPECT_EQ(money(), 0) << "nothing given";
}

TEST_F(EnergyCore, ACoreCollectedWhileBlinkingShowsItsPickup) {
    auto core = hold(cItmWork01::createPlaced({40.0f, 64.0f, 0.0f}, 3, 0, 0, 0, 0));
    core->setLifeTime(30.0f);
    for (int i = 0; i < 20 && core->mVisible; ++i) frames(1);
    ASSERT_FALSE(core->mVisible);
    touch(*core);
    frames(1);
    EXPECT_TRUE(core->mVisible);
}

} // namespace
