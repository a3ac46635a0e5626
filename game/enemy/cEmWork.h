#pragma once
// The base of every enemy. Being an enemy means: a member of the enemy group
// from construction until the work leaves the tree, the hit stop running from
// construction on, the hit record "DEFAULT_00" unless a class names its own,
// and being a target while the hit is alive. An enemy's set-up builds its hit
// from its enemy hit record:
//
//     HitInitializeParams params = makeHitInitializeParams(attacks, 2, defenses, 1, nullptr, 0);
//     hitInitialize(params);
//
// and its actions ask isPlayerInArea with rectangles given for an enemy
// facing right; they mirror with the facing.

#include "game/work/cActWork.h"

class cEmWork : public cActWork {
    WORK_DECLARE_DTI(cEmWork)
    WORK_DECLARE_OVK_TYPES(cEmWork)

    // Both leave the maximum speeds at 0: no limit.
    cEmWork() : cEmWork(0, 0, 0, 0) {}
    cEmWork(int32_t a, int32_t b, int32_t c, int32_t d);
    ~cEmWork() override;

    const char* getParamName() override;
    bool isTargetable() override;

    // The first player work whose centre lies strictly within 960 x 540 of
    // this enemy's centre; null when none.
    cActWork* findPlayerOnScreen();
    // Whether the player's centre lies in the area {min x, min y, max x,
    // max y} (widened by 8 across and 24 up and down) around the centre
    // moved by the offset; x and the offset follow the sign, which is the
    // facing's (+1 right, -1 left) when 0. Never for a player without vital.
    bool isPlayerInArea(const float (&area)[4], const float (&offset)[2], float sign);
    // Out of the enemy group before the work leaves the tree (a defeated
    // enemy that still plays out): no enemy search finds it any more.
    void leaveEmWorkGroup();

    // The record of an enemy of the hit kind: the vitals and damage-count
    // mode of the work's enemy hit record (none without one).
    HitInitializeParams makeHitInitializeParams(const Hit::AttackParams* attacks, int32_t attackCount,
                                                const Hit::DefenseParams* defenses, int32_t defenseCount,
                                                const cWorkHitReaction::ReactionParams* reactions,
                                                uint32_t reactionCount, uint8_t hitKind = kHitKindEnemy);
};
