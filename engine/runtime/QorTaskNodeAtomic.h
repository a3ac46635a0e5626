#pragma once
// Task trees shared between threads: one thread builds a tree and hands its
// root to a task thread, which steps it until it finishes, while others may
// still hold references to its nodes. References change under the
// shared-instance lock; the nodes' own data are not locked, so a tree handed
// over is touched only by the thread that steps it.

#include "engine/core/QorOVKDeclare.h"
#include "engine/core/QorObject.h"
#include "engine/runtime/QorTNode.h"

#include <cstdint>

class QorTNodeAtomicBase : public QorObjectAtomic {
public:
    QOR_DECLARE_OVK_TYPE_INFO
    QorTNodeAtomicBase() = default;
    ~QorTNodeAtomicBase() override;
    QorTNodeAtomicBase(const QorTNodeAtomicBase&) = delete;
    QorTNodeAtomicBase& operator=(const QorTNodeAtomicBase&) = delete;

    // Not used by the tree.
    uint32_t mNodeType = 0;
};

class QorTaskNodeAtomic : public QorTNode<QorTaskNodeAtomic, QorTNodeAtomicBase> {
public:
    QOR_DECLARE_OVK_TYPE_INFO
    using SPtr = QorTSharedPointer<QorTaskNodeAtomic>;

    QorTaskNodeAtomic();
    ~QorTaskNodeAtomic() override;

    // Reflection: the type info "QorTaskNodeAtomic", and the forms through it.
    QOR_DECLARE_OVK_OBJECT_OPS(virtual, )

    // One step of the node; true when it has finished. A bare node finishes at once.
    virtual bool update();

    // Steps the tree of this node once and returns its mFinished. Unlike the
    // main tree's walk it holds no references (the caller holds the root), it
    // ends after the last node of the subtree, and a finishing root is
    // detached like any other node (only its end hook runs).
    bool updateTree();

    // Live nodes of this family.
    static int32_t getLiveCount();

    uint8_t mSkip = 0;
    // Set by the walk when update returned true; never cleared.
    uint8_t mFinished = 0;
};
