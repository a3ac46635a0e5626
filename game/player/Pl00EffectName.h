#pragma once
// The player's effect sequence names and the demo actions an event may ask
// of it, as the name hashes they are played and compared by. Player code
// names the constant, never the text.

#include "engine/core/QorNameHash.h"

#include <cstdint>

namespace Pl00EffectName {

inline constexpr uint32_t RecoilDashFront = constNameHash("リコイルダッシュ_ef手前");
inline constexpr uint32_t RecoilDashBack = constNameHash("リコイルダッシュ_ef奥");
inline constexpr uint32_t RecoilDashEnd = constNameHash("リコイルダッシュ終了エフェクト");
inline constexpr uint32_t HoverVernier = constNameHash("ホバーバーニアエフェクト");
inline constexpr uint32_t HoverVernierBlitz = constNameHash("ホバーバーニアエフェクト（ブリッツ）");
inline constexpr uint32_t HoverEndVernier = constNameHash("ホバー終了バーニア");
inline constexpr uint32_t HoverEndVernierBlitz = constNameHash("ホバー終了バーニア（ブリッツ）");
// The phantoms share their names with body motions 16-18 and 20-23.
inline constexpr uint32_t PhantomFlySide = constNameHash("飛行移動（横）");
inline constexpr uint32_t PhantomFlyUp = constNameHash("飛行移動（斜上）");
inline constexpr uint32_t PhantomFlyDown = constNameHash("飛行移動（斜下）");
inline constexpr uint32_t PhantomLandGround = constNameHash("飛行ダッシュ着地（地面）");
inline constexpr uint32_t PhantomLandCeiling = constNameHash("飛行ダッシュ着地（天井）");
inline constexpr uint32_t PhantomLandWallUpper = constNameHash("飛行ダッシュ着地（壁上）");
inline constexpr uint32_t PhantomLandWallLower = constNameHash("飛行ダッシュ着地（壁下）");
inline constexpr uint32_t FreezeMist = constNameHash("凍結モヤ");
inline constexpr uint32_t FreezeBreakShard01 = constNameHash("凍結解除破片01");
inline constexpr uint32_t FreezeBreakShard02 = constNameHash("凍結解除破片02");
inline constexpr uint32_t FreezeBreakShard03 = constNameHash("凍結解除破片03");
inline constexpr uint32_t SpinChopperEnd = constNameHash("スピンチョッパー終了エフェクト");
inline constexpr uint32_t BreakShotHandSaw = constNameHash("ブレイクショット時手元ノコ");
inline constexpr uint32_t BreakShotHandSawVanish = constNameHash("ブレイクショット時手元ノコ消滅");
inline constexpr uint32_t BlitzChangeFront = constNameHash("ブリッツチェンジef_手前");
inline constexpr uint32_t BlitzChangeBack = constNameHash("ブリッツチェンジef_奥");
inline constexpr uint32_t BreakChangeFront = constNameHash("ブレイクチェンジef_手前");
inline constexpr uint32_t BreakChangeBack = constNameHash("ブレイクチェンジef_奥");
inline constexpr uint32_t OverDriveFrontCross = constNameHash("OD_前クロス");
inline constexpr uint32_t OverDriveBackCross = constNameHash("OD_後クロス");
inline constexpr uint32_t Death = constNameHash("死亡");
inline constexpr uint32_t Revive1 = constNameHash("復活1");

} // namespace Pl00EffectName

namespace Pl00DemoActionName {

inline constexpr uint32_t CommonStay = constNameHash("共通_待機");
inline constexpr uint32_t MotherFallHolding = constNameHash("マザー第二形態_vezを抱き抱えて落下");
inline constexpr uint32_t MotherFallExplode = constNameHash("マザー第二形態_vezを抱き抱えて落下後爆発");
inline constexpr uint32_t MotherFallExplodeSilhouette =
    constNameHash("マザー第二形態_vezを抱き抱えて落下後爆発_シルエット");
inline constexpr uint32_t EpsilonPixAbsorb = constNameHash("イプシロン3_ブレイクホイールPix吸収");
inline constexpr uint32_t EpsilonPixAbsorbReturn = constNameHash("イプシロン3_ブレイクホイールPix吸収戻り");

} // namespace Pl00DemoActionName
