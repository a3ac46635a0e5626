#include "game/debug/cDebugPrint.h"

#include "engine/core/QorOVKTypeInfo.h"
#include "engine/core/QorOVKTypeRegistry.h"
#include "engine/core/QorOVKVariable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

cScene* fakeScene(uintptr_t value) {
    return reinterpret_cast<cScene*>(value);
}

} // namespace

TEST(DebugPrint, HoldsItsSceneAndNothingElse) {
    cDebugPrint none;
    EXPECT_EQ(none.mScene, nullptr);
    cDebugPrint withScene(fakeScene(0x40));
    EXPECT_EQ(withScene.mScene, fakeScene(0x40));
    none.setScene(fakeScene(0x80));
    EXPECT_EQ(none.mScene, fakeScene(0x80));
}

TEST(DebugPrint, IsAReflectedTypeOfItsOwn) {
    initOVKTypeSystem();
    QorOVKTypeInfo& type = cDebugPrint::getOVKStaticTypeInfo();
    EXPECT_EQ(findOVKTypeInfo("cDebugPrint"), &type);
    EXPECT_EQ(type.getParent(), nullptr);
    EXPECT_EQ(type.getSize(), sizeof(cDebugPrint));
    cDebugPrint mixin;
    EXPECT_EQ(mixin.getOVKTypeInfo(), &type);
    QorString text;
    mixin.writeJSON(text);
    EXPECT_EQ(std::string(text.getText()),
              "{\n\t\"TypeName\":\"cDebugPrint\",\n\t\"MemberList\":\n\t{\n\t}\n}\n");

    auto* made = static_cast<cDebugPrint*>(type.newValue());
    EXPECT_EQ(made->mScene, nullptr);
    type.deleteValue(made);
    EXPECT_NE(type.findOperator(OVKOpSelect, 0), nullptr);
}

TEST(DebugPrint, ScriptAssignmentCopiesTheScenePointer) {
    initOVKTypeSystem();
    QorOVKTypeInfo& type = cDebugPrint::getOVKStaticTypeInfo();
    const QorOVKOperatorEntry* assign = type.findOperator(OVKOpAssign, type.getNameHash());
    ASSERT_NE(assign, nullptr);

    cDebugPrint left;
    cDebugPrint right(fakeScene(0x1234));
    QorOVKVariableStack stack;
    stack.push(QorOVKVariable{&type, 1, 0, &left, 1});
    stack.push(QorOVKVariable{&type, 1, 0, &right, 1});
    EXPECT_TRUE(assign->mCallback(stack, nullptr));
    EXPECT_EQ(left.mScene, fakeScene(0x1234));
    ASSERT_EQ(stack.getDepth(), 1u);
    EXPECT_EQ(stack.top(), &left);
    stack.clear();
}
