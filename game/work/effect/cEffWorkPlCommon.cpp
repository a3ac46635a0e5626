#include "game/work/effect/cEffWorkPlCommon.h"

#include "engine/core/QorNameHash.h"
#include "game/work/cObjSeq.h"

namespace {

struct PlActionRow {
    const char* name;
    uint32_t resource;
};
const PlActionRow kPlActions[cEffWorkPlCommon::kKindCount] = {
    {"coActionWallKickEffect", cEffWork::kCommonResource},
    {"coActionAirDashEffect", cEffWork::kHitResource},
};

const uint32_t kWallKickMotion = calcNameHash("壁エフェ");
// By the air-dash direction; the parentheses are full-width.
const uint32_t kAirDashMotions[cEffWorkPlCommon::kAirDashDirections] = {
    calcNameHash("ダッシュ衝撃（空中横）"),
    calcNameHash("ダッシュ衝撃（空中斜上）"),
    calcNameHash("ダッシュ衝撃（空中斜下）"),
};

} // namespace

WORK_DEFINE_DTI_EX(cEffWorkPlCommon, "cEffWorkPlCommon", &cEffWork::sMyDTI, new cEffWorkPlCommon(),
                   new cEffWorkPlCommon(a, b, c))

cEffWorkPlCommon::cEffWorkPlCommon(int32_t kind, int32_t b, int32_t c) : cEffWork(kind, b, c, 0) {}

cEffWorkPlCommon::~cEffWorkPlCommon() = default;

QorTSharedPointer<cEffWorkPlCommon> cEffWorkPlCommon::create(int32_t kind, const math::Vector3& position,
                                                             uint8_t flip) {
    QorTSharedPointer<cEffWorkPlCommon> effect(new cEffWorkPlCommon(kind, 0, 0));
    effect->placeOnLayer(kLayer);
    effect->placeAt(position);
    effect->setFlip(0, flip);
    return effect;
}

QorTSharedPointer<cEffWorkPlCommon> cEffWorkPlCommon::createWallKick(const math::Vector3& position,
                                                                     uint8_t flip) {
    return create(kWallKick, position, flip);
}

QorTSharedPointer<cEffWorkPlCommon> cEffWorkPlCommon::createAirDash(const math::Vector3& position,
                                                                    uint8_t flip, int32_t direction) {
    QorTSharedPointer<cEffWorkPlCommon> effect = create(kAirDash, position, flip);
    effect->mAirDashDirection = direction;
    return effect;
}

CO_FUNC(cEffWorkPlCommon, main) {
    CO_BEGIN(main);
    CO_CALL(coMain);
    CO_END;
}

CO_FUNC(cEffWorkPlCommon, coMain) {
    CO_BEGIN(coMain);
    if (mCreateArg0 < 0 || mCreateArg0 >= kKindCount) {
        end();
        CO_RETURN();
    }
    changeAction(kPlActions[mCreateArg0].name, &cEffWorkPlCommon::coAction, new QorCoArgscoAction());
    // The action ends the effect.
    for (;;) CO_SLEEP(0);
    CO_END;
}

CO_FUNC(cEffWorkPlCommon, coAction) {
    struct QorCoLocalImpl : QorCoLocal {
        cObjSeq seq;
    };
    CO_BEGIN(coAction);
    if (mCreateArg0 == kWallKick) {
        startSequence(coLocal.seq, kPlActions[kWallKick].resource, mDrawPriority, kWallKickMotion, false);
    } else if (mAirDashDirection >= 0 && mAirDashDirection < kAirDashDirections) {
        // A direction outside the table plays nothing: the effect ends below.
        startSequence(coLocal.seq, kPlActions[kAirDash].resource, mDrawPriority,
                      kAirDashMotions[mAirDashDirection], false);
    }
    while (!endWithSequence(coLocal.seq)) CO_SLEEP(0);
    CO_END;
}
