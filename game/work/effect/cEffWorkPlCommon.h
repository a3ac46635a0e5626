#pragma once
// The marks the player's moves leave: the wall effect of a wall kick and the
// dash impact of an air dash, sideways, diagonally up or diagonally down.
// Each plays one animation once where it was put, mirrored with the player,
// and removes itself:
//
//     cEffWorkPlCommon::createAirDash(position, facingLeft, 1);   // diagonally up
//
// Its kind is its first creation value: 0 wall kick, 1 air dash; any other
// ends it at its first update unseen.

#include "engine/core/QorSharedPointer.h"
#include "engine/math/Vector.h"
#include "game/work/effect/cEffWork.h"

#include <cstdint>

class cEffWorkPlCommon : public cEffWork {
    WORK_DECLARE_DTI(cEffWorkPlCommon)

    enum Kind : int32_t { kWallKick = 0, kAirDash = 1, kKindCount = 2 };
    static constexpr int32_t kLayer = 8;
    static constexpr int32_t kAirDashDirections = 3;

    cEffWorkPlCommon() : cEffWorkPlCommon(0, 0, 0) {}
    cEffWorkPlCommon(int32_t kind, int32_t b, int32_t c);
    ~cEffWorkPlCommon() override;

    // On layer 8 at the position; flip 1 mirrors it horizontally.
    static QorTSharedPointer<cEffWorkPlCommon> createWallKick(const math::Vector3& position, uint8_t flip);
    // Direction 0 sideways, 1 diagonally up, 2 diagonally down; any other
    // shows nothing and ends the effect at its first update.
    static QorTSharedPointer<cEffWorkPlCommon> createAirDash(const math::Vector3& position, uint8_t flip,
                                                             int32_t direction);

    bool main(QorContext& coContext, Stack& coStack) override;
    // Starts the kind's action and waits while it runs.
    CO_FUNC_PROTO(coMain, );
    // The kind's motion, once; runs under the name "coActionWallKickEffect"
    // or "coActionAirDashEffect".
    CO_FUNC_PROTO(coAction, );

    int32_t mDrawPriority = 168;
    int32_t mAirDashDirection = 0;

private:
    static QorTSharedPointer<cEffWorkPlCommon> create(int32_t kind, const math::Vector3& position,
                                                      uint8_t flip);
};
