#include "game/work/cPlStatusVorav.h"

#include "engine/core/QorLittleEndian.h"
#include "game/data/SaveManager.h"
#include "game/frame/cPlStatusControl.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Blitz = cPlStatusVorav::BlitzEnergy;
using ExWeapon = cPlStatusVorav::ExWeaponEnergy;

cPlStatusVorav::SPtr makeStatus() {
    cPlStatusVorav::SPtr status(new cPlStatusVorav());
    status->init(100.0f, 100.0f);
    return status;
}

// The current slot's abilities, obtained and equipped.
void setAbilities(const std::vector<int>& abilities) {
    uint32_t bits = 0;
    for (int n : abilities) bits |= 1u << n;
    uint8_t* slot = Save::cManager::getInstance()->getCurrentGameData();
    storeUnaligned(slot + Save::kAbilityOffset, bits);
    storeUnaligned(slot + Save::kAbility2Offset, bits);
}

struct PlStatus : ::testing::Test {
    void SetUp() override { Save::cManager::create(); }
    void TearDown() override { Save::cManager::destroy(); }
};

TEST(PlStatusVital, InitKeepsAGreaterVitalAndTheMaximumLowersIt) {
    cPlStatusVorav::SPtr status(new cPlStatusVorav());
    status->setDefeated();
    status->init(100.0f, 150.0f);
    EXPECT_EQ(status->getVital(), 150.0f) << "no clamping at init";
    EXPECT_FALSE(status->isDefeated());
    status->setVital(150.0f);
    EXPECT_EQ(status->getVital(), 100.0f);

    status->setVitalMax(80.0f);
    EXPECT_EQ(status->getVital(), 80.0f);
    status->setVitalMax(120.0f);
    EXPECT_EQ(status->getVital(), 80.0f) << "a raised maximum leaves the vital";
    status->setVitalAndMax(60.0f);
    EXPECT_EQ(status->getVital(), 60.0f);
    EXPECT_EQ(status->getVitalMax(), 60.0f);
}

TEST(PlStatusControl, WithoutAStatusEveryAnswerIsNeutral) {
    cPlStatusControl control;
    control.update(1.0f);
    control.requestHeal();
    control.requestSPSkill();
    control.setVitalMax(10.0f);
    EXPECT_EQ(control.getVital(), 0.0f);
    EXPECT_EQ(control.getVitalMax(), 0.0f);
    EXPECT_EQ(control.getVitalRate(), 1.0f);
    EXPECT_FALSE(control.isDefeated());
    EXPECT_FALSE(control.isBlitzDraining() || control.isBlitzEmptyUse() || control.isBlitzEmptied() ||
                 control.isBlitzUnlimited());
    EXPECT_EQ(control.getBlitzEnergy(), 0.0f);
    EXPECT_EQ(control.getExWeaponNo(), -1);
    EXPECT_EQ(control.getExWeaponEnergy(0), 0.0f);
    EXPECT_FALSE(control.canUseExWeapon(0));
    EXPECT_FALSE(control.isPartnerPresent() || control.isHealBusy() || control.isSPSkillBusy());
    EXPECT_FALSE(control.canStartSPSkill());
    EXPECT_EQ(control.getSkillEnergyRate(), 0.0f);
}

TEST(PlStatusControl, VitalReadsFollowTheViewAndAZeroMaximumReadsOne) {
    cPlStatusControl control;
    control.createStatus(0, 200.0f, 50.0f);
    ASSERT_NE(dynamic_cast<cPlStatusVorav*>(control.getStatus()), nullptr);
    EXPECT_EQ(control.getVitalRate(), 1.0f) << "the view is not pointed by createStatus";
    control.setViewDetached(0);
    EXPECT_EQ(control.getVitalRate(), 0.25f);
    control.getStatus()->setDefeated();
    EXPECT_TRUE(control.isDefeated());
    control.setViewDetached(1);
    EXPECT_EQ(control.mViewDetached, 1);
    EXPECT_EQ(control.getVital(), 0.0f);
    EXPECT_FALSE(control.isDefeated());
    EXPECT_EQ(control.getBlitzEnergyMax(), 180.0f) << "the energies do not need the view";

    control.setViewDetached(0);
    control.setVitalAndMax(0.0f);
    EXPECT_EQ(control.getVitalRate(), 1.0f);
}

TEST(PlStatusControl, AReplacedStatusLivesOnForItsHolders) {
    cPlStatusControl control;
    control.createStatus(0, 100.0f, 100.0f);
    control.setViewDetached(0);
    const cPlStatusBase::SPtr held = control.mStatus;
    control.createStatus(0, 40.0f, 20.0f);
    EXPECT_EQ(held->getVitalMax(), 100.0f) << "the old status lives on for its holder";
    EXPECT_EQ(control.getStatus()->getVitalMax(), 40.0f);
    EXPECT_EQ(control.getVital(), 100.0f) << "the view still shows the held old status";
    control.setViewDetached(0);
    EXPECT_EQ(control.getVitalRate(), 0.5f);

    control.createStatus(0, 10.0f, 10.0f);
    EXPECT_TRUE(control.mView.isNull()) << "the unheld status went and emptied the view";
    EXPECT_EQ(control.getVitalRate(), 1.0f);
}

TEST(PlStatusBlitz, LimitedModeFillsHoldsFifteenUpdatesAndEmptiesOnThe194th) {
    Blitz blitz;
    blitz.update(1.0f);
    EXPECT_EQ(blitz.getValue(), 0.0f) << "mode 0 applied: empty";

    blitz.mMode = 1;
    blitz.mFlags = Blitz::kRefillOnHit; // dropped in the frame of the change
    int emptyAt = 0;
    for (int update = 1; update <= 200 && !emptyAt; ++update) {
        blitz.update(1.0f);
        if (update == 1 || update == 14) {
            EXPECT_EQ(blitz.getValue(), 180.0f) << "held at update " << update;
        } else if (update == 15) {
            EXPECT_EQ(blitz.getValue(), 179.0f) << "the drain starts";
        }
        if (blitz.isEmpty()) emptyAt = update;
    }
    EXPECT_EQ(emptyAt, 194);
    EXPECT_TRUE(blitz.isDraining());
}

TEST(PlStatusBlitz, RequestsRefillAndHoldInLimitedModeAndRaiseTheirNotices) {
    Blitz blitz(1);
    blitz.update(1.0f);
    for (int i = 0; i < 60; ++i) blitz.update(1.0f);
    ASSERT_EQ(blitz.getValue(), 133.0f);

    blitz.mFlags = Blitz::kRefillOnKick;
    blitz.update(1.0f);
    EXPECT_EQ(blitz.getValue(), 180.0f) << "topped up and held";
    for (int i = 0; i < 14; ++i) blitz.update(1.0f);
    EXPECT_EQ(blitz.getValue(), 180.0f) << "the hold restarted and the gain kept it that frame";
    blitz.update(1.0f);
    EXPECT_EQ(blitz.getValue(), 179.0f);

    blitz.mFlags = Blitz::kHoldFull | Blitz::kEmptyUse | Blitz::kEmptied;
    blitz.update(1.0f);
    EXPECT_EQ(blitz.getValue(), 180.0f);
    EXPECT_FALSE(blitz.isDraining()) << "holding full";
    EXPECT_TRUE(blitz.isEmptyUseNotified());
    EXPECT_TRUE(blitz.isEmptiedNotified());
    EXPECT_EQ(blitz.mFlags & 0x1Fu, 0u) << "the requests are consumed";
    blitz.update(1.0f);
    EXPECT_TRUE(blitz.isDraining());
    EXPECT_FALSE(blitz.isEmptyUseNotified() || blitz.isEmptiedNotified());
}

TEST(PlStatusBlitz, UnlimitedModeStaysFullAndDrainsOnlyInItsNotice) {
    Blitz blitz(2);
    blitz.set(10.0f, 180.0f);
    blitz.update(1.0f);
    EXPECT_TRUE(blitz.isUnlimited());
    EXPECT_EQ(blitz.getValue(), 180.0f);
    blitz.mFlags = Blitz::kRefillOnHit;
    blitz.decrease(50.0f);
    for (int i = 0; i < 300; ++i) blitz.update(1.0f);
    EXPECT_EQ(blitz.getValue(), 130.0f) << "no drain and no refill request served";
    EXPECT_TRUE(blitz.isDraining()) << "the draining notice follows the mode, not the gauge";
    blitz.mFlags = Blitz::kHoldFull;
    blitz.update(1.0f);
    EXPECT_FALSE(blitz.isDraining());
}

TEST_F(PlStatus, TheSelectedWeaponRecoversTwoAFrameAfterItsDelay) {
    struct Case {
        int32_t entry;
        int frames;
    };
    for (const Case& c : {Case{0, 180}, Case{3, 600}}) {
        SCOPED_TRACE(c.entry);
        cPlStatusVorav::SPtr status = makeStatus();
        status->setExWeaponNo(c.entry);
        ExWeapon::Params& gauge = *status->mExWeaponEnergy.getEntry(uint32_t(c.entry));
        gauge.decrease(100.0f);
        status->update(1.0f); // the frame of the use
        for (int frame = 1; frame < c.frames; ++frame) status->update(1.0f);
        EXPECT_EQ(gauge.getValue(), 100.0f);
        status->update(1.0f);
        EXPECT_EQ(gauge.getValue(), 102.0f);
        EXPECT_EQ(status->mExWeaponEnergy.getEntry(1)->getValue(), 200.0f);
    }
}

TEST_F(PlStatus, AWeaponRecoversOnlyWhileSelectedAndNotSuspended) {
    cPlStatusVorav::SPtr status = makeStatus();
    ExWeapon& energy = status->mExWeaponEnergy;
    energy.getEntry(2)->decrease(100.0f);
    for (int i = 0; i < 1000; ++i) status->update(1.0f);
    EXPECT_EQ(energy.getEntry(2)->getValue(), 100.0f) << "not selected";

    status->setExWeaponNo(2);
    for (int i = 0; i < 179; ++i) status->update(1.0f);
    EXPECT_EQ(energy.getEntry(2)->getValue(), 100.0f) << "a switch waits the delay too";
    energy.mFlags = ExWeapon::kSuspendSelected | ExWeapon::kOverDrive;
    status->update(1.0f);
    EXPECT_EQ(energy.getEntry(2)->getValue(), 100.0f);
    EXPECT_EQ(energy.mFlags, ExWeapon::kOverDrive) << "the suspensions last one frame";
    energy.mFlags = ExWeapon::kSuspendEntry3;
    status->update(1.0f);
    EXPECT_EQ(energy.getEntry(2)->getValue(), 102.0f) << "the entry 3 suspension spares the others";

    status->setExWeaponNo(3);
    energy.getEntry(3)->decrease(50.0f);
    for (int i = 0; i < 600; ++i) {
        energy.mFlags = ExWeapon::kSuspendEntry3;
        status->update(1.0f);
    }
    EXPECT_EQ(energy.getEntry(3)->getValue(), 150.0f);
}

TEST_F(PlStatus, CostsFollowTheAbilities) {
    struct Case {
        std::vector<int> abilities;
        bool overDrive;
        uint8_t kind;
        float cost;
    };
    const Case cases[] = {
        {{}, false, 5, 60.0f},      {{}, false, 3, 40.0f},    {{8}, false, 5, 30.0f},
        {{8}, false, 6, 1.0f},      {{17, 8}, true, 8, 0.0f}, {{17, 8}, true, 5, 0.0f},
        {{17, 8}, false, 8, 15.0f}, {{17}, true, 0, 0.0f},    {{21}, false, 5, 0.0f},
        {{21, 8}, false, 4, 25.0f}, {{}, false, 9, 0.0f},     {{}, false, 255, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.kind) << (c.overDrive ? " over drive" : ""));
        setAbilities(c.abilities);
        ExWeapon energy;
        energy.mFlags = c.overDrive ? ExWeapon::kOverDrive : 0;
        EXPECT_EQ(cPlStatusVorav::calcExWeaponCost(energy, c.kind), c.cost);
    }
}

TEST_F(PlStatus, PayingTakesFromTheKindsEntryAndStopsAtZero) {
    cPlStatusVorav::SPtr status = makeStatus();
    ExWeapon& energy = status->mExWeaponEnergy;
    EXPECT_TRUE(energy.consume(4)); // Burst level 2 pays from entry 2
    EXPECT_EQ(energy.getEntry(2)->getValue(), 150.0f);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(energy.consume(3));
    EXPECT_EQ(energy.getEntry(2)->getValue(), 30.0f);
    EXPECT_FALSE(energy.canAfford(3));
    EXPECT_TRUE(energy.consume(3));
    EXPECT_EQ(energy.getEntry(2)->getValue(), 0.0f);

    EXPECT_FALSE(energy.canAfford(9));
    EXPECT_FALSE(energy.consume(9));
    EXPECT_TRUE(energy.canAfford(5));

    cPlStatusControl control;
    control.mStatus = status;
    EXPECT_FALSE(control.canUseExWeapon(2)) << "entry 2 is empty";
    EXPECT_TRUE(control.canUseExWeapon(3));
    EXPECT_FALSE(control.canUseExWeapon(7));
    EXPECT_EQ(control.getExWeaponEnergyRate(3), 1.0f);
    EXPECT_EQ(control.getExWeaponEnergyMax(7), 0.0f);
}

TEST_F(PlStatus, TheSkillGaugeFillsIn5400FramesUnlessSuspended) {
    cPlStatusVorav::SPtr status = makeStatus();
    cPlStatusControl control;
    control.mStatus = status;
    status->mSPSkillAvailable = true;
    EXPECT_TRUE(control.canStartSPSkill());
    EXPECT_TRUE(status->mSkillEnergy.useAll());
    EXPECT_FALSE(control.canStartSPSkill());

    status->mSkillEnergy.mFlags = cPlStatusVorav::SkillEnergy::kSuspend;
    status->update(1.0f);
    EXPECT_EQ(control.getSkillEnergyRate(), 0.0f);
    EXPECT_EQ(status->mSkillEnergy.mFlags, 0u);
    for (int i = 0; i < 5399; ++i) status->update(1.0f);
    EXPECT_FALSE(status->mSkillEnergy.isFull());
    status->update(1.0f);
    EXPECT_TRUE(status->mSkillEnergy.isFull());
    status->mSPSkillAvailable = false;
    EXPECT_FALSE(control.canStartSPSkill());
}

TEST(PlStatusControl, HandShakesSetRequestAndBusyTogether) {
    cPlStatusControl control;
    control.createStatus(0, 1.0f, 1.0f);
    auto* status = dynamic_cast<cPlStatusVorav*>(control.getStatus());
    ASSERT_NE(status, nullptr);
    control.requestHeal();
    control.requestSPSkill();
    EXPECT_TRUE(status->mHealRequest && status->mHealBusy && status->mSPSkillRequest && status->mSPSkillBusy);
    status->mHealRequest = status->mSPSkillRequest = false;
    EXPECT_TRUE(control.isHealBusy() && control.isSPSkillBusy());
    control.setExWeaponNo(4);
    EXPECT_EQ(control.getExWeaponNo(), 4);
}

} // namespace
