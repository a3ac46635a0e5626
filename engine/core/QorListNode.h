#pragma once
// Intrusive ring node: a node in no list points to itself both ways. For use on
// one thread; nothing here locks.

class QorListNode {
public:
    QorListNode() = default;
    virtual ~QorListNode() { remove(); }
    QorListNode(const QorListNode&) = delete;
    QorListNode& operator=(const QorListNode&) = delete;

    // Links `node` directly after this one; it leaves any ring it was in first,
    // so two rings are never spliced by accident.
    void insertAfter(QorListNode* node);
    // Joins the neighbours and leaves this node alone; returns the former previous node.
    QorListNode* remove();
    bool isAlone() const { return mNext == this; }

    QorListNode* getNext() const { return mNext; }
    QorListNode* getPrev() const { return mPrev; }

private:
    QorListNode* mNext = this;
    QorListNode* mPrev = this;
};
