// Every reflected task type, in one place: the tree-node base with its node
// type word, the task node, the task, the coroutine argument record, and the
// shared pointers to them. The atomic node types and the work base join here
// as they come.

#include "engine/core/QorOVKTaskTypes.h"

#include "engine/core/QorTOVKTypeInfoImpl.h"
#include "engine/runtime/QorTask.h"
#include "engine/runtime/QorTaskNode.h"

namespace {

bool setNodeType(void* object, void*, QorOVKVariable* args) {
    if (const void* type = args[0].getAddress())
        static_cast<QorTNodeBase*>(object)->mNodeType = *static_cast<const uint32_t*>(type);
    return true;
}

bool getNodeType(void* object, void* result, QorOVKVariable*) {
    *static_cast<uint32_t*>(result) = static_cast<QorTNodeBase*>(object)->mNodeType;
    return true;
}

bool isCoArgsEnd(void* object, void* result, QorOVKVariable*) {
    *static_cast<uint8_t*>(result) = static_cast<QorTask::QorCoArgs*>(object)->mIsEnd;
    return true;
}

} // namespace

class QorTNodeBase::QorOVKTypeInfoImpl final : public QorTOVKTypeInfoImpl<QorTNodeBase> {
public:
    QorOVKTypeInfoImpl() : QorTOVKTypeInfoImpl(nullptr, "QorTNodeBase") {}
    void registerOperators() override {
        registerFunction("setType", "void", "uint32 type", false, &setNodeType);
        registerFunction("getType", "uint32", "", false, &getNodeType);
    }
};
QOR_DEFINE_OVK_TYPE_INFO(QorTNodeBase)

class QorTaskNode::QorOVKTypeInfoImpl final : public QorTOVKTypeInfoImpl<QorTaskNode> {
public:
    QorOVKTypeInfoImpl() : QorTOVKTypeInfoImpl(&QorTNodeBase::getOVKStaticTypeInfo(), "QorTaskNode") {}
    void registerOperators() override {}
};
QOR_DEFINE_OVK_TYPE_INFO(QorTaskNode)

class QorTask::QorOVKTypeInfoImpl final : public QorTOVKTypeInfoImpl<QorTask> {
public:
    QorOVKTypeInfoImpl() : QorTOVKTypeInfoImpl(&QorTaskNode::getOVKStaticTypeInfo(), "QorTask") {}
    void registerOperators() override {}
};
QOR_DEFINE_OVK_TYPE_INFO(QorTask)

class QorTask::QorCoArgs::QorOVKTypeInfoImpl final : public QorTOVKTypeInfoImpl<QorTask::QorCoArgs> {
public:
    QorOVKTypeInfoImpl() : QorTOVKTypeInfoImpl(nullptr, "QorTask::QorCoArgs") {}
    void registerOperators() override { registerFunction("isEnd", "bool", "", false, &isCoArgsEnd); }
};
QOR_DEFINE_OVK_TYPE_INFO(QorTask::QorCoArgs)

QOR_DEFINE_OVK_SHARED_POINTER_TYPE_INFO(getOVKTaskNodeSPtrTypeInfo, QorTaskNode, "QorTaskNode::SPtr")
QOR_DEFINE_OVK_SHARED_POINTER_TYPE_INFO(getOVKTaskSPtrTypeInfo, QorTask, "QorTask::SPtr")
QOR_DEFINE_OVK_SHARED_POINTER_TYPE_INFO(getOVKTaskCoArgsSPtrTypeInfo, QorTask::QorCoArgs,
                                        "QorTask::QorCoArgs::SPtr")
