#include "tools/ScriptCodeEmitter.h"

#include <cstring>

namespace tools {

namespace {
enum : uint8_t {
    kPushConst = 0,
    kPushString,
    kPushThis,
    kInitStatic,
    kPushMember,
    kPushStatic,
    kPushField,
    kPushColumn,
    kDeref,
    kDeclareLocal,
    kBindLocal,
    kPopLocals,
    kPushLocal,
    kOperator,
    kClearStack,
    kCall,
    kCallNative,
    kIndex,
    kReturn,
    kNew,
    kSleep,
    kJump,
    kJumpIfFalse,
    kJumpIfEqual,
    kEnd,
};
} // namespace

uint32_t ScriptCodeEmitter::instruction(uint8_t code, uint32_t length) {
    const uint32_t at = here();
    mCode.resize(mCode.size() + length, 0);
    if (length > 0) mCode[at] = code;
    return at;
}

void ScriptCodeEmitter::put8(uint32_t offset, uint8_t value) {
    mCode.at(offset) = value;
}

void ScriptCodeEmitter::put32(uint32_t offset, uint32_t value) {
    for (int i = 0; i < 4; ++i) mCode.at(offset + i) = static_cast<uint8_t>(value >> (8 * i));
}

void ScriptCodeEmitter::put64(uint32_t offset, uint64_t value) {
    for (int i = 0; i < 8; ++i) mCode.at(offset + i) = static_cast<uint8_t>(value >> (8 * i));
}

void ScriptCodeEmitter::raw(const std::vector<uint8_t>& bytes) {
    mCode.insert(mCode.end(), bytes.begin(), bytes.end());
}

uint32_t ScriptCodeEmitter::pushConst(uint32_t typeHash, uint64_t literal) {
    const uint32_t at = instruction(kPushConst, 24);
    put32(at + 8, typeHash);
    put64(at + 16, literal);
    return at;
}

uint32_t ScriptCodeEmitter::pushConstFloat(uint32_t typeHash, float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return pushConst(typeHash, bits);
}

uint32_t ScriptCodeEmitter::pushString(std::string_view bytes) {
    const auto n = static_cast<uint32_t>(bytes.size());
    const uint32_t at = instruction(kPushString, 16 + ((n + 7) & ~7u));
    put32(at + 8, n);
    if (n) std::memcpy(mCode.data() + at + 16, bytes.data(), n);
    return at;
}

uint32_t ScriptCodeEmitter::pushThis() {
    return instruction(kPushThis, 8);
}

uint32_t ScriptCodeEmitter::initStatic(uint32_t qualifiedNameHash) {
    const uint32_t at = instruction(kInitStatic, 16);
    put32(at + 8, qualifiedNameHash);
    return at;
}

uint32_t ScriptCodeEmitter::pushMember(uint32_t memberIndex) {
    const uint32_t at = instruction(kPushMember, 16);
    put32(at + 8, memberIndex);
    return at;
}

uint32_t ScriptCodeEmitter::pushStatic(uint32_t qualifiedNameHash) {
    const uint32_t at = instruction(kPushStatic, 16);
    put32(at + 8, qualifiedNameHash);
    return at;
}

uint32_t ScriptCodeEmitter::pushField(uint32_t typeHash, uint32_t byteOffset, uint32_t count) {
    const uint32_t at = instruction(kPushField, 24);
    put32(at + 8, typeHash);
    put32(at + 12, byteOffset);
    put32(at + 16, count);
    return at;
}

uint32_t ScriptCodeEmitter::pushColumn(uint32_t resultTypeHash, uint32_t column) {
    const uint32_t at = instruction(kPushColumn, 16);
    put32(at + 8, resultTypeHash);
    put32(at + 12, column);
    return at;
}

uint32_t ScriptCodeEmitter::deref(uint64_t accessor, uint32_t resultTypeHash) {
    const uint32_t at = instruction(kDeref, 24);
    put64(at + 8, accessor);
    put32(at + 16, resultTypeHash);
    return at;
}

uint32_t ScriptCodeEmitter::declareLocal(uint32_t typeHash, uint32_t count, uint32_t variableOffset) {
    const uint32_t at = instruction(kDeclareLocal, 24);
    put32(at + 8, typeHash);
    put32(at + 12, count);
    put32(at + 16, variableOffset);
    return at;
}

uint32_t ScriptCodeEmitter::bindLocal() {
    return instruction(kBindLocal, 8);
}

uint32_t ScriptCodeEmitter::popLocals(uint32_t count) {
    const uint32_t at = instruction(kPopLocals, 16);
    put32(at + 8, count);
    return at;
}

uint32_t ScriptCodeEmitter::pushLocal(uint32_t index) {
    const uint32_t at = instruction(kPushLocal, 16);
    put32(at + 8, index);
    return at;
}

uint32_t ScriptCodeEmitter::op(uint64_t callback, uint32_t temporaryOffset) {
    const uint32_t at = instruction(kOperator, 24);
    put64(at + 8, callback);
    put32(at + 16, temporaryOffset);
    return at;
}

uint32_t ScriptCodeEmitter::clearStack() {
    return instruction(kClearStack, 8);
}

uint32_t ScriptCodeEmitter::call(uint32_t functionHash, uint32_t resultTypeHash, uint32_t temporaryOffset,
                                 uint8_t argCount) {
    const uint32_t at = instruction(kCall, 32);
    put32(at + 16, functionHash);
    put32(at + 20, resultTypeHash);
    put32(at + 24, temporaryOffset);
    put8(at + 28, argCount);
    return at;
}

uint32_t ScriptCodeEmitter::callAsync(uint64_t priorityConverter, uint32_t functionHash,
                                      uint32_t resultTypeHash, uint32_t temporaryOffset, uint8_t argCount) {
    const uint32_t at = call(functionHash, resultTypeHash, temporaryOffset, argCount);
    put64(at + 8, priorityConverter);
    put8(at + 29, 1);
    return at;
}

uint32_t ScriptCodeEmitter::callNative(uint64_t function, uint32_t memberIndex, uint32_t resultTypeHash,
                                       uint32_t temporaryOffset, uint8_t argCount, bool isStatic,
                                       bool pointerResult) {
    const uint32_t at = instruction(kCallNative, 32);
    put64(at + 8, function);
    put32(at + 16, memberIndex);
    put32(at + 20, resultTypeHash);
    put32(at + 24, temporaryOffset);
    put8(at + 28, argCount);
    put8(at + 29, isStatic ? 1 : 0);
    put8(at + 30, pointerResult ? 1 : 0);
    return at;
}

uint32_t ScriptCodeEmitter::index() {
    return instruction(kIndex, 8);
}

uint32_t ScriptCodeEmitter::ret() {
    return instruction(kReturn, 8);
}

uint32_t ScriptCodeEmitter::newObject(uint32_t objectTypeHash, uint32_t resultTypeHash,
                                      uint32_t temporaryOffset) {
    const uint32_t at = instruction(kNew, 24);
    put32(at + 8, objectTypeHash);
    put32(at + 12, resultTypeHash);
    put32(at + 16, temporaryOffset);
    return at;
}

uint32_t ScriptCodeEmitter::sleep() {
    return instruction(kSleep, 8);
}

uint32_t ScriptCodeEmitter::jump(uint32_t target) {
    const uint32_t at = instruction(kJump, 16);
    put32(at + 8, target);
    return at;
}

uint32_t ScriptCodeEmitter::jumpIfFalse(uint32_t target) {
    const uint32_t at = instruction(kJumpIfFalse, 16);
    put32(at + 8, target);
    return at;
}

uint32_t ScriptCodeEmitter::jumpIfEqual(uint32_t caseValue, uint32_t target) {
    const uint32_t at = instruction(kJumpIfEqual, 16);
    put32(at + 8, caseValue);
    put32(at + 12, target);
    return at;
}

uint32_t ScriptCodeEmitter::end() {
    return instruction(kEnd, 8);
}

void ScriptCodeEmitter::setTarget(uint32_t instruction, uint32_t target) {
    // JumpIfEqual keeps its case value at +8 and its target at +12.
    put32(instruction + (mCode.at(instruction) == kJumpIfEqual ? 12 : 8), target);
}

} // namespace tools
