#include "game/player/partner/cPshWorkFollowerBase.h"

PSH_DEFINE_WORK(cPshWorkFollowerBase, cPshWork)

cPshWorkFollowerBase::~cPshWorkFollowerBase() = default;

void cPshWorkFollowerBase::pauseByEvent(const bool& /*flag*/, const bool& display) {
    mVisible = display ? 1 : 0;
    mSkip = 1;
}

void cPshWorkFollowerBase::resumeByEvent(const bool& /*flag*/) {
    mVisible = 1;
    mSkip = 0;
}
