#include "engine/core/QorOVKTypeRegistry.h"
#include "engine/core/QorOVKVariable.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/runtime/QorOVKTaskTypes.h"
#include "engine/runtime/QorTaskNodeAtomic.h"
#include "engine/scene/QorWorkBase.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class WorkReflection : public ::testing::Test {
protected:
    void SetUp() override { initOVKTypeSystem(); }
};

std::string emptyForm(const char* type) {
    return std::string("{\n\t\"TypeName\":\"") + type + "\",\n\t\"MemberList\":\n\t{\n\t}\n}\n";
}

TEST_F(WorkReflection, ParameterBlockAloneAndInsideAWork) {
    const QorOVKTypeInfo& paramsType = QorObjParams::getOVKStaticTypeInfo();
    ASSERT_EQ(findOVKTypeInfo("QorObjParams"), &paramsType);
    EXPECT_EQ(paramsType.getParent(), nullptr);
    ASSERT_NE(paramsType.findOperator(OVKOpAssign, paramsType.getNameHash()), nullptr);

    // Assignment through the type info copies the block's values.
    QorObjParams source;
    source.mSpeed = 0.5f;
    source.mVisible = 0;
    QorObjParams block;
    paramsType.copyValue(&block, &source);
    EXPECT_EQ(block.mSpeed, 0.5f);
    EXPECT_EQ(block.mVisible, 0);
    QorString text;
    block.writeJSON(text);
    EXPECT_EQ(std::string(text.getText()), emptyForm("QorObjParams"));

    // A work answers through either base with its own type info and its
    // whole object, so both forms name the work.
    QorTSharedPointer<QorWorkBase> work(new QorWorkBase(1, 2, 3, 4));
    QorObjParams* asParams = work.get();
    QorTaskNode* asNode = work.get();
    const QorOVKTypeInfo* workType = findOVKTypeInfo("QorWorkBase");
    ASSERT_NE(workType, nullptr);
    EXPECT_EQ(asParams->getOVKTypeInfo(), workType);
    EXPECT_EQ(asNode->getOVKTypeInfo(), workType);
    EXPECT_EQ(workType->getParent(), findOVKTypeInfo("QorTask"));
    text = "";
    asParams->writeJSON(text);
    EXPECT_EQ(std::string(text.getText()), emptyForm("QorWorkBase"));
    QorSharedBufferBase buffer;
    asParams->writeBinary(buffer);
    ASSERT_EQ(buffer.getSize(), 20u);
    uint32_t hash = 0;
    buffer.readAt(12, &hash, 4);
    EXPECT_EQ(hash, workType->getNameHash());
    uint32_t cursor = 0;
    asParams->readBinary(buffer, cursor);
    EXPECT_EQ(cursor, 20u);

    QorWorkBase copy;
    workType->copyValue(&copy, work.get());
    EXPECT_EQ(copy.mCreateArg0, 1);
    EXPECT_EQ(copy.mCreateArg3, 4);
}

TEST_F(WorkReflection, FunctionsByTheirKeys) {
    QorTSharedPointer<QorWorkBase> work(new QorWorkBase());
    const QorOVKTypeInfo* workType = work->QorTaskNode::getOVKTypeInfo();

    // The node type word, through the registration inherited from the node base.
    const QorOVKFunctionEntry* setType = workType->findFunction(calcNameHash("setType OVKUInt32"), nullptr);
    const QorOVKFunctionEntry* getType = workType->findFunction(calcNameHash("getType"), nullptr);
    ASSERT_NE(setType, nullptr);
    ASSERT_NE(getType, nullptr);
    uint32_t area = 0xA5EA;
    QorOVKVariable args[1] = {{findOVKTypeInfo("uint32"), 1, 0, &area, 1}};
    ASSERT_TRUE(setType->mCallback(work.get(), nullptr, args));
    EXPECT_EQ(work->mNodeType, 0xA5EAu);
    uint32_t read = 0;
    ASSERT_TRUE(getType->mCallback(work.get(), &read, nullptr));
    EXPECT_EQ(read, 0xA5EAu);

    // The shared pointer's one function gives the raw work.
    const QorOVKTypeInfo& pointerType = getOVKWorkBaseSPtrTypeInfo();
    ASSERT_EQ(findOVKTypeInfo("QorWorkBase::SPtr"), &pointerType);
    const QorOVKFunctionEntry* instance = pointerType.findFunction(calcNameHash("getOVKInstance"), nullptr);
    ASSERT_NE(instance, nullptr);
    void* raw = nullptr;
    ASSERT_TRUE(instance->mCallback(&work, &raw, nullptr));
    EXPECT_EQ(raw, static_cast<void*>(work.get()));
}

TEST_F(WorkReflection, EachTaskClassAnswersWithItsOwnTypeInfo) {
    QorTSharedPointer<QorResTaskScript::QorTaskScript> script(new QorResTaskScript::QorTaskScript());
    EXPECT_EQ(script->getOVKTypeInfo(), findOVKTypeInfo("QorResTaskScript::QorTaskScript"));
    QorTaskNodeAtomic::SPtr atomic(new QorTaskNodeAtomic());
    EXPECT_EQ(atomic->getOVKTypeInfo(), findOVKTypeInfo("QorTaskNodeAtomic"));
    QorString text;
    atomic->writeJSON(text);
    EXPECT_EQ(std::string(text.getText()), emptyForm("QorTaskNodeAtomic"));
}

} // namespace
