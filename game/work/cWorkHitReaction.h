#pragma once
// How a work reacts to the hits of a frame. Its reaction list holds rows;
// each row names a reaction kind, the side and group of the results it reads
// and a condition on one result entry. The first row whose condition accepts
// an entry decides the reaction.
//
// The conditions end with the held test: a work that some other work holds
// ignores every row unless the row carries kReactWhileHeld.

#include "game/hit/HitParams.h"
#include "game/work/cHitResult.h"

#include <cstdint>

class cWorkHitReaction {
public:
    struct ReactionParams {
        // Blow from the attacker's first or (tested first) second blow query.
        static constexpr uint32_t kBlow = 0x1;
        static constexpr uint32_t kBlow2 = 0x2;
        // The defender keeps the holds on it after the reaction.
        static constexpr uint32_t kKeepHolds = 0x4;
        static constexpr uint32_t kReactWhileHeld = 0x8;

        using Condition = bool (*)(const cHitResult::Params& entry, const ReactionParams& row);

        // Each looks at the defender's side with an empty kind set; the given
        // flags are ORed into the preset's own.
        static ReactionParams initStateCheck(int32_t reactionKind, uint32_t flags);
        static ReactionParams initFlagStateCheck(int32_t reactionKind, uint32_t flags);
        static ReactionParams initHoldCheck(int32_t reactionKind, uint32_t flags);
        static ReactionParams initGuardCheck(int32_t reactionKind, uint32_t flags);

        int32_t mReactionKind;
        // 1: the results as defender; 0: as attacker. The low byte counts.
        uint32_t mResultSide;
        // 0 damage, 1 no damage, 2 guard, 3 hyper guard.
        int32_t mResultGroup;
        Condition mCondition;
        Hit::AttackKindFlags mAttackKinds;
        uint32_t mFlags;
    };

    // The row carries kReactWhileHeld, or no work holds the defender.
    static bool condAny(const cHitResult::Params& entry, const ReactionParams& row);
    // The defender's last vital gauge is empty, then condAny; false without a vital.
    static bool condDefeated(const cHitResult::Params& entry, const ReactionParams& row);
    // The defender's result bit 0x100, then condDefeated.
    static bool condBit8Defeated(const cHitResult::Params& entry, const ReactionParams& row);
    // The defender was taken hold of (result bit 0x40) by this entry's
    // attacker, then condAny.
    static bool condHeld(const cHitResult::Params& entry, const ReactionParams& row);
};
