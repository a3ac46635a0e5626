#include "game/player/bit/cPlANexusTgt.h"

WORK_DEFINE_DTI_EX(cPlANexusTgt::TargetSearchWork, "cPlANexusTgt::TargetSearchWork", &cHitWork::sMyDTI,
                   new cPlANexusTgt::TargetSearchWork(), new cPlANexusTgt::TargetSearchWork(a, b, c, d))

namespace {

constexpr int32_t kSearchRoot = 11;

} // namespace

cPlANexusTgt::TgtInfo::~TgtInfo() = default;

cPlANexusTgt::TargetSearchWork::~TargetSearchWork() = default;

cPlANexusTgt::TargetSearchWork::SPtr cPlANexusTgt::TargetSearchWork::create() {
    SPtr work(new TargetSearchWork());
    QorWorkBase::setLayer(work.get(), kSearchRoot);
    return work;
}

cPlANexusTgt::~cPlANexusTgt() {
    endSearchWork();
}

void cPlANexusTgt::start() {
    for (TgtInfo& info : mTgtInfo) info.clear();
    mMode = 0;
    mHoldTime = 0.0f;
    endSearchWork();
    mSearchWork = TargetSearchWork::create();
}

void cPlANexusTgt::renew(const RenewParams& params) {
    if (mSearchWork) mSearchWork->mCenter = params.mCenter;
}

void cPlANexusTgt::endSearchWork() {
    if (mSearchWork) mSearchWork->end();
    mSearchWork.reset();
}
