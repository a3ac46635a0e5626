#include "engine/runtime/QorTaskNode.h"

#include "engine/core/QorTOVKTypeInfoImpl.h"

#include <atomic>
#include <cassert>

QOR_DEFINE_DTI(QorTNodeBase, QorObject)
QorTNodeBase::~QorTNodeBase() = default;

QOR_DEFINE_DTI(QorTaskNode, QorTNodeBase)

namespace {

std::atomic<int32_t> gLiveTaskNodes{0};

// The walks running on this thread, innermost first: an update may step a
// tree of its own.
struct ActiveWalk {
    const QorTNode<QorTaskNode>* root;
    const QorTNode<QorTaskNode>* current;
    ActiveWalk* outer;
};
thread_local ActiveWalk* tActiveWalk = nullptr;

class ActiveWalkScope {
public:
    explicit ActiveWalkScope(ActiveWalk& walk) : mWalk(walk) {
        walk.outer = tActiveWalk;
        tActiveWalk = &walk;
    }
    ~ActiveWalkScope() { tActiveWalk = mWalk.outer; }
    ActiveWalkScope(const ActiveWalkScope&) = delete;
    ActiveWalkScope& operator=(const ActiveWalkScope&) = delete;

private:
    ActiveWalk& mWalk;
};

} // namespace

QorTaskNode::QorTaskNode() {
    ++gLiveTaskNodes;
}

QorTaskNode::~QorTaskNode() {
    --gLiveTaskNodes;
}

int32_t QorTaskNode::getLiveCount() {
    return gLiveTaskNodes.load();
}

QorOVKTypeInfo* QorTaskNode::getOVKTypeInfo() const {
    return &getOVKStaticTypeInfo();
}

QOR_DEFINE_OVK_OBJECT_FORWARDERS(QorTaskNode)

bool QorTaskNode::update() {
    return true;
}

void QorTaskNode::checkDetach([[maybe_unused]] const QorTNode<QorTaskNode>* node) {
#ifndef NDEBUG
    for (const ActiveWalk* walk = tActiveWalk; walk; walk = walk->outer) {
        assert(node != walk->root && "the root of a running walk was detached");
        if (!walk->current) continue;
        for (const QorTNode<QorTaskNode>* up = walk->current->getParentNode(); up; up = up->getParentNode())
            assert(node != up && "an update detached an ancestor of its own node");
    }
#endif
}

bool QorTaskNode::updateTree() {
    SPtr root(this);
    bool leaveTree = false;
    {
        ActiveWalk walk{this, nullptr, nullptr};
        ActiveWalkScope scope(walk);
        // The walk ends where this node's subtree ends: back at the node for a
        // tree of its own, at the node after the subtree for one inside a tree.
        const SPtr end(getLast()->getNext());
        SPtr current = root;
        for (;;) {
            SPtr after(current->getLast()->getNext());
            SPtr next;
            if (current->mSkip) {
                next = after;
            } else {
                walk.current = current.get();
                const bool finished = current->update();
                walk.current = nullptr;
                if (!finished) {
                    // A node that took itself out of the tree without finishing
                    // continues the walk after its old place.
                    const bool leftTree = current != root && !current->getParent();
                    next = leftTree ? after : SPtr(current->getNext());
                } else {
                    current->mFinished = 1;
                    QorTaskNode* following = current->getLast()->getNext();
                    if (current == root || following == current.get()) {
                        // The root of the walk leaves its tree once the walk is over.
                        leaveTree = current == root && getParent();
                        next = after;
                    } else {
                        next = following;
                        current->detach(true);
                    }
                }
            }
            if (next == root || next == end) break;
            current = std::move(next);
        }
    }
    if (leaveTree && getParent()) detach(true);
    return mFinished != 0;
}
