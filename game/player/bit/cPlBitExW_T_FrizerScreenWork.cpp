#include "game/player/bit/cPlBitExW_T_FrizerScreenWork.h"

WORK_DEFINE_DTI(cPlBitExW_T_FrizerScreenWork, cPshWork)

namespace {

constexpr int32_t kShotRoot = 5;

} // namespace

cPlBitExW_T_FrizerScreenWork::~cPlBitExW_T_FrizerScreenWork() = default;

cPlBitExW_T_FrizerScreenWork::SPtr
cPlBitExW_T_FrizerScreenWork::create(cWork* owner, cPlDelayingTime* delayingTime, uint8_t noHit) {
    SPtr work(new cPlBitExW_T_FrizerScreenWork());
    QorWorkBase::setLayer(work.get(), kShotRoot);
    work->mOwner = owner;
    work->mDelayingTime = delayingTime;
    work->mNoHit = noHit;
    if (delayingTime) delayingTime->start(work.get());
    return work;
}

bool cPlBitExW_T_FrizerScreenWork::isTimeStopOn() const {
    const cPlDelayingTime* delayingTime = mDelayingTime.get();
    return delayingTime && delayingTime->mTarget.get() == this;
}

CO_FUNC(cPlBitExW_T_FrizerScreenWork, main) {
    CO_BEGIN(main);
    while (isTimeStopOn()) CO_SLEEP(0);
    end();
    CO_END;
}
