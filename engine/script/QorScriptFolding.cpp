#include "engine/script/QorScriptFolding.h"

#include <cstdint>
#include <cstring>
#include <utility>

namespace {

using Stack = QorScriptTokenStack;

bool hasPoint(const QorScriptToken& token) {
    return std::strchr(token.getText().getText(), '.') != nullptr;
}

int64_t intOf(const QorScriptToken& token) {
    return token.getText().getInt();
}

float floatOf(const QorScriptToken& token) {
    return token.getText().getFloat();
}

bool isNonZero(const QorScriptToken& token) {
    return hasPoint(token) ? floatOf(token) != 0.0f : intOf(token) != 0;
}

// Two's-complement wrap without signed overflow.
int64_t wrap(uint64_t bits) {
    return static_cast<int64_t>(bits);
}

// The operands go; the result takes the first operand's place in the source.
void replaceTop(Stack& stack, size_t count, const QorString& result) {
    const QorScriptToken& first = stack[stack.size() - count];
    QorScriptToken token(result, first.getLocationText(), first.getFirstPosition(),
                         first.getSecondPosition());
    stack.erase(stack.end() - static_cast<std::ptrdiff_t>(count), stack.end());
    stack.push_back(std::move(token));
}

template <class Op> bool foldUnaryInt(Stack& stack, Op op) {
    if (stack.empty()) return true;
    replaceTop(stack, 1, QorString(op(intOf(stack.back()))));
    return true;
}

// Float when either text has a point, else 64-bit integers.
template <class IntOp, class FloatOp> bool foldArithmetic(Stack& stack, IntOp intOp, FloatOp floatOp) {
    if (stack.size() < 2) return true;
    const QorScriptToken& left = stack[stack.size() - 2];
    const QorScriptToken& right = stack.back();
    const QorString result = hasPoint(left) || hasPoint(right)
                                 ? QorString(floatOp(floatOf(left), floatOf(right)))
                                 : QorString(intOp(intOf(left), intOf(right)));
    replaceTop(stack, 2, result);
    return true;
}

template <class Compare> bool foldComparison(Stack& stack, Compare compare) {
    return foldArithmetic(
        stack, [&](int64_t a, int64_t b) { return int64_t{compare(a, b)}; },
        [&](float a, float b) { return int64_t{compare(a, b)}; });
}

template <class IntOp> bool foldBinaryInt(Stack& stack, IntOp op) {
    if (stack.size() < 2) return true;
    replaceTop(stack, 2, QorString(op(intOf(stack[stack.size() - 2]), intOf(stack.back()))));
    return true;
}

template <class Logic> bool foldLogical(Stack& stack, Logic logic) {
    if (stack.size() < 2) return true;
    const bool value = logic(isNonZero(stack[stack.size() - 2]), isNonZero(stack.back()));
    replaceTop(stack, 2, QorString(int64_t{value}));
    return true;
}

uint32_t shiftCount(int64_t count) {
    return static_cast<uint32_t>(static_cast<uint64_t>(count) & 63);
}

} // namespace

bool foldScriptPreIncrement(Stack& stack) {
    return foldUnaryInt(stack, [](int64_t v) { return wrap(uint64_t(v) + 1); });
}

bool foldScriptPostIncrement(Stack& stack) {
    return foldUnaryInt(stack, [](int64_t v) { return v; });
}

bool foldScriptPreDecrement(Stack& stack) {
    return foldUnaryInt(stack, [](int64_t v) { return wrap(uint64_t(v) - 1); });
}

bool foldScriptPostDecrement(Stack& stack) {
    return foldUnaryInt(stack, [](int64_t v) { return v; });
}

bool foldScriptComplement(Stack& stack) {
    return foldUnaryInt(stack, [](int64_t v) { return ~v; });
}

bool foldScriptLogicalNot(Stack& stack) {
    if (stack.empty()) return true;
    replaceTop(stack, 1, QorString(int64_t{!isNonZero(stack.back())}));
    return true;
}

bool foldScriptNegate(Stack& stack) {
    if (stack.empty()) return true;
    const QorScriptToken& operand = stack.back();
    replaceTop(stack, 1,
               hasPoint(operand) ? QorString(-floatOf(operand))
                                 : QorString(wrap(0 - uint64_t(intOf(operand)))));
    return true;
}

bool foldScriptMultiply(Stack& stack) {
    return foldArithmetic(
        stack, [](int64_t a, int64_t b) { return wrap(uint64_t(a) * uint64_t(b)); },
        [](float a, float b) { return a * b; });
}

bool foldScriptDivide(Stack& stack) {
    return foldArithmetic(
        stack,
        [](int64_t a, int64_t b) -> int64_t {
            if (b == 0) return 0;
            if (b == -1) return wrap(0 - uint64_t(a));
            return a / b;
        },
        [](float a, float b) { return a / b; });
}

bool foldScriptRemainder(Stack& stack) {
    return foldBinaryInt(stack, [](int64_t a, int64_t b) -> int64_t {
        if (b == 0) return a;
        if (b == -1) return 0;
        return a % b;
    });
}

bool foldScriptAdd(Stack& stack) {
    return foldArithmetic(
        stack, [](int64_t a, int64_t b) { return wrap(uint64_t(a) + uint64_t(b)); },
        [](float a, float b) { return a + b; });
}

bool foldScriptSubtract(Stack& stack) {
    return foldArithmetic(
        stack, [](int64_t a, int64_t b) { return wrap(uint64_t(a) - uint64_t(b)); },
        [](float a, float b) { return a - b; });
}

bool foldScriptShiftLeft(Stack& stack) {
    return foldBinaryInt(stack, [](int64_t a, int64_t b) { return wrap(uint64_t(a) << shiftCount(b)); });
}

bool foldScriptShiftRight(Stack& stack) {
    // Sign-filling: C++20 defines >> on negative values as arithmetic.
    return foldBinaryInt(stack, [](int64_t a, int64_t b) { return a >> shiftCount(b); });
}

bool foldScriptGreater(Stack& stack) {
    return foldComparison(stack, [](auto a, auto b) { return a > b; });
}

bool foldScriptGreaterEqual(Stack& stack) {
    return foldComparison(stack, [](auto a, auto b) { return a >= b; });
}

bool foldScriptLess(Stack& stack) {
    return foldComparison(stack, [](auto a, auto b) { return a < b; });
}

bool foldScriptLessEqual(Stack& stack) {
    return foldComparison(stack, [](auto a, auto b) { return a <= b; });
}

bool foldScriptEqual(Stack& stack) {
    return foldComparison(stack, [](auto a, auto b) { return a == b; });
}

bool foldScriptNotEqual(Stack& stack) {
    return foldComparison(stack, [](auto a, auto b) { return a != b; });
}

bool foldScriptBitAnd(Stack& stack) {
    return foldBinaryInt(stack, [](int64_t a, int64_t b) { return a & b; });
}

bool foldScriptBitXor(Stack& stack) {
    return foldBinaryInt(stack, [](int64_t a, int64_t b) { return a ^ b; });
}

bool foldScriptBitOr(Stack& stack) {
    return foldBinaryInt(stack, [](int64_t a, int64_t b) { return a | b; });
}

bool foldScriptLogicalAnd(Stack& stack) {
    return foldLogical(stack, [](bool a, bool b) { return a && b; });
}

bool foldScriptLogicalOr(Stack& stack) {
    return foldLogical(stack, [](bool a, bool b) { return a || b; });
}

bool foldScriptSelect(Stack& stack) {
    if (stack.size() < 3) return true;
    const size_t top = stack.size() - 1;
    const int64_t value = isNonZero(stack[top - 2]) ? intOf(stack[top - 1]) : intOf(stack[top]);
    replaceTop(stack, 3, QorString(value));
    return true;
}

bool foldScriptNothing(Stack&) {
    return true;
}
