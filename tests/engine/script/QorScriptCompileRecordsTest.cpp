#include "engine/core/QorNameHash.h"
#include "engine/script/QorBuildCPPTypeInfo.h"
#include "engine/script/QorOVKCode.h"
#include "engine/script/QorResTaskScript.h"
#include "engine/script/QorScriptJumpList.h"
#include "engine/script/QorScriptToken.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using BuildTypeInfo = QorResTaskScript::QorBuildCPPTypeInfo;
using Function = QorResTaskScript::QorFunction;

TEST(QorScriptToken, ACopyIsIndependentOfItsSource) {
    QorScriptToken token("12", "main.ovk", 3, 4);
    EXPECT_EQ(token.getKind(), QorScriptToken::kNumberLiteral);
    EXPECT_EQ(token.getThirdNumber(), 0u);
    EXPECT_TRUE(token.getValues().empty());
    token.getValues().insert(5);

    QorScriptToken copy = token;
    copy.getValues().insert(6);
    EXPECT_EQ(token.getValues(), (std::set<uint32_t>{5}));
    EXPECT_EQ(copy.getValues(), (std::set<uint32_t>{5, 6}));
    EXPECT_STREQ(copy.getText().getText(), "12");
    EXPECT_STREQ(copy.getLocationText().getText(), "main.ovk");
    EXPECT_EQ(copy.getFirstPosition(), 3u);
    EXPECT_EQ(copy.getSecondPosition(), 4u);
}

TEST(QorBuildCPPTypeInfo, DescribesATypeItCannotMake) {
    BuildTypeInfo info(nullptr, "test::Described");
    info.mSize = 12;
    info.mStride = 16;
    EXPECT_EQ(info.newValue(), nullptr);
    EXPECT_EQ(info.getSize(), 12u);
    EXPECT_EQ(info.getAlignedSize(), 16u);

    uint8_t bytes[4] = {1, 2, 3, 4};
    const uint8_t other[4] = {9, 9, 9, 9};
    info.constructValues(bytes, 1);
    info.copyValue(bytes, other);
    info.destructValues(bytes, 1);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[3], 4);
}

TEST(QorBuildCPPTypeInfo, FindsFallBackToTheParentAndGiveANullOwnerWithout) {
    BuildTypeInfo parent(nullptr, "test::DescribedBase");
    parent.registerMember(calcNameHash("hp"), calcNameHash("sint32"), 1, 4, false);
    BuildTypeInfo child(&parent, "test::DescribedChild");
    child.registerMember(calcNameHash("mp"), calcNameHash("sint32"), 1, 8, false);

    const QorOVKTypeInfo* owner = &child;
    EXPECT_EQ(parent.findMember(calcNameHash("mp"), &owner), nullptr);
    EXPECT_EQ(owner, nullptr);
    owner = &child;
    EXPECT_EQ(parent.findFunction(calcNameHash("f"), &owner), nullptr);
    EXPECT_EQ(owner, nullptr);

    const QorOVKMemberEntry* inherited = child.findMember(calcNameHash("hp"), &owner);
    ASSERT_NE(inherited, nullptr);
    EXPECT_EQ(inherited->mOffset, 4u);
    EXPECT_EQ(owner, &parent);
    ASSERT_NE(child.findMember(calcNameHash("mp"), &owner), nullptr);
    EXPECT_EQ(owner, &child);
}

TEST(QorResTaskScript, DestructionReleasesTheCompileState) {
    QorSharedBuffer::SPtr buffer(new QorSharedBuffer(8));
    {
        QorResTaskScript::SPtr res(new QorResTaskScript("compiled.ovk"));
        res->setSource("task main {}");
        res->mCompileState.mBuffer = buffer;
        res->mCompileState.mMap[1] = 2;
        res->mCompileState.mVector.push_back(3);
        QorResTaskScript::QorMacro::SPtr macro(new QorResTaskScript::QorMacro());
        macro->mTokens.emplace_back("1", "compiled.ovk", 1, 1);
        res->mCompileExtras.mMacros[calcNameHash("ONE")] = macro;
        res->mCompileExtras.mTokens.emplace_back("2", "compiled.ovk", 2, 2);
        res->mCompileExtras.mMessages.push_back("note");
        EXPECT_EQ(buffer->getRefCount(), 2);
    }
    EXPECT_EQ(buffer->getRefCount(), 1);
}

// 40 bytes of code with placeholder jumps at 0, 12 and 24, operands zero.
Function::SPtr makeFunction() {
    Function::SPtr function(new Function());
    function->mCode.assign(40, 0);
    for (size_t at : {0, 12, 24}) function->mCode[at] = OVKInsJump;
    return function;
}

uint32_t operandAt(const Function& function, size_t at) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | function.mCode[at + 8 + i];
    return value;
}

TEST(QorScriptJumpList, PatchingWithNothingOpenChangesNoCode) {
    Function::SPtr function = makeFunction();
    const std::vector<uint8_t> before = function->mCode;
    QorScriptJumpList list(function.get());
    list.patchToHere();
    list.setPendingTarget(7);
    EXPECT_EQ(function->mCode, before);
    EXPECT_TRUE(list.mOffsets.empty());
}

TEST(QorScriptJumpList, PatchingTargetsThePendingAndTheRecordedJumpsAtTheEnd) {
    Function::SPtr function = makeFunction();
    QorScriptJumpList list(function.get());
    list.mPending = 12;
    list.mOffsets = {0, 24};
    // A jump whose operand would lie past the code is left alone.
    list.mOffsets.push_back(32);
    const std::vector<uint8_t> before = function->mCode;
    list.patchToHere();
    std::vector<uint8_t> expected = before;
    for (size_t at : {0, 12, 24}) expected[at + 8] = 40;
    EXPECT_EQ(function->mCode, expected);
    EXPECT_EQ(list.mPending, 0u);
    EXPECT_TRUE(list.mOffsets.empty());
}

TEST(QorScriptJumpList, APendingTargetIsWrittenOnce) {
    Function::SPtr function = makeFunction();
    QorScriptJumpList list(function.get());
    list.mPending = 12;
    list.setPendingTarget(7);
    EXPECT_EQ(operandAt(*function, 12), 7u);
    EXPECT_EQ(list.mPending, 0u);
    list.setPendingTarget(9);
    EXPECT_EQ(operandAt(*function, 12), 7u);
}

TEST(QorScriptJumpList, LeavingAnEmitterScopePatchesItsList) {
    Function::SPtr function = makeFunction();
    {
        QorScriptEmitterScope scope;
        scope.mJumpList = std::make_unique<QorScriptJumpList>(function.get());
        scope.mJumpList->mOffsets = {0};
        scope.mJumpList->mPending = 24;
        function->mCode.resize(48, 0);
    }
    EXPECT_EQ(operandAt(*function, 0), 48u);
    EXPECT_EQ(operandAt(*function, 24), 48u);
}

} // namespace
