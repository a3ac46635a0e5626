#include "game/data/ExWeaponEffectName.h"

#include <gtest/gtest.h>

#include <set>

TEST(ExWeaponEffectName, MarkersHashTheFullWidthSpace) {
    EXPECT_EQ(ExWeaponEffectName::AnchorNexusMarker, 0x6E7016C1u);
    EXPECT_EQ(calcNameHash("アンカーネクサス\u3000マーカー"), 0x6E7016C1u);
    EXPECT_EQ(calcNameHash("アンカーネクサス マーカー"), 0xC0081582u);
    EXPECT_EQ(ExWeaponEffectName::LuciferAnchorNexusMarker,
              calcNameHash("ルシフェル_アンカーネクサス\u3000マーカー"));
    EXPECT_EQ(ExWeaponEffectName::OpticRoundHomingImpact,
              calcNameHash("オプティックラウンド_ホーミング着弾"));
}

TEST(ExWeaponEffectName, FortyNineDistinctNamesAndTheLargeFireballBorrowsTheMediumVanish) {
    EXPECT_EQ(ExWeaponEffectName::MegidoBurstLargeFireballVanish,
              ExWeaponEffectName::MegidoBurstMediumFireballVanish);
    const uint32_t named[] = {
        ExWeaponEffectName::AnchorNexusLine,
        ExWeaponEffectName::AnchorNexusLineVanish,
        ExWeaponEffectName::AnchorNexusMarker,
        ExWeaponEffectName::AnchorNexusDash01,
        ExWeaponEffectName::AnchorNexusDashRelease,
        ExWeaponEffectName::AnchorNexusDashBack,
        ExWeaponEffectName::LuciferAnchorNexusLine,
        ExWeaponEffectName::LuciferAnchorNexusLineVanish,
        ExWeaponEffectName::LuciferAnchorNexusMarker,
        ExWeaponEffectName::LuciferAnchorNexusDash01,
        ExWeaponEffectName::LuciferAnchorNexusDashRelease,
        ExWeaponEffectName::LuciferAnchorNexusDashBack,
        ExWeaponEffectName::SpinChopperStart,
        ExWeaponEffectName::SpinChopper,
        ExWeaponEffectName::SpinChopperVanish,
        ExWeaponEffectName::SpinChopperSmallPropeller,
        ExWeaponEffectName::SpinChopperSmallPropellerVanish,
        ExWeaponEffectName::MegidoBurstSmallCharge,
        ExWeaponEffectName::MegidoBurstSmallSparks,
        ExWeaponEffectName::MegidoBurstSmallFireball,
        ExWeaponEffectName::MegidoBurstSmallFireballVanish,
        ExWeaponEffectName::MegidoBurstMediumCharge,
        ExWeaponEffectName::MegidoBurstMediumSparks,
        ExWeaponEffectName::MegidoBurstMediumFireball,
        ExWeaponEffectName::MegidoBurstMediumFireballVanish,
        ExWeaponEffectName::MegidoBurstLargeCharge,
        ExWeaponEffectName::MegidoBurstLargeSparks,
        ExWeaponEffectName::MegidoBurstLargeFireball,
        ExWeaponEffectName::MegidoBurstResidualFire,
        ExWeaponEffectName::MegidoBurstResidualFireVanish,
        ExWeaponEffectName::TimeFreezerEffect,
        ExWeaponEffectName::TimeFreezerCrystal,
        ExWeaponEffectName::TimeFreezerCrystalVanish,
        ExWeaponEffectName::TimeFreezerLockOnCrystal,
        ExWeaponEffectName::TimeFreezerLockOnCrystalVanish,
        ExWeaponEffectName::GatlingSquallAppear,
        ExWeaponEffectName::GatlingSquallIdleSpin,
        ExWeaponEffectName::GatlingSquallFire,
        ExWeaponEffectName::GatlingSquallShell,
        ExWeaponEffectName::GatlingSquallCartridge,
        ExWeaponEffectName::GatlingSquallExit,
        ExWeaponEffectName::RapidRipperNormal,
        ExWeaponEffectName::RapidRipperLockOn,
        ExWeaponEffectName::OpticRoundLaserRoot,
        ExWeaponEffectName::OpticRoundLaserRootRelease,
        ExWeaponEffectName::OpticRoundBarrier,
        ExWeaponEffectName::OpticRoundBarrierVanish,
        ExWeaponEffectName::OpticRoundHomingLaser,
        ExWeaponEffectName::OpticRoundHomingImpact,
    };
    EXPECT_EQ(std::size(named), 49u);
    EXPECT_EQ(std::set<uint32_t>(std::begin(named), std::end(named)).size(), 49u);
}
