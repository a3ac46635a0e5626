#include "game/work/cHitWorkExCollDamage.h"

#include "game/work/cHitParams.h"

WORK_DEFINE_DTI(cHitWorkExCollDamageBase, cHitWork)
WORK_DEFINE_DTI(cHitWorkExCollDamage, cHitWorkExCollDamageBase)
WORK_DEFINE_DTI(cHitWorkExPlBlowWallDamage, cHitWorkExCollDamageBase)

float cHitWorkExCollDamageBase::getContactAngle(uint8_t contactIndex) {
    static constexpr float kAngles[4] = {1.5707964f, 4.712389f, 0.0f, 3.1415927f};
    return contactIndex < 4 ? kAngles[contactIndex] : 0.0f;
}

cHitWorkExCollDamageBase::~cHitWorkExCollDamageBase() {
    mTarget.reset();
}

CO_FUNC(cHitWorkExCollDamageBase, main) {
    CO_BEGIN(main);
    CO_CALL(coMain);
    CO_END;
}

CO_FUNC(cHitWorkExCollDamageBase, coMain) {
    CO_BEGIN(coMain);
    if (cHitWork* target = mTarget.get(); target && mAttack) {
        HitInitializeParams params(kHitKindGeneric, mAttack, 1, nullptr, 0, {}, nullptr, 0);
        params.mScoreSide = 2;
        hitInitialize(params);
        if (mHitParams && target->mHitParams) addDirectAttack(0, target);
    }
    CO_SLEEP(0);
    end();
    CO_END;
}

bool cHitWorkExCollDamageBase::calcHitAngle(cHitJudgeBlock&, float& angle) {
    angle = mHitAngle;
    return true;
}

void cHitWorkExCollDamageBase::setup(cHitWork* target, const Hit::AttackParams* attack, float angle) {
    mTarget = target;
    mAttack = attack;
    mHitAngle = angle;
}

const Hit::AttackParams& cHitWorkExCollDamage::getAttack(uint8_t kind) {
    static const Hit::AttackParams kAttacks[2] = {
        Hit::AttackParams::initPreset0_23(cHitPow(40.0f), 0, 0x1C),
        Hit::AttackParams(2, 0, cHitPow(cHitPow::Type(uint8_t(2))), 21, 0x3, 0x40 | 0x1C, 0),
    };
    return kAttacks[kind ? 1 : 0];
}

cHitWorkExCollDamage::~cHitWorkExCollDamage() = default;

void cHitWorkExCollDamage::setup(cHitWork* target, uint8_t kind, uint8_t contactIndex) {
    cHitWorkExCollDamageBase::setup(target, &getAttack(kind), getContactAngle(contactIndex));
}

cHitWorkExPlBlowWallDamage::~cHitWorkExPlBlowWallDamage() = default;

void cHitWorkExPlBlowWallDamage::setup(cHitWork* target, const Hit::AttackParams& attack,
                                       uint8_t contactIndex) {
    mOwnAttack = attack;
    cHitWorkExCollDamageBase::setup(target, &mOwnAttack, getContactAngle(contactIndex));
}
