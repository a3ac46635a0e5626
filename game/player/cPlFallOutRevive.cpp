#include "game/player/cPlFallOutRevive.h"

#include "engine/math/QorVector.h"
#include "game/hit/OzrcCollEx.h"
#include "game/work/cAdjWork.h"

cPlFallOutRevive::~cPlFallOutRevive() = default;

void cPlFallOutRevive::store(cAdjWork& work) {
    mPoint = work.getPos();
    mFlip = work.mFlips[0];
}

void cPlFallOutRevive::update(cAdjWork& work) {
    math::Vector3 point = mPoint;
    uint8_t flip = mFlip;
    // Direction 1 (down): the floor, the adjuster's first contact record. Its
    // point lies on the floor's top face, so the attribute is the floor's
    // just below it, not the cell above.
    const bool onTerrain = work.getAdjuster() && work.hasContactKind0(1);
    const math::Vector3 floor = work.getFloorContactPoint();
    if (onTerrain && isSafeGround(OzrcCollEx::getGroundCode(QorVector3(floor)))) {
        point = floor;
        flip = work.mFlips[0];
    } else {
        const float d = work.getPos().x - mPoint.x;
        // Not a number counts as a side too.
        if (!(d == 0.0f)) flip = d < 0.0f ? 1 : 0;
    }
    mPoint = point;
    mFlip = flip;
}
