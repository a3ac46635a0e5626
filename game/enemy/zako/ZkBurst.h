#pragma once
// How a defeated common enemy bursts: the common explosion at its centre, its
// own pieces thrown from its own picture resource, then the common debris
// from the resource every common enemy shares. The throws of both scatters
// are the same for every common enemy (task root 9, draw priority 168,
// 6 units a frame plus up to 4, straight up pulled halfway away from the
// centre, +-15 degrees, resting 180 frames, bouncing 4 times); only the piece
// kinds differ. An enemy lists its own kinds once:
//
//     static const cEffWork02::PieceKind kinds[] = {
//         ZkBurst::makePieceKind(calcNameHash("破片01"), 4.0f, 2, 10, 4, 0), ...};
//     Eff::createEffWork00(ZkBurst::makeExplosion(0, getCenterPos()));
//     ZkBurst::spawnDebris(*this, kResource, kinds, std::size(kinds));

#include "engine/math/Vector.h"
#include "game/work/effect/cEffWork00.h"
#include "game/work/effect/cEffWork02.h"

#include <cstdint>

class cWork;

namespace ZkBurst {

// The common debris: its resource and its motions "破片01" to "破片06" and
// the landing motion "破片06着地", by name hash.
constexpr uint32_t kCommonDebrisResource = 0x476B5435u;
constexpr uint32_t kCommonDebrisMotionCount = 7;
const uint32_t* getCommonDebrisMotions();
// The six kinds of common debris, one piece each plus up to one more: box
// sizes b of 2, 2, 4, 4, 4, 2 with terrain bodies b x (b + 8) and radii
// 2, 2, 4, 8, 4, 8; the sixth plays "破片06着地" when it lands.
constexpr uint32_t kCommonPieceKindCount = 6;
const cEffWork02::PieceKind* getCommonPieceKinds();

// A kind with the values common enemies' pieces share: the scatter's
// resource, the terrain body 4 below the piece, start points spread over
// 16 x 16, flags 0x1E7, no scale factor or fixed angle.
cEffWork02::PieceKind makePieceKind(uint32_t motion, float radius, int32_t bodyWidth, int32_t bodyHeight,
                                    uint32_t count, uint32_t extraCount, uint32_t landingMotion = 0);
// A scatter of the kinds from the resource with the common throws.
cEffWork02::ScatterParams makeScatter(uint32_t resource, const cEffWork02::PieceKind* kinds,
                                      uint32_t kindCount, const math::Vector3& origin,
                                      const math::Vector3& scale);
// The two scatters of a defeat at the work's centre with its scale: the own
// kinds from the own resource, then the common debris.
void spawnDebris(cWork& work, uint32_t ownResource, const cEffWork02::PieceKind* ownKinds,
                 uint32_t ownKindCount);
// The same with the enemy's own choice of common kinds and of the two
// scatters' origins.
void spawnDebris(cWork& work, uint32_t ownResource, const cEffWork02::PieceKind* ownKinds,
                 uint32_t ownKindCount, const math::Vector3& ownOrigin,
                 const cEffWork02::PieceKind* commonKinds, uint32_t commonKindCount,
                 const math::Vector3& commonOrigin);

// The common explosion's record: kind at the point, task root 9, priority
// 167, scale 1, no camera shake, pad vibration of the kind's strength.
cEffWork00::CreateParams makeExplosion(int32_t kind, const math::Vector3& point);
// The sound of a common enemy's burst.
constexpr uint64_t kBurstSound = 0x8000D4A2270Bull;

} // namespace ZkBurst
