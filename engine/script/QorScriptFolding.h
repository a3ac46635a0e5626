#pragma once
// Constant folding over the compiler's token stack. Each action replaces the
// top one, two or three number literals (for two: left below right) by one
// literal holding the result, located where the first operand was, and
// returns true. Values are the numbers the texts stand for; an action that
// may work in floating point does so, in single precision, when an operand's
// text has a decimal point, else in 64-bit integers that wrap. A float result
// is written with ten decimals ("3.0000000000"), an integer as it is ("6").
//
//   stack "2" "65"  --foldScriptShiftLeft-->  "4"   (the count is taken modulo 64)
//
// Integer division by zero gives 0 and remainder by zero the left value;
// the least value divided by -1 gives itself. A stack too short for an
// action is left as it is.

#include "engine/script/QorScriptToken.h"

#include <vector>

using QorScriptTokenStack = std::vector<QorScriptToken>;
using QorScriptFoldAction = bool (*)(QorScriptTokenStack& stack);

// One operand. A constant's post-increment and post-decrement are its value.
bool foldScriptPreIncrement(QorScriptTokenStack& stack);
bool foldScriptPostIncrement(QorScriptTokenStack& stack);
bool foldScriptPreDecrement(QorScriptTokenStack& stack);
bool foldScriptPostDecrement(QorScriptTokenStack& stack);
bool foldScriptComplement(QorScriptTokenStack& stack);
bool foldScriptLogicalNot(QorScriptTokenStack& stack);
bool foldScriptNegate(QorScriptTokenStack& stack);

// Two operands.
bool foldScriptMultiply(QorScriptTokenStack& stack);
bool foldScriptDivide(QorScriptTokenStack& stack);
bool foldScriptRemainder(QorScriptTokenStack& stack);
bool foldScriptAdd(QorScriptTokenStack& stack);
bool foldScriptSubtract(QorScriptTokenStack& stack);
bool foldScriptShiftLeft(QorScriptTokenStack& stack);
bool foldScriptShiftRight(QorScriptTokenStack& stack);
bool foldScriptGreater(QorScriptTokenStack& stack);
bool foldScriptGreaterEqual(QorScriptTokenStack& stack);
bool foldScriptLess(QorScriptTokenStack& stack);
bool foldScriptLessEqual(QorScriptTokenStack& stack);
bool foldScriptEqual(QorScriptTokenStack& stack);
bool foldScriptNotEqual(QorScriptTokenStack& stack);
bool foldScriptBitAnd(QorScriptTokenStack& stack);
bool foldScriptBitXor(QorScriptTokenStack& stack);
bool foldScriptBitOr(QorScriptTokenStack& stack);
bool foldScriptLogicalAnd(QorScriptTokenStack& stack);
bool foldScriptLogicalOr(QorScriptTokenStack& stack);

// Three operands: the middle value when the first is not 0, else the last.
bool foldScriptSelect(QorScriptTokenStack& stack);

// For the expressions that are not folded: the stack stays as it is.
bool foldScriptNothing(QorScriptTokenStack& stack);
