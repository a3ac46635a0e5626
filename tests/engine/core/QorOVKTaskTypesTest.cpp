#include "engine/runtime/QorOVKTaskTypes.h"
#include "engine/core/QorOVKTypeRegistry.h"
#include "engine/core/QorTOVKTypeInfoImpl.h"
#include "engine/runtime/QorTask.h"
#include "engine/runtime/QorTaskNodeAtomic.h"

#include <gtest/gtest.h>

namespace {

class OVKTaskTypes : public ::testing::Test {
protected:
    void SetUp() override { initOVKTypeSystem(); }
};

TEST_F(OVKTaskTypes, TaskTypesAreRegisteredWithTheirParents) {
    struct Case {
        const char* name;
        QorOVKTypeInfo* type;
        const char* parent;
    };
    const Case cases[] = {
        {"QorTNodeBase", &QorTNodeBase::getOVKStaticTypeInfo(), nullptr},
        {"QorTaskNode", &QorTaskNode::getOVKStaticTypeInfo(), "QorTNodeBase"},
        {"QorTask", &QorTask::getOVKStaticTypeInfo(), "QorTaskNode"},
        {"QorTask::QorCoArgs", &QorTask::QorCoArgs::getOVKStaticTypeInfo(), nullptr},
        {"QorTNodeAtomicBase", &QorTNodeAtomicBase::getOVKStaticTypeInfo(), nullptr},
        {"QorTaskNodeAtomic", &QorTaskNodeAtomic::getOVKStaticTypeInfo(), "QorTNodeAtomicBase"},
        {"QorTaskNodeAtomic::SPtr", &getOVKTaskNodeAtomicSPtrTypeInfo(), nullptr},
        {"QorTaskNode::SPtr", &getOVKTaskNodeSPtrTypeInfo(), nullptr},
        {"QorTask::SPtr", &getOVKTaskSPtrTypeInfo(), nullptr},
        {"QorTask::QorCoArgs::SPtr", &getOVKTaskCoArgsSPtrTypeInfo(), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(findOVKTypeInfo(c.name), c.type);
        if (c.parent)
            EXPECT_EQ(c.type->getParent(), findOVKTypeInfo(c.parent));
        else
            EXPECT_EQ(c.type->getParent(), nullptr);
    }
    EXPECT_EQ(findOVKTypeInfo("QorCallHandler::SPtr"), &getOVKTaskCoArgsSPtrTypeInfo());
    EXPECT_TRUE(QorTask::getOVKStaticTypeInfo().isKindOf(&QorTNodeBase::getOVKStaticTypeInfo()));
    EXPECT_EQ(getOVKTaskSPtrTypeInfo().getSize(), sizeof(QorTask::SPtr));
}

template <class Node> void checkNodeTypeWord(QorOVKTypeInfo& taskType, QorOVKTypeInfo& baseType) {
    const QorOVKTypeInfo* owner = nullptr;
    const QorOVKFunctionEntry* setType = taskType.findFunction(calcNameHash("setType OVKUInt32"), &owner);
    const QorOVKFunctionEntry* getType = taskType.findFunction(calcNameHash("getType"), &owner);
    ASSERT_NE(setType, nullptr);
    ASSERT_NE(getType, nullptr);
    EXPECT_EQ(owner, &baseType);

    auto* node = static_cast<Node*>(taskType.newValue());
    ASSERT_NE(node, nullptr);
    uint32_t type = 12345;
    getType->mCallback(node, &type, nullptr);
    EXPECT_EQ(type, 0u);
    uint32_t seven = 7;
    QorOVKVariable args[1] = {{findOVKTypeInfo("uint32"), 1, 0, &seven, 1}};
    setType->mCallback(node, nullptr, args);
    getType->mCallback(node, &type, nullptr);
    EXPECT_EQ(type, 7u);
    EXPECT_EQ(node->mNodeType, 7u);
    taskType.deleteValue(node);
}

TEST_F(OVKTaskTypes, NodeTypeWordThroughTheBaseFunctions) {
    checkNodeTypeWord<QorTask>(QorTask::getOVKStaticTypeInfo(), QorTNodeBase::getOVKStaticTypeInfo());
    checkNodeTypeWord<QorTaskNodeAtomic>(QorTaskNodeAtomic::getOVKStaticTypeInfo(),
                                         QorTNodeAtomicBase::getOVKStaticTypeInfo());
}

TEST_F(OVKTaskTypes, CoroutineRecordsAndPointers) {
    QorOVKTypeInfo& argsType = QorTask::QorCoArgs::getOVKStaticTypeInfo();
    const QorOVKFunctionEntry* isEnd = argsType.findFunction(calcNameHash("isEnd"), nullptr);
    ASSERT_NE(isEnd, nullptr);
    EXPECT_EQ(isEnd->mParams.at(0).mTypeHash, calcNameHash("bool"));
    QorTask::QorCoArgs::SPtr args(new QorTask::QorCoArgs());
    uint8_t ended = 9;
    isEnd->mCallback(args.get(), &ended, nullptr);
    EXPECT_EQ(ended, 0);
    args->mIsEnd = 1;
    isEnd->mCallback(args.get(), &ended, nullptr);
    EXPECT_EQ(ended, 1);

    const QorOVKFunctionEntry* instance =
        getOVKTaskCoArgsSPtrTypeInfo().findFunction(calcNameHash("getOVKInstance"), nullptr);
    ASSERT_NE(instance, nullptr);
    void* address = nullptr;
    instance->mCallback(&args, &address, nullptr);
    EXPECT_EQ(address, args.get());
}

} // namespace
