#pragma once
// What the common enemies 06, 07, 08, 10, 14, 15, 19 and 20 share: the hit
// set-up from the enemy hit record, the freezing and slashing tests of a
// frame's hits, the holdable rule, the slash that cuts one apart, their
// debris kinds and the burst that ends them.
//
// Facing: flipped on the horizontal axis faces -x; the sign is -1 then.

#include "engine/math/Vector.h"
#include "game/hit/HitRect.h"
#include "game/work/effect/cEffWork02.h"

#include <cstdint>

class cActWork;
class cEmWork;
class cHitWork;
class cWork;
namespace Hit {
struct AttackParams;
struct DefenseParams;
} // namespace Hit

namespace ZkSetC {

// The group of the main family's frozen reaction, beside the action.
constexpr uint32_t kGroupFrozen = 64;

// The fall of the held state shared by every enemy of the set.
constexpr float kHoldGravity = 0.375f;
constexpr float kHoldMaxFall = 8.0f;

constexpr uint64_t kCutApartSound = 0x80003A7CAC93ull;

float getFacingSign(const cWork& work);
// Creation value b: 0 faces -x, anything else +x.
void faceByCreationValue(cActWork& work, int32_t b);

// Hit kind 2 with the gauges and gauge kind of the work's enemy hit record
// (none without one), then the rectangles.
void initHit(cEmWork& work, const Hit::AttackParams* attacks, int32_t attackCount,
             const Hit::DefenseParams* defenses, int32_t defenseCount, const HitRect* attackRects,
             uint32_t attackRectCount, const HitRect* defenseRects, uint32_t defenseRectCount);
// No hit parameters, or a vital total of exactly 0 (a NaN total is alive).
bool isDead(const cHitWork& work);
// The freezing attack (attack kind 16) struck the work this frame.
bool wasFrozen(const cHitWork& work);
// The blow that struck the work this frame was a slash finisher.
bool wasSlashed(const cHitWork& work);
// A hold part, hit parameters taking hits and a last gauge not empty.
bool canBeHeld(const cHitWork& work);

// The slash at the work's centre: the cut mirrored when the work stands at
// or right of the target x, the spark 1.5 times large along the facing.
void createSlash(cWork& work, float targetX);

// A kind of debris with the set's shared values: terrain body (0, -4,
// boxWidth, boxWidth + 8), flags 0x1E7, start spread wobble x wobble.
cEffWork02::PieceKind makePieceKind(uint32_t motion, float size, int32_t boxWidth, uint32_t count,
                                    uint32_t extraCount, float wobble);
// The common debris the set throws: "破片01" to "破片04", one each plus up
// to 1, 2, 1, 2 more, size 8, box width 2, spread 32.
constexpr uint32_t kCommonPieceKindCount = 4;
const cEffWork02::PieceKind* getCommonPieceKinds();
// Both scatters (own pieces from the own resource, then the common ones).
void spawnDebris(cWork& work, uint32_t ownResource, const cEffWork02::PieceKind* ownKinds,
                 uint32_t ownKindCount, const math::Vector3& ownOrigin, const math::Vector3& commonOrigin);
// The common explosion (kind 0) and its sound at the point, then the defeat
// reward there unless the work was only asked to go.
void explode(cActWork& work, const math::Vector3& point, bool reward);

} // namespace ZkSetC
