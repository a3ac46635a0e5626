// Every reflected task type of the runtime, in one place: the tree-node bases
// with their node type word, the task nodes of the main and the thread-shared
// trees, the task, the coroutine argument record, the parameter block, and the
// shared pointers to them. The work base's are with the work base.

#include "engine/runtime/QorOVKTaskTypes.h"

#include "engine/core/QorTOVKTypeInfoImpl.h"
#include "engine/runtime/QorObjParams.h"
#include "engine/runtime/QorTask.h"
#include "engine/runtime/QorTaskNode.h"
#include "engine/runtime/QorTaskNodeAtomic.h"

namespace {

template <class Node> bool setNodeType(void* object, void*, QorOVKVariable* args) {
    if (const void* type = args[0].getAddress())
        static_cast<Node*>(object)->mNodeType = *static_cast<const uint32_t*>(type);
    return true;
}

template <class Node> bool getNodeType(void* object, void* result, QorOVKVariable*) {
    *static_cast<uint32_t*>(result) = static_cast<Node*>(object)->mNodeType;
    return true;
}

template <class Node> void registerNodeTypeFunctions(QorOVKTypeInfoImplBase& type) {
    type.registerFunction("setType", "void", "uint32 type", false, &setNodeType<Node>);
    type.registerFunction("getType", "uint32", "", false, &getNodeType<Node>);
}

bool isCoArgsEnd(void* object, void* result, QorOVKVariable*) {
    *static_cast<uint8_t*>(result) = static_cast<QorTask::QorCoArgs*>(object)->mIsEnd;
    return true;
}

} // namespace

class QorTNodeBase::QorOVKTypeInfoImpl final : public QorTOVKTypeInfoImpl<QorTNodeBase> {
public:
    QorOVKTypeInfoImpl() : QorTOVKTypeInfoImpl(nullptr, "QorTNodeBase") {}
    void registerOperators() override { registerNodeTypeFunctions<QorTNodeBase>(*this); }
};
QOR_DEFINE_OVK_TYPE_INFO(QorTNodeBase)

class QorTNodeAtomicBase::QorOVKTypeInfoImpl final : public QorTOVKTypeInfoImpl<QorTNodeAtomicBase> {
public:
    QorOVKTypeInfoImpl() : QorTOVKTypeInfoImpl(nullptr, "QorTNodeAtomicBase") {}
    void registerOperators() override { registerNodeTypeFunctions<QorTNodeAtomicBase>(*this); }
};
QOR_DEFINE_OVK_TYPE_INFO(QorTNodeAtomicBase)

class QorTaskNodeAtomic::QorOVKTypeInfoImpl final : public QorTOVKTypeInfoImpl<QorTaskNodeAtomic> {
public:
    QorOVKTypeInfoImpl()
        : QorTOVKTypeInfoImpl(&QorTNodeAtomicBase::getOVKStaticTypeInfo(), "QorTaskNodeAtomic") {}
    void registerOperators() override {}
};
QOR_DEFINE_OVK_TYPE_INFO(QorTaskNodeAtomic)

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

// No members or functions: scripts reach a block's values through the work.
class QorObjParams::QorOVKTypeInfoImpl final : public QorTOVKTypeInfoImpl<QorObjParams> {
public:
    QorOVKTypeInfoImpl() : QorTOVKTypeInfoImpl(nullptr, "QorObjParams") {}
    void registerOperators() override {}
};
QOR_DEFINE_OVK_TYPE_INFO(QorObjParams)

QOR_DEFINE_OVK_SHARED_POINTER_TYPE_INFO(getOVKTaskNodeSPtrTypeInfo, QorTaskNode, "QorTaskNode::SPtr")
QOR_DEFINE_OVK_SHARED_POINTER_TYPE_INFO(getOVKTaskNodeAtomicSPtrTypeInfo, QorTaskNodeAtomic,
                                        "QorTaskNodeAtomic::SPtr")
QOR_DEFINE_OVK_SHARED_POINTER_TYPE_INFO(getOVKTaskSPtrTypeInfo, QorTask, "QorTask::SPtr")
QOR_DEFINE_OVK_SHARED_POINTER_TYPE_INFO(getOVKTaskCoArgsSPtrTypeInfo, QorTask::QorCoArgs,
                                        "QorTask::QorCoArgs::SPtr")
