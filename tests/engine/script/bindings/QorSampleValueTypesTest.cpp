// The sample value types as scripts reach them: declarations, call thunks and
// the operators of QorVar, also through QorVar2.

#include "engine/script/bindings/QorSampleValueTypes.h"
#include "engine/core/QorNameHash.h"
#include "tests/engine/script/bindings/OVKBoundCall.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <new>

namespace {

class SampleValueTypes : public ::testing::Test {
protected:
    void SetUp() override { initOVKTypeSystem(); }
};

uint32_t hashOf(const char* type) {
    return findOVKTypeInfo(type)->getNameHash();
}

TEST_F(SampleValueTypes, DeclareTheirFunctionsAndMembers) {
    const QorOVKTypeInfo& structType = QorStruct::getOVKStaticTypeInfo();
    expectBoundFunctions(structType, {{"construct", {"sint32", "sint32", "sint32"}, "QorStruct", true},
                                      {"dump", {}, "void", false}});
    const QorStruct value(4, 5, 6);
    expectLocationMembers(structType, &value, {{"mValue1", 0, 4}, {"mValue2", 4, 5}, {"mValue3", 8, 6}});

    QorStruct2 value2;
    value2.mValue4 = 7;
    value2.mValue5 = 8;
    value2.mValue6 = 9;
    expectLocationMembers(QorStruct2::getOVKStaticTypeInfo(), &value2,
                          {{"mValue4", 0, 7}, {"mValue5", 4, 8}, {"mValue6", 8, 9}});

    const QorVar var(-3);
    const auto offset = static_cast<uint32_t>(reinterpret_cast<const char*>(&var.mValue) -
                                              reinterpret_cast<const char*>(&var));
    for (const QorOVKTypeInfo* type : {&QorVar::getOVKStaticTypeInfo(), &QorVar2::getOVKStaticTypeInfo()}) {
        SCOPED_TRACE(type->getNameText());
        expectBoundFunctions(*type, {{"test", {"sint8", "sint32", "sint32"}, "sint32", false},
                                     {"staticTest", {"sint8", "sint32", "sint32"}, "sint32", true}});
        expectLocationMembers(*type, &var, {{"mValue", offset, -3}});
        EXPECT_NE(type->findOperator(OVKOpMul, hashOf("QorVar")), nullptr);
    }
}

TEST_F(SampleValueTypes, ConstructBuildsTheStructureAndDumpChangesNothing) {
    const QorOVKTypeInfo& type = QorStruct::getOVKStaticTypeInfo();
    int32_t a = 1, b = 2, c = 3;
    QorStruct result(9, 9, 9);
    callBound(type, nullptr, "construct", &result, {{"sint32", &a}, {"sint32", &b}, {"sint32", &c}});
    EXPECT_EQ(result.mValue1, 1);
    EXPECT_EQ(result.mValue2, 2);
    EXPECT_EQ(result.mValue3, 3);

    QorStruct before = result;
    callBound(type, &result, "dump", nullptr);
    EXPECT_EQ(std::memcmp(&before, &result, sizeof result), 0);
}

TEST_F(SampleValueTypes, TestAndStaticTestReturnFixedNumbersAndLeaveTheObject) {
    const QorOVKTypeInfo& type = QorVar2::getOVKStaticTypeInfo();
    QorVar2 var(77);
    char text[] = "anything";
    int32_t b = -5, c = 123456;
    for (auto [name, expected] : {std::pair{"test", 10}, std::pair{"staticTest", 20}}) {
        SCOPED_TRACE(name);
        int32_t result = 0;
        callBound(type, &var, name, &result, {{"sint8", text}, {"sint32", &b}, {"sint32", &c}});
        EXPECT_EQ(result, expected);
        EXPECT_EQ(var.mValue, 77);
        EXPECT_STREQ(text, "anything");
        EXPECT_EQ(b, -5);
        EXPECT_EQ(c, 123456);
    }
}

TEST_F(SampleValueTypes, ProductIsANewTemporaryVarWithThe32BitProduct) {
    const QorOVKTypeInfo& type = QorVar::getOVKStaticTypeInfo();
    const QorOVKOperatorEntry* entry = type.findOperator(OVKOpMul, hashOf("QorVar"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->mResultTypeHash, hashOf("QorVar"));
    struct Case {
        int32_t left, right, product;
    };
    for (const Case& c : {Case{7, 6, 42}, Case{65536, 65536, 0}, Case{-7, 6, -42}, Case{65537, 65537, 131073},
                          Case{INT32_MIN, -1, INT32_MIN}}) {
        SCOPED_TRACE(c.left);
        QorVar left(c.left), right(c.right);
        QorOVKVariableStack stack;
        stack.push(refTo("QorVar", &left));
        stack.push(refTo("QorVar", &right));
        alignas(QorVar) unsigned char buffer[sizeof(QorVar)];
        ASSERT_TRUE(entry->mCallback(stack, buffer));
        ASSERT_EQ(stack.getDepth(), 1u);
        EXPECT_EQ(stack.at(0).mTypeInfo, &type);
        EXPECT_EQ(stack.at(0).mReference, 0);
        auto* made = stack.top<QorVar>();
        ASSERT_EQ(made, static_cast<void*>(buffer));
        EXPECT_EQ(made->mValue, c.product);
        EXPECT_EQ(made->getRefCount(), 0);
        EXPECT_EQ(left.mValue, c.left);
        EXPECT_EQ(right.mValue, c.right);
        stack.pop();
    }
    EXPECT_EQ((QorVar(7) * QorVar(6)).mValue, 42);
}

TEST_F(SampleValueTypes, IntegerAssignmentOnVar2IsFoundOnVar) {
    const QorOVKTypeInfo& var2Type = QorVar2::getOVKStaticTypeInfo();
    const QorOVKOperatorEntry* entry = var2Type.findOperator(OVKOpAssign, hashOf("sint32"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry, QorVar::getOVKStaticTypeInfo().findOperator(OVKOpAssign, hashOf("sint32")));
    QorVar2 target;
    EXPECT_EQ(target.mValue, 0);
    int32_t value = 123;
    QorOVKVariableStack stack;
    stack.push(refTo("QorVar2", &target));
    stack.push(refTo("sint32", &value));
    ASSERT_TRUE(entry->mCallback(stack, nullptr));
    EXPECT_EQ(target.mValue, 123);
    ASSERT_EQ(stack.getDepth(), 1u);
    EXPECT_EQ(stack.top<QorVar2>(), &target);
}

TEST_F(SampleValueTypes, CopyAssignmentKeepsTheTargetsCount) {
    auto* target = new QorVar(1);
    QorVar::SPtr first(target), second(first);
    ASSERT_EQ(target->getRefCount(), 2);
    QorVar source(5);
    QorVar::SPtr sourceHolder(new QorVar(6));

    QorVar::getOVKStaticTypeInfo().copyValue(target, &source);
    EXPECT_EQ(target->mValue, 5);
    EXPECT_EQ(target->getRefCount(), 2);

    // The own-type assignment operator does the same.
    const QorOVKOperatorEntry* entry =
        QorVar::getOVKStaticTypeInfo().findOperator(OVKOpAssign, hashOf("QorVar"));
    ASSERT_NE(entry, nullptr);
    QorOVKVariableStack stack;
    stack.push(refTo("QorVar", target));
    stack.push(refTo("QorVar", sourceHolder.get()));
    entry->mCallback(stack, nullptr);
    EXPECT_EQ(target->mValue, 6);
    EXPECT_EQ(target->getRefCount(), 2);
    EXPECT_EQ(sourceHolder->getRefCount(), 1);

    // A copy starts uncounted.
    const QorVar copy(*target);
    EXPECT_EQ(copy.mValue, 6);
    EXPECT_EQ(copy.getRefCount(), 0);
}

} // namespace
