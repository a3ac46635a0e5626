#include "engine/script/QorScriptFolding.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

// Each operand at positions of its own, so the result's location shows
// which operand it came from; a token below the operands must stay.
QorScriptTokenStack stackOf(std::initializer_list<const char*> operands) {
    QorScriptTokenStack stack;
    stack.emplace_back("below", "other.ovk", 1, 2);
    uint32_t position = 10;
    for (const char* text : operands) {
        stack.emplace_back(text, std::string("line").append(std::to_string(position)).c_str(), position,
                           position + 1);
        position += 10;
    }
    return stack;
}

struct FoldCase {
    const char* name;
    QorScriptFoldAction action;
    std::initializer_list<const char*> operands;
    const char* result;
};

TEST(QorScriptFolding, EachActionReplacesItsOperandsByTheResultAtTheFirstOperand) {
    const FoldCase cases[] = {
        {"shift count modulo 64", foldScriptShiftLeft, {"2", "65"}, "4"},
        {"negative shift count", foldScriptShiftLeft, {"1", "-1"}, "-9223372036854775808"},
        {"float multiplication", foldScriptMultiply, {"1.5", "2"}, "3.0000000000"},
        {"integer multiplication", foldScriptMultiply, {"3", "2"}, "6"},
        {"float negation", foldScriptNegate, {"-1.5"}, "1.5000000000"},
        {"integer negation", foldScriptNegate, {"5"}, "-5"},
        {"remainder", foldScriptRemainder, {"7", "3"}, "1"},
        {"remainder is integer only", foldScriptRemainder, {"7.9", "3"}, "1"},
        {"division by zero", foldScriptDivide, {"7", "0"}, "0"},
        {"remainder by zero", foldScriptRemainder, {"7", "0"}, "7"},
        {"least value by -1", foldScriptDivide, {"-9223372036854775808", "-1"}, "-9223372036854775808"},
        {"float division by zero", foldScriptDivide, {"1.0", "0"}, "inf"},
        {"integer division truncates", foldScriptDivide, {"-7", "2"}, "-3"},
        {"addition wraps", foldScriptAdd, {"9223372036854775807", "1"}, "-9223372036854775808"},
        {"float subtraction", foldScriptSubtract, {"1", "0.5"}, "0.5000000000"},
        {"arithmetic shift right", foldScriptShiftRight, {"-8", "1"}, "-4"},
        {"greater", foldScriptGreater, {"3", "2"}, "1"},
        {"greater in float", foldScriptGreater, {"1.5", "1"}, "1"},
        {"less or equal", foldScriptLessEqual, {"3", "2"}, "0"},
        {"equal", foldScriptEqual, {"2", "2.0"}, "1"},
        {"not equal", foldScriptNotEqual, {"2", "3"}, "1"},
        {"bitwise and", foldScriptBitAnd, {"6", "3"}, "2"},
        {"exclusive or", foldScriptBitXor, {"6", "3"}, "5"},
        {"bitwise or", foldScriptBitOr, {"6", "3"}, "7"},
        {"logical and", foldScriptLogicalAnd, {"1", "0"}, "0"},
        {"logical or of a fraction", foldScriptLogicalOr, {"0", "0.5"}, "1"},
        {"add one", foldScriptPreIncrement, {"1"}, "2"},
        {"subtract one", foldScriptPreDecrement, {"-9223372036854775808"}, "9223372036854775807"},
        {"post-increment is the value", foldScriptPostIncrement, {"4.5"}, "4"},
        {"post-decrement is the value", foldScriptPostDecrement, {"4"}, "4"},
        {"complement", foldScriptComplement, {"0"}, "-1"},
        {"logical negation", foldScriptLogicalNot, {"0"}, "1"},
        {"selection of the middle", foldScriptSelect, {"1", "5", "9"}, "5"},
        {"selection of the last", foldScriptSelect, {"0", "5", "9"}, "9"},
    };
    for (const FoldCase& c : cases) {
        SCOPED_TRACE(c.name);
        QorScriptTokenStack stack = stackOf(c.operands);
        EXPECT_TRUE(c.action(stack));
        ASSERT_EQ(stack.size(), 2u);
        EXPECT_STREQ(stack[0].getText().getText(), "below");
        const QorScriptToken& result = stack[1];
        EXPECT_STREQ(result.getText().getText(), c.result);
        EXPECT_EQ(result.getKind(), QorScriptToken::kNumberLiteral);
        EXPECT_STREQ(result.getLocationText().getText(), "line10");
        EXPECT_EQ(result.getFirstPosition(), 10u);
        EXPECT_EQ(result.getSecondPosition(), 11u);
    }
}

TEST(QorScriptFolding, AStackTooShortAndTheDoNothingActionLeaveTheTokens) {
    for (QorScriptFoldAction action : {foldScriptSelect, foldScriptAdd, foldScriptNothing}) {
        // With the token below, two in all.
        QorScriptTokenStack stack = stackOf({"3"});
        if (action == foldScriptAdd) stack.erase(stack.begin());
        const size_t size = stack.size();
        EXPECT_TRUE(action(stack));
        ASSERT_EQ(stack.size(), size);
        EXPECT_STREQ(stack.back().getText().getText(), "3");
    }
    QorScriptTokenStack empty;
    EXPECT_TRUE(foldScriptNegate(empty));
    EXPECT_TRUE(empty.empty());
}

} // namespace
