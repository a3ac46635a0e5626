#include "game/hit/OzrcHitInfo.h"

QOR_DEFINE_DTI(OzrcHitInfo, QorObject)

OzrcHitInfo::CreateHitJudgeBlockParams::Base::~Base() = default;
OzrcHitInfo::CreateHitJudgeBlockParams::~CreateHitJudgeBlockParams() = default;

OzrcHitInfo::~OzrcHitInfo() = default;

void OzrcHitInfo::judgeList(OzrcHitJudgeListCtrl&) {}

OzrcHitParams::SPtr OzrcHitInfo::createHitParams() {
    return nullptr;
}

OzrcHitJudgeBlock::SPtr OzrcHitInfo::createHitJudgeBlock(const CreateHitJudgeBlockParams&) {
    return nullptr;
}

uint32_t OzrcHitInfo::getCodeField(uint32_t tag, uint32_t index) const {
    const CodeField* fields = getCodeFields();
    if (!fields || index >= getCodeFieldCount()) return 0;
    return (tag & fields[index].mask) >> (fields[index].shift & 31u);
}
