#pragma once
// The instruction set of compiled script functions and the check a function's
// code passes before it may run. Instructions are multiples of 8 bytes, the
// code in byte 0, operands little-endian at fixed offsets; jump targets are
// offsets from the start of the code.

#include "engine/core/QorLittleEndian.h"
#include "engine/table/QorResTaskScriptScope.h"

#include <cstdint>
#include <cstring>

class QorString;

enum OVKInstructionCode : uint8_t {
    OVKInsPushConst = 0,
    OVKInsPushString = 1,
    OVKInsPushThis = 2,
    OVKInsInitStatic = 3,
    OVKInsPushMember = 4,
    OVKInsPushStatic = 5,
    OVKInsPushField = 6,
    OVKInsPushColumn = 7,
    OVKInsDeref = 8,
    OVKInsDeclareLocal = 9,
    OVKInsBindLocal = 10,
    OVKInsPopLocals = 11,
    OVKInsPushLocal = 12,
    OVKInsOperator = 13,
    OVKInsClearStack = 14,
    OVKInsCall = 15,
    OVKInsCallNative = 16,
    OVKInsIndex = 17,
    OVKInsReturn = 18,
    OVKInsNew = 19,
    OVKInsSleep = 20,
    OVKInsJump = 21,
    OVKInsJumpIfFalse = 22,
    OVKInsJumpIfEqual = 23,
    OVKInsEnd = 24,
};
constexpr uint32_t kOVKInstructionCodeCount = 25;
constexpr uint32_t kOVKNoMember = 0xFFFFFFFFu;

// The length of the instruction at `at` with `remaining` bytes left in the
// code; 0 when the code is unknown or the instruction does not fit.
uint32_t getOVKInstructionLength(const uint8_t* at, uint64_t remaining);

// Checks a function's code before it is run: every instruction known and
// inside the code, the code ending on an instruction boundary, jump targets
// on instruction starts inside the block they jump from (the body before the
// post-process entry, the post-process block from it on), Return only in the
// body and End only in the post-process block, native entries known and of
// the right kind, argument counts matching the natives called, and offsets
// inside the temporary and variable areas. False with a message naming the
// first fault otherwise.
bool checkOVKFunctionCode(const QorResTaskScriptScope::QorFunction& function, QorString& error);
