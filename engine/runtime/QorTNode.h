#pragma once
// The threaded tree under every task node. Besides the parent link and the
// child list, each node carries previous, next and last-of-subtree links that
// make a whole tree one circular list in pre-order starting at its root, so
// walking, attaching and detaching never recurse.
//
// The ring order is the order in which subtrees were spliced in, which after
// addChildFirst differs from the child list's order of attachment.
//
// The template takes its base so the thread-shared twin can reuse it on an
// atomic object; the references it takes then lock through the shared pointer.
// Links are kept as the template's own type so they stay usable while a
// derived part is being destroyed.

#include "engine/core/QorOVKDeclare.h"
#include "engine/core/QorObject.h"

#include <cassert>
#include <cstdint>
#include <list>
#include <utility>

class QorTNodeBase : public QorObject {
    QOR_DECLARE_DTI(QorTNodeBase)
    QOR_DECLARE_OVK_TYPE_INFO

    QorTNodeBase() = default;
    ~QorTNodeBase() override;
    QorTNodeBase(const QorTNodeBase&) = delete;
    QorTNodeBase& operator=(const QorTNodeBase&) = delete;

    // Not used by the tree; marks the area a placed work belongs to.
    uint32_t mNodeType = 0;
};

template <class T, class Base = QorTNodeBase> class QorTNode : public Base {
public:
    using SPtr = QorTSharedPointer<T>;
    using ChildList = std::list<SPtr>;

    QorTNode() = default;
    // Children leave with their end hook; a node is never destroyed while
    // attached, since its parent's entry holds a reference on it.
    ~QorTNode() override {
        assert(!mParent && "an attached node was destroyed directly");
        removeAllChildren();
    }

    // End hook, called by detach when asked for.
    virtual void onDetach() {}
    // Called after the node has been linked under a new parent.
    virtual void onAttach() {}

    // Makes child, with its subtree, the last child; in pre-order it comes
    // after all existing descendants. A child already in a tree is first
    // detached without its end hook.
    void addChild(T* child) {
        SPtr hold(child);
        QorTNode* node = takeAsChild(child);
        QorTNode* oldLast = mLast;
        node->mPrev = oldLast;
        node->mLast->mNext = oldLast->mNext;
        oldLast->mNext->mPrev = node->mLast;
        oldLast->mNext = node;
        node->mParent = this;
        for (QorTNode* up = this; up && up->mLast == oldLast; up = up->mParent) up->mLast = node->mLast;
        node->onAttach();
    }

    // As addChild, but the child's subtree is spliced in right after this node,
    // so it is stepped before the other descendants. Its child-list entry
    // still goes at the end.
    void addChildFirst(T* child) {
        SPtr hold(child);
        QorTNode* node = takeAsChild(child);
        const bool hadDescendants = mLast != this;
        node->mPrev = this;
        node->mLast->mNext = mNext;
        mNext->mPrev = node->mLast;
        mNext = node;
        node->mParent = this;
        if (!hadDescendants) {
            for (QorTNode* up = this; up && up->mLast == this; up = up->mParent) up->mLast = node->mLast;
        }
        node->onAttach();
    }

    // Takes the node with its subtree out of its tree; the subtree becomes a
    // tree of its own. The parent's reference is released last, so the node
    // may die here unless the caller holds a reference.
    void detach(bool callEndHook) {
        if constexpr (requires { T::checkDetach(this); }) T::checkDetach(this);
        if (callEndHook) onDetach();
        if (!mParent) return;
        QorTNode* prev = mPrev;
        QorTNode* last = mLast;
        for (QorTNode* up = mParent; up && up->mLast == last; up = up->mParent) up->mLast = prev;
        last->mNext->mPrev = prev;
        prev->mNext = last->mNext;
        last->mNext = this;
        mPrev = last;
        QorTNode* parent = mParent;
        mParent = nullptr;
        SPtr entryRef = std::move(*mChildEntry);
        parent->mChildList.erase(mChildEntry);
        entryRef.reset();
    }

    // Detaches, with the end hook, the first child until none is left.
    void removeAllChildren() {
        while (!mChildList.empty()) static_cast<QorTNode*>(mChildList.front().get())->detach(true);
    }

    T* getParent() const { return static_cast<T*>(mParent); }
    T* getPrev() const { return static_cast<T*>(mPrev); }
    T* getNext() const { return static_cast<T*>(mNext); }
    T* getLast() const { return static_cast<T*>(mLast); }
    // The parent link as the tree keeps it; safe while derived parts are gone.
    const QorTNode* getParentNode() const { return mParent; }
    const ChildList& getChildList() const { return mChildList; }

private:
    // Out of its old place, into this node's child list; the ring is linked by the caller.
    QorTNode* takeAsChild(T* child) {
        QorTNode* node = child;
        node->detach(false);
        assertNotAncestorOf(node);
        mChildList.push_back(SPtr(child));
        node->mChildEntry = std::prev(mChildList.end());
        return node;
    }

    // Attaching a node under its own subtree would cut the ring loose.
    void assertNotAncestorOf([[maybe_unused]] const QorTNode* child) const {
#ifndef NDEBUG
        for (const QorTNode* node = this; node; node = node->mParent)
            assert(node != child && "a node cannot be attached under its own subtree");
#endif
    }

    QorTNode* mParent = nullptr;
    QorTNode* mPrev = this;
    QorTNode* mNext = this;
    QorTNode* mLast = this;
    ChildList mChildList;
    typename ChildList::iterator mChildEntry{};
};
