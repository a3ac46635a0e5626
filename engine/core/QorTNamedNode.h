#pragma once
// The engine's named tree node: a reference-counted node with a parent, a child
// list that owns its children, a child map keyed by the children's name hashes
// (the child registered last under a hash wins) and a circular pre-order
// thread through the whole tree. A subtree is walked from a node through
// getThreadNext until its last descendant has been visited.
//
// T derives from QorTNamedNode<T> and provides `static T* getInvalid()`, the
// shared node that lookups of a missing name return.

#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorString.h"

#include <cstdint>
#include <list>
#include <map>

template <class T> class QorTNamedNode : public QorTSharedInstance<T> {
public:
    using ChildList = std::list<QorTSharedPointer<T>>;

    QorTNamedNode() = default;
    explicit QorTNamedNode(const QorString& name) : mName(name) {}
    // Takes every child out (each releases the list's reference).
    ~QorTNamedNode() override {
        while (!mChildList.empty()) mChildList.front()->removeFromParent();
    }
    QorTNamedNode(const QorTNamedNode&) = delete;
    QorTNamedNode& operator=(const QorTNamedNode&) = delete;

    // Called first when the node leaves its parent.
    virtual void onDetach() {}
    // Called last when the node has joined a parent.
    virtual void onAttach() {}

    // Appends `child` as the last child; a child that has a parent leaves it
    // first. The node itself or one of its ancestors is refused (it would close
    // a cycle of ownership).
    void addChild(T* child);
    // Makes `child` the first child in thread order (the child list still appends).
    void addChildFirst(T* child);
    // Puts `node` right before / after this node's subtree, under this node's
    // parent; nothing happens when this node has no parent.
    void insertBefore(T* node);
    void insertAfter(T* node);
    // Takes the children out one by one, first list entry first.
    void removeAllChildren();
    // The number of ancestors.
    int32_t getDepth() const;
    // Takes the node and its subtree out of its parent and out of the parent's thread.
    void removeFromParent();
    // Renames the node and re-files it in its parent's child map.
    void setName(const QorString& name);
    const QorString& getName() const { return mName; }

    // The child registered under the name's hash, or null. Hashes only are compared.
    T* findChild(const QorString& name) const { return findChildByHash(name.getHash()); }
    T* findChild(const char* name) const { return findChildByHash(calcNameHash(name)); }
    T* findChildByHash(uint32_t hash) const {
        auto it = mChildMap.find(hash);
        return it == mChildMap.end() ? nullptr : it->second;
    }
    // As findChild, but never null: a missing child gives the shared invalid node.
    T* getChild(const QorString& name) const { return orInvalid(findChild(name)); }
    T* getChild(const char* name) const { return orInvalid(findChild(name)); }
    // The child named "this".
    T* getChild() const { return getChild("this"); }

    T* getParent() const { return asT(mParent); }
    const ChildList& getChildList() const { return mChildList; }
    uint64_t getChildCount() const { return mChildCount; }
    T* getThreadPrev() const { return asT(mPrev); }
    T* getThreadNext() const { return asT(mNext); }
    T* getLastDescendant() const { return asT(mLast); }

private:
    // Nodes are linked through this base, so that a node under construction or
    // destruction is never cast to T.
    using Node = QorTNamedNode<T>;

    static T* asT(Node* node) { return static_cast<T*>(node); }
    static T* orInvalid(T* node) { return node ? node : T::getInvalid(); }
    // Whether the node is this node or one of its ancestors (linking it under
    // this node would close a cycle of ownership).
    bool isSelfOrAncestor(const Node* node) const {
        for (const Node* a = this; a; a = a->mParent)
            if (a == node) return true;
        return false;
    }
    // Files the detached node under `parent` and splices its subtree into the
    // thread after `after`; every node from `parent` upward whose last
    // descendant was `oldLast` takes the subtree's last descendant.
    static void link(Node* parent, Node* node, Node* after, Node* oldLast);

    Node* mParent = nullptr;
    Node* mPrev = this;
    Node* mNext = this;
    Node* mLast = this;
    ChildList mChildList;
    uint64_t mChildCount = 0;
    typename ChildList::iterator mChildEntry{};
    std::map<uint32_t, T*> mChildMap;
    QorString mName;
};

template <class T> void QorTNamedNode<T>::link(Node* parent, Node* node, Node* after, Node* oldLast) {
    T* child = asT(node);
    parent->mChildList.emplace_back(child);
    node->mChildEntry = std::prev(parent->mChildList.end());
    ++parent->mChildCount;

    Node* subtreeLast = node->mLast;
    Node* next = after->mNext;
    after->mNext = node;
    node->mPrev = after;
    subtreeLast->mNext = next;
    next->mPrev = subtreeLast;
    if (oldLast)
        for (Node* a = parent; a && a->mLast == oldLast; a = a->mParent) a->mLast = subtreeLast;

    node->mParent = parent;
    parent->mChildMap[node->mName.getHash()] = child;
    node->onAttach();
}

template <class T> void QorTNamedNode<T>::addChild(T* child) {
    Node* node = child;
    if (isSelfOrAncestor(node)) return;
    QorTSharedPointer<T> hold(child);
    node->removeFromParent();
    link(this, node, mLast, mLast);
}

template <class T> void QorTNamedNode<T>::addChildFirst(T* child) {
    Node* node = child;
    if (isSelfOrAncestor(node)) return;
    QorTSharedPointer<T> hold(child);
    node->removeFromParent();
    // Only a leaf's last descendant changes: otherwise the old children still end the subtree.
    link(this, node, this, mLast == this ? this : nullptr);
}

template <class T> void QorTNamedNode<T>::insertBefore(T* other) {
    Node* node = other;
    if (!mParent || node == this || mParent->isSelfOrAncestor(node)) return;
    QorTSharedPointer<T> hold(other);
    node->removeFromParent();
    // Re-read after the detach: it may have changed this node's neighbours.
    link(mParent, node, mPrev, nullptr);
}

template <class T> void QorTNamedNode<T>::insertAfter(T* other) {
    Node* node = other;
    if (!mParent || node == this || mParent->isSelfOrAncestor(node)) return;
    QorTSharedPointer<T> hold(other);
    node->removeFromParent();
    link(mParent, node, mLast, mLast);
}

template <class T> void QorTNamedNode<T>::removeAllChildren() {
    while (mChildCount != 0) mChildList.front()->removeFromParent();
}

template <class T> int32_t QorTNamedNode<T>::getDepth() const {
    int32_t depth = 0;
    for (const Node* a = mParent; a; a = a->mParent) ++depth;
    return depth;
}

template <class T> void QorTNamedNode<T>::removeFromParent() {
    onDetach();
    if (mParent) {
        auto it = mParent->mChildMap.find(mName.getHash());
        if (it != mParent->mChildMap.end() && static_cast<Node*>(it->second) == this) {
            mParent->mChildMap.erase(it);
        }
    }

    Node* subtreeLast = mLast;
    Node* before = mPrev;
    Node* after = subtreeLast->mNext;
    for (Node* a = mParent; a && a->mLast == subtreeLast; a = a->mParent) a->mLast = before;
    before->mNext = after;
    after->mPrev = before;
    mPrev = subtreeLast;
    subtreeLast->mNext = this;

    if (!mParent) return;
    Node* parent = mParent;
    mParent = nullptr;
    // Moved out before the entry goes: the release may destroy this node.
    QorTSharedPointer<T> entry = std::move(*mChildEntry);
    parent->mChildList.erase(mChildEntry);
    mChildEntry = {};
    --parent->mChildCount;
    entry.reset();
}

template <class T> void QorTNamedNode<T>::setName(const QorString& name) {
    if (!mParent) {
        mName = name;
        return;
    }
    auto it = mParent->mChildMap.find(mName.getHash());
    if (it != mParent->mChildMap.end() && static_cast<Node*>(it->second) == this)
        mParent->mChildMap.erase(it);
    mName = name;
    // The parent's map holds T*; a node with a parent is a complete T.
    mParent->mChildMap[mName.getHash()] = static_cast<T*>(this);
}
