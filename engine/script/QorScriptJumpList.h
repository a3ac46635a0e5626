#pragma once
// The forward jumps of one scope of the code emitter, whose targets are not
// known when the jumps are written. Each is the offset of a jump instruction
// in the function's code; its target operand is the 32-bit word at byte 8 of
// the instruction. When the scope's end is reached the emitter patches them
// all to the end of the code emitted so far:
//
//   list.mOffsets = {16, 24}; list.mPending = 0;  code is 40 bytes long
//   list.patchToHere();   // bytes 24..27 and 32..35 now hold 40
//
// A jump whose operand would lie outside the code is left alone.

#include "engine/script/QorFunction.h"

#include <cstdint>
#include <memory>
#include <vector>

class QorScriptJumpList {
public:
    explicit QorScriptJumpList(QorResTaskScriptScope::QorFunction* function) : mFunction(function) {}

    // Targets the pending jump, then every recorded one, at the code's
    // current length; afterwards there is neither.
    void patchToHere();
    // Targets the pending jump, if any, at `target` and forgets it.
    void setPendingTarget(uint32_t target);

    std::vector<uint32_t> mOffsets;
    uint32_t mPending = 0; // 0 for none
    QorResTaskScriptScope::QorFunction::SPtr mFunction;

private:
    void writeTarget(uint32_t offset, uint32_t target);
};

// A scope of the emitter: leaving it lands its open jumps after its code.
class QorScriptEmitterScope {
public:
    QorScriptEmitterScope() = default;
    ~QorScriptEmitterScope();
    QorScriptEmitterScope(const QorScriptEmitterScope&) = delete;
    QorScriptEmitterScope& operator=(const QorScriptEmitterScope&) = delete;

    std::unique_ptr<QorScriptJumpList> mJumpList;
};
