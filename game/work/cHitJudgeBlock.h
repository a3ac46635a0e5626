#pragma once
// The game's judge block: one attack rectangle of one party over one defence
// rectangle of another, frozen at the contact. Each side keeps a weak link to
// its party's hit parameters, its rectangle and world box, its judge kind and
// code index, and the record its tag chose with the party's extras folded in.

#include "engine/math/Vector.h"
#include "game/hit/HitParams.h"
#include "game/hit/OzrcHitJudgeBlock.h"
#include "game/hit/QorSHitEng.h"

#include <cstdint>

class cHitParams;
class cHitWork;

class cHitJudgeParamsBase : public OzrcHitJudgeParamsBase {
public:
    cHitJudgeParamsBase(cHitParams* params, const HitRect* rect, const HitBox& worldRect, int32_t judgeKind);
    cHitJudgeParamsBase(const cHitJudgeParamsBase& other);
    cHitJudgeParamsBase& operator=(const cHitJudgeParamsBase&) = delete;
    ~cHitJudgeParamsBase() override;

    OzrcHitParams* getHitParams() override;
    const OzrcHitParams* getHitParams() const override;
    const HitRect* getRect() const override { return mRect; }
    const HitBox& getBox() const override { return mWorldRect; }
    // The judge kind.
    int32_t getCode() const override { return mJudgeKind; }

    // Null once the party's hit parameters have gone.
    cHitParams* getParams() const;

    int32_t mJudgeKind;
    QorTWeakPointer<QorSHitEng::QorHitParams> mHitParams;
    // Not owned: the party's rectangle list.
    const HitRect* mRect;
    HitBox mWorldRect;
};

class cHitAttackJudgeParams : public cHitJudgeParamsBase {
public:
    static constexpr uint32_t kHitAngleValid = 0x1;

    cHitAttackJudgeParams(cHitParams* params, const HitRect* rect, const HitBox& worldRect, int32_t codeIndex,
                          int32_t judgeKind, const Hit::AttackBaseParams& base, float attackRate,
                          const cHitPow& pow);
    cHitAttackJudgeParams(const cHitAttackJudgeParams&) = default;
    ~cHitAttackJudgeParams() override;

    void setHitAngle(float angle) {
        mHitAngle = angle;
        mJudgeFlags |= kHitAngleValid;
    }

    Hit::AttackBaseParams mBase;
    int32_t mCodeIndex;
    uint32_t mJudgeFlags = 0;
    float mAttackRate;
    cHitPow mPow;
    float mHitAngle = 0.0f;
};

class cHitDefenseJudgeParams : public cHitJudgeParamsBase {
public:
    cHitDefenseJudgeParams(cHitParams* params, const HitRect* rect, const HitBox& worldRect,
                           int32_t codeIndex, int32_t judgeKind, const Hit::DefenseBaseParams& base,
                           float defenseRate, uint8_t damageCountMode);
    cHitDefenseJudgeParams(const cHitDefenseJudgeParams&) = default;
    ~cHitDefenseJudgeParams() override;

    Hit::DefenseBaseParams mBase;
    int32_t mCodeIndex;
    float mDefenseRate;
    uint8_t mDamageCountMode;
};

class cHitJudgeBlock : public OzrcHitJudgeBlock {
public:
    using SPtr = QorTSharedPointer<cHitJudgeBlock>;

    cHitJudgeBlock(const cHitAttackJudgeParams& attack, const cHitDefenseJudgeParams& defense)
        : mAttack(attack), mDefense(defense) {}
    cHitJudgeBlock(const cHitJudgeBlock& other)
        : OzrcHitJudgeBlock(other), mAttack(other.mAttack), mDefense(other.mDefense) {}
    cHitJudgeBlock& operator=(const cHitJudgeBlock&) = delete;
    ~cHitJudgeBlock() override;

    OzrcHitJudgeParamsBase& getFirst() override { return getAttack(); }
    const OzrcHitJudgeParamsBase& getFirst() const override { return getAttack(); }
    OzrcHitJudgeParamsBase& getSecond() override { return getDefense(); }
    const OzrcHitJudgeParamsBase& getSecond() const override { return getDefense(); }
    virtual cHitAttackJudgeParams& getAttack() { return mAttack; }
    virtual const cHitAttackJudgeParams& getAttack() const { return mAttack; }
    virtual cHitDefenseJudgeParams& getDefense() { return mDefense; }
    virtual const cHitDefenseJudgeParams& getDefense() const { return mDefense; }

    int32_t getDefenseKind() const { return mDefense.mBase.mDefenseKind; }
    Hit::DefenseKindFlags getDefenseKindFlags() const;
    uint32_t getDefenseFlags() const { return mDefense.mBase.mDefenseFlags; }
    uint32_t getAttackFlags2() const { return mAttack.mBase.mAttackFlags2; }
    const HitBox& getAttackRect() const { return mAttack.mWorldRect; }
    const HitBox& getDefenseRect() const { return mDefense.mWorldRect; }

    // On the line between the two box centres, as far from the attack centre
    // as the attack box's share of both sizes on each axis; z is 0.
    static math::Vector3 calcContactPoint(const cHitJudgeBlock& block);

    cHitAttackJudgeParams mAttack;
    cHitDefenseJudgeParams mDefense;
};

// The hit work that owns the side's hit parameters; null when the link or the
// owner has gone or the owner is no hit work.
cHitWork* getOwnerHitWork(const cHitJudgeParamsBase& side);
// The defence side's owner when it is the player (its class descends from
// "cPlWork"); null otherwise.
cHitWork* getOwnerPlWork(const cHitJudgeBlock& block);
