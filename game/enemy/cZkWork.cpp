#include "game/enemy/cZkWork.h"

#include "engine/core/QorTOVKTypeInfoImpl.h"

WORK_DEFINE_DTI_EX(cZkWork, "cZkWork", &cEmWork::sMyDTI, new cZkWork(), new cZkWork(a, b, c, d, 0))

cZkWork::cZkWork(int32_t a, int32_t b, int32_t c, int32_t d, int32_t extra) : cEmWork(a, b, c, d) {
    mNodeType = static_cast<uint32_t>(extra);
}

cZkWork::~cZkWork() = default;

WORK_DEFINE_OVK_TYPES(cZkWork, cEmWork)
