// Token texts from script source through the constant folder. Each input line
// is a token's text, except a line starting with '@', whose next byte picks
// an action to run on the tokens so far. No text may make an action read
// outside its stack or compute with undefined behaviour, and no action may
// grow the stack.

#include "engine/script/QorScriptFolding.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

namespace {

const QorScriptFoldAction kActions[] = {
    foldScriptPreIncrement, foldScriptPostIncrement, foldScriptPreDecrement, foldScriptPostDecrement,
    foldScriptComplement,   foldScriptLogicalNot,    foldScriptNegate,       foldScriptMultiply,
    foldScriptDivide,       foldScriptRemainder,     foldScriptAdd,          foldScriptSubtract,
    foldScriptShiftLeft,    foldScriptShiftRight,    foldScriptGreater,      foldScriptGreaterEqual,
    foldScriptLess,         foldScriptLessEqual,     foldScriptEqual,        foldScriptNotEqual,
    foldScriptBitAnd,       foldScriptBitXor,        foldScriptBitOr,        foldScriptLogicalAnd,
    foldScriptLogicalOr,    foldScriptSelect,        foldScriptNothing,
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    QorScriptTokenStack stack;
    uint32_t line = 0;
    for (size_t start = 0; start <= input.size(); ++line) {
        size_t end = input.find('\n', start);
        if (end == std::string::npos) end = input.size();
        const std::string text = input.substr(start, end - start);
        start = end + 1;
        if (text.size() >= 2 && text[0] == '@') {
            const size_t before = stack.size();
            kActions[static_cast<uint8_t>(text[1]) % std::size(kActions)](stack);
            if (stack.size() > before) __builtin_trap();
        } else {
            stack.emplace_back(QorString(text.data(), text.size()), "fuzz.ovk", line, line);
        }
    }
    return 0;
}
