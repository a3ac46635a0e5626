#pragma once
// The node a task-tree walk steps. Each frame the tree is walked in pre-order
// from its root; a node's update reports whether it has finished, and a
// finished node leaves the tree with its subtree (after its end hook) in that
// same walk. A node with mSkip set is passed over with its whole subtree.

#include "engine/runtime/QorTNode.h"

#include <cstdint>

class QorTaskNode : public QorTNode<QorTaskNode> {
    QOR_DECLARE_DTI(QorTaskNode)
    QOR_DECLARE_OVK_TYPE_INFO
    using SPtr = QorTSharedPointer<QorTaskNode>;

    QorTaskNode();
    ~QorTaskNode() override;

    // Reflection: the type info "QorTaskNode", and the forms through it.
    QOR_DECLARE_OVK_OBJECT_OPS(virtual, )

    // One step of the node; true when it has finished. A bare node finishes at once.
    virtual bool update();

    // Steps this node and its subtree once and returns its mFinished. For a
    // node inside a tree the walk ends with its subtree, and when the node
    // finishes it leaves its tree after the walk. The walk holds references
    // on the node it updates and on the node after it, so updates may drop
    // the last outside reference to either.
    //
    // An update must not detach (or move) an ancestor of its own node or the
    // root being walked: the ring would no longer lead back to the root.
    // Debug builds assert it.
    bool updateTree();

    // Live nodes of this family, for leak checks.
    static int32_t getLiveCount();

    // Called by every detach; asserts the rule of updateTree above.
    static void checkDetach(const QorTNode<QorTaskNode>* node);

    // Free for the node's owner; some works read a mode from it.
    uint32_t mUserWord = 0;
    uint8_t mSkip = 0;
    // Set by the walk when update returned true; never cleared.
    uint8_t mFinished = 0;
};
