#include "engine/script/QorOVKCode.h"

#include "engine/core/QorOVKNativeTable.h"
#include "engine/core/QorOVKTypeRegistry.h"
#include "engine/core/QorString.h"
#include "engine/script/QorFunction.h"

#include <vector>

namespace {

constexpr uint8_t kFixedLength[kOVKInstructionCodeCount] = {
    24, 0, 8, 16, 16, 16, 24, 16, 24, 24, 8, 16, 16, 24, 8, 32, 32, 8, 8, 24, 8, 16, 16, 16, 8,
};

// Bytes a value of the type takes at an offset; 0 when the type is unknown
// here (it may be a script type, checked when the instruction runs).
uint64_t sizeOfType(uint32_t typeHash) {
    const QorOVKTypeInfo* type = findOVKTypeInfo(typeHash);
    return type ? type->getSize() : 0;
}

} // namespace

uint32_t getOVKInstructionLength(const uint8_t* at, uint64_t remaining) {
    if (remaining < 8 || at[0] >= kOVKInstructionCodeCount) return 0;
    uint64_t length = kFixedLength[at[0]];
    if (at[0] == OVKInsPushString) {
        if (remaining < 16) return 0;
        length = 16 + ((static_cast<uint64_t>(loadLE32(at + 8)) + 7) & ~uint64_t{7});
    }
    return length <= remaining ? static_cast<uint32_t>(length) : 0;
}

bool checkOVKFunctionCode(const QorResTaskScriptScope::QorFunction& function, QorString& error) {
    const std::vector<uint8_t>& code = function.mCode;
    const uint64_t size = code.size();
    if (size == 0 || size % 8 != 0 || size > 0xFFFFFFFFu) {
        error.format("Function '%s': code of %llu bytes.", function.getName().getText(),
                     static_cast<unsigned long long>(size));
        return false;
    }
    std::vector<uint8_t> starts(size, 0);
    for (uint64_t at = 0; at < size;) {
        const uint32_t length = getOVKInstructionLength(code.data() + at, size - at);
        if (length == 0) {
            error.format("Function '%s': bad instruction %u at %llu.", function.getName().getText(), code[at],
                         static_cast<unsigned long long>(at));
            return false;
        }
        starts[at] = 1;
        at += length;
    }
    const uint32_t post = function.mPostProcessEntry;
    if (post != 0 && (post >= size || !starts[post])) {
        error.format("Function '%s': post-process entry %u is not an instruction.",
                     function.getName().getText(), post);
        return false;
    }
    const auto inPost = [post](uint64_t offset) { return post != 0 && offset >= post; };
    const uint64_t temporaries = function.mTemporarySize;
    const uint64_t variables = function.mVariableSize;
    for (uint64_t at = 0; at < size; at += getOVKInstructionLength(code.data() + at, size - at)) {
        const uint8_t* ins = code.data() + at;
        const char* fault = nullptr;
        switch (ins[0]) {
        case OVKInsJump:
        case OVKInsJumpIfFalse:
        case OVKInsJumpIfEqual: {
            const uint32_t target = loadLE32(ins + (ins[0] == OVKInsJumpIfEqual ? 12 : 8));
            if (target >= size || !starts[target] || inPost(target) != inPost(at)) fault = "jump target";
            break;
        }
        case OVKInsReturn:
            if (inPost(at)) fault = "return in the post-process block";
            break;
        case OVKInsEnd:
            if (!inPost(at)) fault = "end outside the post-process block";
            break;
        case OVKInsOperator: {
            const QorOVKNativeEntry* entry =
                QorOVKNativeTable::find(loadLE64(ins + 8), QorOVKNativeEntry::Kind::Operator);
            if (!entry)
                fault = "operator";
            else if (QorOVKNativeTable::writesResult(entry->mCode) &&
                     !isInside(loadLE32(ins + 16), sizeOfType(entry->mResultTypeHash), temporaries))
                fault = "operator result offset";
            break;
        }
        case OVKInsDeref: {
            const QorOVKNativeEntry* entry =
                QorOVKNativeTable::find(loadLE64(ins + 8), QorOVKNativeEntry::Kind::Function);
            if (!entry || entry->mParams.size() != 1 || !entry->mParams[0].mPointer) fault = "accessor";
            break;
        }
        case OVKInsCallNative: {
            const QorOVKNativeEntry* entry =
                QorOVKNativeTable::find(loadLE64(ins + 8), QorOVKNativeEntry::Kind::Function);
            const bool pointerResult = ins[30] != 0;
            if (!entry)
                fault = "native function";
            else if (ins[28] + 1u != entry->mParams.size())
                fault = "native argument count";
            else if ((ins[29] != 0) != (entry->mStatic != 0))
                fault = "native static flag";
            else if (pointerResult && !entry->mParams[0].mPointer)
                fault = "native pointer result";
            else if (!isInside(loadLE32(ins + 24),
                               pointerResult ? sizeof(void*) : sizeOfType(loadLE32(ins + 20)), temporaries))
                fault = "native result offset";
            break;
        }
        case OVKInsCall:
            if (ins[29] != 0) {
                const QorOVKNativeEntry* entry =
                    QorOVKNativeTable::find(loadLE64(ins + 8), QorOVKNativeEntry::Kind::Operator);
                if (!entry || entry->mOperandCount != 1)
                    fault = "priority converter";
                else if (!isInside(loadLE32(ins + 24), sizeof(void*), temporaries))
                    fault = "call handle offset";
            } else if (!isInside(loadLE32(ins + 24), sizeOfType(loadLE32(ins + 20)), temporaries)) {
                fault = "call result offset";
            }
            break;
        case OVKInsNew:
            if (!isInside(loadLE32(ins + 16), sizeof(void*), temporaries)) fault = "new result offset";
            break;
        case OVKInsDeclareLocal:
            if (!isInside(loadLE32(ins + 16), sizeOfType(loadLE32(ins + 8)) * loadLE32(ins + 12), variables))
                fault = "local variable offset";
            break;
        default:
            break;
        }
        if (fault) {
            error.format("Function '%s': bad %s at %llu.", function.getName().getText(), fault,
                         static_cast<unsigned long long>(at));
            return false;
        }
    }
    return true;
}
