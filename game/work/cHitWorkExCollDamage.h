#pragma once
// Damage from the stage itself. A work touching a damaging surface makes one
// of these aimed at itself; it sets up a hit with one attack, hands the
// target a direct attack, and ends on its next step. The hit angle points
// away from the touched surface.

#include "game/work/cHitWork.h"

class cHitWorkExCollDamageBase : public cHitWork {
    WORK_DECLARE_DTI(cHitWorkExCollDamageBase)

    // The angle away from the surface of a contact record (0 floor, 1
    // ceiling, 2 the -x edge's wall, 3 the +x edge's); 0 for others.
    static float getContactAngle(uint8_t contactIndex);

    cHitWorkExCollDamageBase() : cHitWorkExCollDamageBase(0, 0, 0, 0) {}
    cHitWorkExCollDamageBase(int32_t a, int32_t b, int32_t c, int32_t d) : cHitWork(a, b, c, d) {}
    ~cHitWorkExCollDamageBase() override;

    bool main(QorContext& coContext, Stack& coStack) override;
    // Always the stored angle, wherever the two works stand.
    bool calcHitAngle(cHitJudgeBlock& block, float& angle) override;

    // The record is pointed at, not copied: it must outlive the work.
    void setup(cHitWork* target, const Hit::AttackParams* attack, float angle);

    CO_FUNC_PROTO(coMain, );

    QorTWeakPointer<cHitWork> mTarget;
    const Hit::AttackParams* mAttack = nullptr;
    float mHitAngle = 0.0f;
};

class cHitWorkExCollDamage : public cHitWorkExCollDamageBase {
    WORK_DECLARE_DTI(cHitWorkExCollDamage)

    // By contact-damage kind: 0 the player's, 1 the common enemies'.
    static const Hit::AttackParams& getAttack(uint8_t kind);

    cHitWorkExCollDamage() : cHitWorkExCollDamage(0, 0, 0, 0) {}
    cHitWorkExCollDamage(int32_t a, int32_t b, int32_t c, int32_t d) : cHitWorkExCollDamageBase(a, b, c, d) {}
    ~cHitWorkExCollDamage() override;

    // Kind 0 or 1.
    void setup(cHitWork* target, uint8_t kind, uint8_t contactIndex);
};

class cHitWorkExPlBlowWallDamage : public cHitWorkExCollDamageBase {
    WORK_DECLARE_DTI(cHitWorkExPlBlowWallDamage)

    cHitWorkExPlBlowWallDamage() : cHitWorkExPlBlowWallDamage(0, 0, 0, 0) {}
    cHitWorkExPlBlowWallDamage(int32_t a, int32_t b, int32_t c, int32_t d)
        : cHitWorkExCollDamageBase(a, b, c, d) {}
    ~cHitWorkExPlBlowWallDamage() override;

    // The record is copied: the blow that asked for it may end before the hit lands.
    void setup(cHitWork* target, const Hit::AttackParams& attack, uint8_t contactIndex);

    Hit::AttackParams mOwnAttack;
};
