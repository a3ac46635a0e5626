#include "engine/script/QorScriptJumpList.h"

#include "engine/core/QorLittleEndian.h"

namespace {

constexpr uint32_t kTargetOperand = 8;

} // namespace

void QorScriptJumpList::patchToHere() {
    if (mFunction) {
        const auto here = static_cast<uint32_t>(mFunction->mCode.size());
        if (mPending) writeTarget(mPending, here);
        for (uint32_t offset : mOffsets) writeTarget(offset, here);
    }
    mPending = 0;
    mOffsets.clear();
}

void QorScriptJumpList::setPendingTarget(uint32_t target) {
    if (mPending && mFunction) writeTarget(mPending, target);
    mPending = 0;
}

void QorScriptJumpList::writeTarget(uint32_t offset, uint32_t target) {
    std::vector<uint8_t>& code = mFunction->mCode;
    const uint64_t at = uint64_t{offset} + kTargetOperand;
    if (!isInside(at, 4, code.size())) return;
    for (int i = 0; i < 4; ++i) code[at + i] = static_cast<uint8_t>(target >> (8 * i));
}

QorScriptEmitterScope::~QorScriptEmitterScope() {
    if (mJumpList) mJumpList->patchToHere();
}
