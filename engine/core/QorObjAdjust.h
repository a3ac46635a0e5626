#pragma once
// Solid boxes: rectangles attached to works that other works stand on and
// bump into. The boxes of a stage form a ring headed by a QorObjAdjustRoot.

#include "engine/core/QorSharedPointer.h"

#include <cstdint>

class cActWork;

// The stage record holds its root through a shared pointer.
class QorObjAdjustRoot : public QorTSharedInstance<QorObjAdjustRoot> {
public:
    using SPtr = QorTSharedPointer<QorObjAdjustRoot>;

    QorObjAdjustRoot();
    ~QorObjAdjustRoot() override;
    QorObjAdjustRoot(const QorObjAdjustRoot&) = delete;
    QorObjAdjustRoot& operator=(const QorObjAdjustRoot&) = delete;

    QorObjAdjustRoot* getRingNext() const { return mRingNext; }
    QorObjAdjustRoot* getRingPrev() const { return mRingPrev; }
    // Links the node at the end of this ring (just before this head).
    void linkLast(QorObjAdjustRoot& node);
    // Leaves whatever ring the node is in; a lone node points to itself.
    void unlink();

private:
    QorObjAdjustRoot* mRingNext;
    QorObjAdjustRoot* mRingPrev;
};

class QorObjAdjust : public QorObjAdjustRoot {
public:
    // What the asking object passes to the push tests. Rectangle 0 is its
    // rectangle (its earlier one in the two-axis push), rectangle 1 its current one.
    struct Query {
        float left0 = 0.0f, top0 = 0.0f, right0 = 0.0f, bottom0 = 0.0f;
        float left1 = 0.0f, top1 = 0.0f, right1 = 0.0f, bottom1 = 0.0f;
        uint32_t mask = 0;
        float pushX = 0.0f, pushY = 0.0f;
        float speedX = 0.0f, speedY = 0.0f;
        float relativeX = 0.0f, relativeY = 0.0f;
    };

    QorObjAdjust(cActWork* work, uint32_t kindBits) : mWork(work), mKindBits(kindBits) {}

    // True when rectangle 0 touches the box; writes the relative speed and the push on the axis.
    virtual bool pushOutX(Query& query) const = 0;
    virtual bool pushOutY(Query& query) const = 0;

    cActWork* getWork() const { return mWork; }
    uint32_t getKindBits() const { return mKindBits; }

private:
    cActWork* mWork;
    uint32_t mKindBits;
};
