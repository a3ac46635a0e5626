#pragma once
// The effect names of the player's extra weapons, as the name hashes the
// weapons' effect works play their animations by. Weapon code names the
// constant, never the text.

#include "engine/core/QorNameHash.h"

#include <cstdint>

namespace ExWeaponEffectName {

inline constexpr uint32_t AnchorNexusLine = constNameHash("アンカーネクサス_ライン");
inline constexpr uint32_t AnchorNexusLineVanish = constNameHash("アンカーネクサス_ライン_消滅");
// The marker names part the words with a full-width space (U+3000).
inline constexpr uint32_t AnchorNexusMarker = constNameHash("アンカーネクサス　マーカー");
inline constexpr uint32_t AnchorNexusDash01 = constNameHash("アンカーネクサス突進01");
inline constexpr uint32_t AnchorNexusDashRelease = constNameHash("アンカーネクサス突進解除");
inline constexpr uint32_t AnchorNexusDashBack = constNameHash("アンカーネクサス突進奥");
inline constexpr uint32_t LuciferAnchorNexusLine = constNameHash("ルシフェル_アンカーネクサス_ライン");
inline constexpr uint32_t LuciferAnchorNexusLineVanish =
    constNameHash("ルシフェル_アンカーネクサス_ライン_消滅");
inline constexpr uint32_t LuciferAnchorNexusMarker = constNameHash("ルシフェル_アンカーネクサス　マーカー");
inline constexpr uint32_t LuciferAnchorNexusDash01 = constNameHash("ルシフェル_アンカーネクサス突進01");
inline constexpr uint32_t LuciferAnchorNexusDashRelease =
    constNameHash("ルシフェル_アンカーネクサス突進解除");
inline constexpr uint32_t LuciferAnchorNexusDashBack = constNameHash("ルシフェル_アンカーネクサス突進奥");
inline constexpr uint32_t SpinChopperStart = constNameHash("スピンチョッパー開始");
inline constexpr uint32_t SpinChopper = constNameHash("スピンチョッパー");
inline constexpr uint32_t SpinChopperVanish = constNameHash("スピンチョッパー消滅");
inline constexpr uint32_t SpinChopperSmallPropeller = constNameHash("スピンチョッパー_小プロペラ");
inline constexpr uint32_t SpinChopperSmallPropellerVanish = constNameHash("スピンチョッパー_小プロペラ消滅");
inline constexpr uint32_t MegidoBurstSmallCharge = constNameHash("メギドバースト_小チャージ");
inline constexpr uint32_t MegidoBurstSmallSparks = constNameHash("メギドバースト_小火の粉");
inline constexpr uint32_t MegidoBurstSmallFireball = constNameHash("メギドバースト_小火炎弾");
inline constexpr uint32_t MegidoBurstSmallFireballVanish = constNameHash("メギドバースト_小火炎弾消滅");
inline constexpr uint32_t MegidoBurstMediumCharge = constNameHash("メギドバースト_中チャージ");
inline constexpr uint32_t MegidoBurstMediumSparks = constNameHash("メギドバースト_中火の粉");
inline constexpr uint32_t MegidoBurstMediumFireball = constNameHash("メギドバースト_中火炎弾");
inline constexpr uint32_t MegidoBurstMediumFireballVanish = constNameHash("メギドバースト_中火炎弾消滅");
inline constexpr uint32_t MegidoBurstLargeCharge = constNameHash("メギドバースト_大チャージ");
inline constexpr uint32_t MegidoBurstLargeSparks = constNameHash("メギドバースト_大火の粉");
inline constexpr uint32_t MegidoBurstLargeFireball = constNameHash("メギドバースト_大火炎弾");
// The large fireball vanishes with the medium one's effect.
inline constexpr uint32_t MegidoBurstLargeFireballVanish = MegidoBurstMediumFireballVanish;
inline constexpr uint32_t MegidoBurstResidualFire = constNameHash("メギドバースト_残留火");
inline constexpr uint32_t MegidoBurstResidualFireVanish = constNameHash("メギドバースト_残留火弾消滅");
inline constexpr uint32_t TimeFreezerEffect = constNameHash("タイムフリーザー_エフェクト");
inline constexpr uint32_t TimeFreezerCrystal = constNameHash("タイムフリーザー_結晶エフェクト");
inline constexpr uint32_t TimeFreezerCrystalVanish = constNameHash("タイムフリーザー_結晶エフェクト消滅");
inline constexpr uint32_t TimeFreezerLockOnCrystal = constNameHash("タイムフリーザー_ロックオン結晶");
inline constexpr uint32_t TimeFreezerLockOnCrystalVanish =
    constNameHash("タイムフリーザー_ロックオン結晶消滅");
inline constexpr uint32_t GatlingSquallAppear = constNameHash("ガトリングスコール_出現");
inline constexpr uint32_t GatlingSquallIdleSpin = constNameHash("ガトリングスコール_空転");
inline constexpr uint32_t GatlingSquallFire = constNameHash("ガトリングスコール_発射");
inline constexpr uint32_t GatlingSquallShell = constNameHash("ガトリングスコール_シェル");
inline constexpr uint32_t GatlingSquallCartridge = constNameHash("ガトリングスコール_薬莢");
inline constexpr uint32_t GatlingSquallExit = constNameHash("ガトリングスコール_退場");
inline constexpr uint32_t RapidRipperNormal = constNameHash("ラピッドリッパー_通常");
inline constexpr uint32_t RapidRipperLockOn = constNameHash("ラピッドリッパー_ロックオン");
inline constexpr uint32_t OpticRoundLaserRoot = constNameHash("オプティックラウンド_レーザー根本");
inline constexpr uint32_t OpticRoundLaserRootRelease = constNameHash("オプティックラウンド_レーザー根本解除");
inline constexpr uint32_t OpticRoundBarrier = constNameHash("オプティックラウンド_バリア");
inline constexpr uint32_t OpticRoundBarrierVanish = constNameHash("オプティックラウンド_バリア消滅");
inline constexpr uint32_t OpticRoundHomingLaser = constNameHash("オプティックラウンド_ホーミングレーザー");
inline constexpr uint32_t OpticRoundHomingImpact = constNameHash("オプティックラウンド_ホーミング着弾");

} // namespace ExWeaponEffectName
