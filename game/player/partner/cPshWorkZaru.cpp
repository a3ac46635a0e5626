#include "game/player/partner/cPshWorkZaru.h"

PSH_DEFINE_WORK(cPshWorkZaru, cPshWorkFollowerBase)

cPshWorkZaru::~cPshWorkZaru() = default;

void cPshWorkZaru::setLeaderAndLook(cActWork* leader, uint8_t look, uint8_t weapon) {
    mLeader = leader;
    if (leader) {
        setFlip(0, leader->mFlips[0]);
        const math::Vector3 position = leader->getPos();
        getTween().setChannel(QorTween::kPositionX, position.x);
        getTween().setChannel(QorTween::kPositionY, position.y);
        getTween().setChannel(QorTween::kPositionZ, position.z);
    }
    mModeNow = look;
    mWeaponNow = weapon;
}
