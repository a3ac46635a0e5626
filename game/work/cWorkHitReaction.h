#pragma once
// How a work reacts to the hits of a frame. Its reaction list holds rows;
// each row names a reaction kind, the side and group of the results it reads
// and a condition on one result entry. The first row whose condition accepts
// an entry decides the reaction.
//
// The conditions end with the held test: a work that some other work holds
// ignores every row unless the row carries kReactWhileHeld.

#include "engine/core/QorObject.h"
#include "game/hit/HitParams.h"
#include "game/work/cHitResult.h"

#include <cstdint>

class cHitWork;

class cWorkHitReaction : public QorObject {
    QOR_DECLARE_DTI(cWorkHitReaction)
    using SPtr = QorTSharedPointer<cWorkHitReaction>;

    // The blow an attacker imposes on the player's reaction; kind 255 is none.
    struct BlowParams {
        virtual ~BlowParams() = default;
        void clear() { mKind = 255; }

        uint8_t mKind = 255;
        float mSpeedX = 0.0f;
        float mSpeedY = 0.0f;
        float mTime = 0.0f;
        float mDelay = 0.0f;
        int64_t mExtra = -1;
        uint8_t mFlag = 0;
        const Hit::AttackParams* mAttack = nullptr;
    };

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
        // Hyper-guard results (group 3) with a given condition and kind set.
        static ReactionParams initCondition(int32_t reactionKind, Condition condition,
                                            const Hit::AttackKindFlags& kinds, uint32_t flags);
        static ReactionParams initBit7Defeated(int32_t reactionKind, uint32_t flags);
        static ReactionParams initBit5Defeated(int32_t reactionKind, uint32_t flags);
        static ReactionParams initGuardBit7(int32_t reactionKind, uint32_t flags);
        static ReactionParams initGuardBit5(int32_t reactionKind, uint32_t flags);
        static ReactionParams initHyperGuard(int32_t reactionKind, uint32_t flags);

        int32_t mReactionKind;
        // 1: the results as defender; 0: as attacker. The low byte counts.
        uint32_t mResultSide;
        // 0 damage, 1 no damage, 2 guard, 3 hyper guard.
        int32_t mResultGroup;
        Condition mCondition;
        Hit::AttackKindFlags mAttackKinds;
        uint32_t mFlags;
    };

    // Kind and default kind are the start kind; no rows yet.
    explicit cWorkHitReaction(cHitWork* owner = nullptr, int32_t startKind = -1);
    ~cWorkHitReaction() override;

    // At the start of every hit pass.
    virtual void onPassStart() { reset(); }
    // The work's results of the pass: the first row that accepts an entry
    // decides the kind and direction.
    virtual void react(cHitResult::Sides& results);
    virtual bool accept(const cHitResult::Params& entry, const ReactionParams& row);
    // Not owned: the work's constant table.
    virtual void setRows(const ReactionParams* rows, int32_t count);
    virtual void reset();
    virtual int32_t getKind() const { return mKind; }
    virtual int8_t getDirection() const { return mDirection; }
    // The blow of this pass; null when none.
    virtual const BlowParams* getBlow() const { return nullptr; }
    virtual int32_t getDefaultKind() const { return mDefaultKind; }
    virtual void setDefaultKind(int32_t kind) { mDefaultKind = kind; }

    // -1 (the defender faces left of its unflipped facing), +1 or -1 from the
    // cosine of a valid hit angle.
    static int8_t calcDirection(const cHitResult::Params& entry);

    QorTWeakPointer<cHitWork> mOwner;
    const ReactionParams* mRows = nullptr;
    int32_t mRowCount = 0;
    int32_t mKind;
    int32_t mDefaultKind;
    int8_t mDirection = 0;

    // The standard list of eleven rows: defeats (which apply even while held),
    // flinches, the hyper guard and the guards; the kind of a row is its place.
    static const ReactionParams* getStandardRows();
    static constexpr int32_t kStandardRowCount = 11;

    // The conditions. "Any": the row carries kReactWhileHeld, or no work
    // holds the defender. "Defeated": the defender's last vital gauge is
    // empty (false without a vital), then any. "Bit n": bit n of the
    // defender's result word, then any. "Held": the defender was taken hold
    // of (bit 6) by this entry's attacker, then any. "Reaction": the pair's
    // defence reaction set holds some of ids 2, 3, 4 and nothing else, then
    // bit 10. "Kind": the row's kind set holds the attack's kind.
    using Entry = cHitResult::Params;
    using Row = ReactionParams;
    static bool condAny(const Entry& entry, const Row& row);
    static bool condKind(const Entry& entry, const Row& row);
    static bool condDefeated(const Entry& entry, const Row& row);
    static bool condKindDefeated(const Entry& entry, const Row& row);
    static bool condBit5(const Entry& entry, const Row& row);
    static bool condKindBit5(const Entry& entry, const Row& row);
    static bool condBit5Defeated(const Entry& entry, const Row& row);
    static bool condBit5KindDefeated(const Entry& entry, const Row& row);
    static bool condBit7(const Entry& entry, const Row& row);
    static bool condKindBit7(const Entry& entry, const Row& row);
    static bool condBit7Defeated(const Entry& entry, const Row& row);
    static bool condBit7KindDefeated(const Entry& entry, const Row& row);
    static bool condBit8(const Entry& entry, const Row& row);
    static bool condKindBit8(const Entry& entry, const Row& row);
    static bool condBit8Defeated(const Entry& entry, const Row& row);
    static bool condBit8KindDefeated(const Entry& entry, const Row& row);
    static bool condBit9(const Entry& entry, const Row& row);
    static bool condKindBit9(const Entry& entry, const Row& row);
    static bool condBit10(const Entry& entry, const Row& row);
    static bool condReactionBit10(const Entry& entry, const Row& row);
    static bool condKindReactionBit10(const Entry& entry, const Row& row);
    static bool condHeld(const Entry& entry, const Row& row);
    static bool condKindHeld(const Entry& entry, const Row& row);
};

// The player's reaction: it also takes the blow the attacker imposes.
class cPlHitReaction : public cWorkHitReaction {
    QOR_DECLARE_DTI(cPlHitReaction)

    using cWorkHitReaction::cWorkHitReaction;
    ~cPlHitReaction() override;

    bool accept(const cHitResult::Params& entry, const ReactionParams& row) override;
    void reset() override;
    const BlowParams* getBlow() const override { return mBlow.mKind == 255 ? nullptr : &mBlow; }

    // The player's seven rows: die, die (hyper guard), held, blown, flinch,
    // hyper guard, blown without damage.
    static const ReactionParams* getPlayerRows();
    static constexpr int32_t kPlayerRowCount = 7;

    BlowParams mBlow;
};
