#pragma once
// Writes the compiled code of script functions: instructions of 8-byte
// multiples, little-endian, the code in byte 0 and the operands at their fixed
// offsets. Native entry points (operator callbacks, native functions,
// accessors, priority converters) are written as the native-table indexes the
// engine hands out. Every method appends one instruction and returns its
// offset; jumps to a place not yet written are patched with setTarget.

#include <cstdint>
#include <string_view>
#include <vector>

namespace tools {

class ScriptCodeEmitter {
public:
    uint32_t pushConst(uint32_t typeHash, uint64_t literal);
    uint32_t pushConstInt(uint32_t typeHash, int64_t value) {
        return pushConst(typeHash, static_cast<uint64_t>(value));
    }
    uint32_t pushConstFloat(uint32_t typeHash, float value);
    // The bytes as they stand (no terminator added).
    uint32_t pushString(std::string_view bytes);
    uint32_t pushThis();
    uint32_t initStatic(uint32_t qualifiedNameHash);
    uint32_t pushMember(uint32_t memberIndex);
    uint32_t pushStatic(uint32_t qualifiedNameHash);
    uint32_t pushField(uint32_t typeHash, uint32_t byteOffset, uint32_t count);
    uint32_t pushColumn(uint32_t resultTypeHash, uint32_t column);
    uint32_t deref(uint64_t accessor, uint32_t resultTypeHash);
    uint32_t declareLocal(uint32_t typeHash, uint32_t count, uint32_t variableOffset);
    uint32_t bindLocal();
    uint32_t popLocals(uint32_t count);
    uint32_t pushLocal(uint32_t index);
    uint32_t op(uint64_t callback, uint32_t temporaryOffset);
    uint32_t clearStack();
    uint32_t call(uint32_t functionHash, uint32_t resultTypeHash, uint32_t temporaryOffset, uint8_t argCount);
    uint32_t callAsync(uint64_t priorityConverter, uint32_t functionHash, uint32_t resultTypeHash,
                       uint32_t temporaryOffset, uint8_t argCount);
    static constexpr uint32_t kNoMember = 0xFFFFFFFFu;
    uint32_t callNative(uint64_t function, uint32_t memberIndex, uint32_t resultTypeHash,
                        uint32_t temporaryOffset, uint8_t argCount, bool isStatic, bool pointerResult);
    uint32_t index();
    uint32_t ret();
    uint32_t newObject(uint32_t objectTypeHash, uint32_t resultTypeHash, uint32_t temporaryOffset);
    uint32_t sleep();
    uint32_t jump(uint32_t target = 0);
    uint32_t jumpIfFalse(uint32_t target = 0);
    uint32_t jumpIfEqual(uint32_t caseValue, uint32_t target = 0);
    uint32_t end();

    // Points the jump at `instruction` to `target` (both offsets into the code).
    void setTarget(uint32_t instruction, uint32_t target);
    // The offset the next instruction will have.
    uint32_t here() const { return static_cast<uint32_t>(mCode.size()); }

    // Any bytes at all, for code the engine must refuse.
    void raw(const std::vector<uint8_t>& bytes);
    // A zero-filled instruction of the given code and length.
    uint32_t instruction(uint8_t code, uint32_t length);
    // Writes a little-endian value at an absolute offset of the code.
    void put32(uint32_t offset, uint32_t value);
    void put64(uint32_t offset, uint64_t value);
    void put8(uint32_t offset, uint8_t value);

    const std::vector<uint8_t>& code() const { return mCode; }
    std::vector<uint8_t> take() { return std::move(mCode); }

private:
    std::vector<uint8_t> mCode;
};

} // namespace tools
