#include "engine/core/QorOVKTypeRegistry.h"
#include "engine/core/QorOVKVariable.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/runtime/QorTask.h"
#include "engine/runtime/QorTaskNode.h"

#include <gtest/gtest.h>

namespace {

class TaskNodeReflection : public ::testing::Test {
protected:
    void SetUp() override { initOVKTypeSystem(); }
};

TEST_F(TaskNodeReflection, NodeTypeThroughTheFunctionKeys) {
    QorTaskNode::SPtr node(new QorTaskNode());
    QorOVKTypeInfo* type = node->getOVKTypeInfo();
    ASSERT_EQ(type, findOVKTypeInfo("QorTaskNode"));

    QorOVKParamList records;
    const uint32_t setKey = calcOVKFuncHash(records, "setType", "uint32 type");
    ASSERT_EQ(setKey, calcNameHash("setType OVKUInt32"));
    const QorOVKFunctionEntry* setType = type->findFunction(setKey, nullptr);
    const QorOVKFunctionEntry* getType = type->findFunction(calcNameHash("getType"), nullptr);
    ASSERT_NE(setType, nullptr);
    ASSERT_NE(getType, nullptr);

    uint32_t seven = 7;
    QorOVKVariable args[1] = {{findOVKTypeInfo("uint32"), 1, 0, &seven, 1}};
    ASSERT_TRUE(setType->mCallback(node.get(), nullptr, args));
    uint32_t result = 0;
    ASSERT_TRUE(getType->mCallback(node.get(), &result, nullptr));
    EXPECT_EQ(result, 7u);
}

TEST_F(TaskNodeReflection, FormsFollowTheNodesTypeInfo) {
    // A task keeps the task node's type info; the forms are those of a type
    // without members.
    QorTaskNode::SPtr task(new QorTask());
    QorString text;
    task->writeJSON(text);
    EXPECT_EQ(std::string(text.getText()),
              "{\n\t\"TypeName\":\"QorTaskNode\",\n\t\"MemberList\":\n\t{\n\t}\n}\n");
    text = "";
    task->writeJSONIndented(text, QorString("\t"));
    EXPECT_EQ(std::string(text.getText()).rfind("\t{\n\t\t\"TypeName\"", 0), 0u);

    QorSharedBufferBase buffer;
    task->writeBinary(buffer);
    task->writeBinary(buffer);
    EXPECT_EQ(buffer.getSize(), 40u);
    uint32_t cursor = 0;
    task->readBinary(buffer, cursor);
    task->readBinary(buffer, cursor);
    EXPECT_EQ(cursor, 40u);
    task->readJSONText("{\"TypeName\":\"QorTaskNode\", \"MemberList\":{}}");
    task->reflectOp22(nullptr, nullptr);
    task->reflectOp23(nullptr, nullptr);
}

} // namespace
