#include "game/enemy/cZkWork.h"

#include "engine/core/QorTOVKTypeInfoImpl.h"
#include "game/debug/cParamTable.h"

WORK_DEFINE_DTI_EX(cZkWork, "cZkWork", &cEmWork::sMyDTI, new cZkWork(), new cZkWork(a, b, c, d, 0))

cZkWork::cZkWork(int32_t a, int32_t b, int32_t c, int32_t d, int32_t extra) : cEmWork(a, b, c, d) {
    mNodeType = static_cast<uint32_t>(extra);
}

cZkWork::~cZkWork() = default;

void cZkWork::readFloatParams(uint32_t titleHash, std::span<const uint32_t> nameHashes,
                              std::vector<float>& out) {
    out.resize(nameHashes.size());
    for (size_t i = 0; i < nameHashes.size(); ++i) out[i] = getParamFloat(titleHash, nameHashes[i]);
}

WORK_DEFINE_OVK_TYPES(cZkWork, cEmWork)
