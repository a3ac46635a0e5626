#pragma once
// Solid boxes: rectangles attached to works that other works stand on and
// bump into. A box follows its parameter block through the scene, remembers
// how far it moved in its last update and tells an asking object how far to
// push itself out. The boxes of a stage form a ring headed by a QorObjAdjustRoot.

#include "engine/core/QorListNode.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/runtime/QorObjParams.h"
#include "engine/scene/QorObjAdjustLink.h"

#include <cstdint>

class cActWork;
class QorObjAdjust;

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

    // The first box of the ring after `after` (from the first when null) that
    // is not the asker's, whose kind bits miss the mask and that pushes out
    // the asker's rectangle moved by `movement` along x (along y for the
    // second form); the push and the relative speed go to the outputs. Null
    // when the walk comes round.
    QorObjAdjust* findPushOutX(const cActWork* asker, const math::Vector3& position,
                               const math::Vector2& size, float movement, uint32_t mask, float& push,
                               float& relative, const QorObjAdjust* after = nullptr);
    QorObjAdjust* findPushOutY(const cActWork* asker, const math::Vector3& position,
                               const math::Vector2& size, float movement, uint32_t mask, float& push,
                               float& relative, const QorObjAdjust* after = nullptr);

private:
    QorObjAdjust* findPushOut(bool vertical, const cActWork* asker, const math::Vector3& position,
                              const math::Vector2& size, float movement, uint32_t mask, float& push,
                              float& relative, const QorObjAdjust* after);

    QorObjAdjustRoot* mRingNext;
    QorObjAdjustRoot* mRingPrev;
};

class QorObjAdjust : public QorObjAdjustRoot, public QorObjParams {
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
    // The box's centre relative to its block's position, and its size.
    struct Box {
        float offsetX = 0.0f;
        float offsetY = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
    };

    // Not in any ring until linked; placed by its first update.
    QorObjAdjust(cActWork* work, const Box& box, uint32_t kindBits);
    // A box of no size, for boxes that answer the push tests themselves.
    QorObjAdjust(cActWork* work, uint32_t kindBits) : QorObjAdjust(work, Box{}, kindBits) {}
    ~QorObjAdjust() override;

    // Leaves its ring and, as when it dies, clears the contact links that
    // point at it: what stood on it no longer meets it.
    void unlink();

    // Places the box from its parameter chain up to the camera and records how far it moved.
    void update();

    // Rectangle 0 touches the box, unless the box's kind bits meet the mask.
    virtual bool overlaps(const Query& query) const;
    // Both axes from rectangle 1; writes the relative speeds and the push on one axis.
    virtual bool pushOut(Query& query) const;
    // True when rectangle 0 touches the box and moves against it; writes the
    // relative speed and the push on the axis.
    virtual bool pushOutX(Query& query) const;
    virtual bool pushOutY(Query& query) const;

    cActWork* getWork() const { return mWork; }
    uint32_t getKindBits() const { return mKindBits; }
    const Box& getBox() const { return mBox; }
    float getX() const { return mX; }
    float getY() const { return mY; }
    float getZ() const { return mZ; }
    float getDeltaX() const { return mDeltaX; }
    float getDeltaY() const { return mDeltaY; }
    float getDeltaZ() const { return mDeltaZ; }
    float getLeft() const { return mLeft; }
    float getTop() const { return mTop; }
    float getRight() const { return mRight; }
    float getBottom() const { return mBottom; }

    // Whether a contact link points at this box (for tests and debugging).
    bool hasContactLinks() const { return !mContactLinks.isAlone(); }

private:
    friend class QorObjAdjustLink;

    bool touches0(const Query& query) const;

    QorListNode mContactLinks;
    cActWork* mWork;
    Box mBox;
    float mDeltaX = 0.0f, mDeltaY = 0.0f, mDeltaZ = 0.0f;
    float mX = 0.0f, mY = 0.0f, mZ = 0.0f;
    float mLeft = 0.0f, mTop = 0.0f, mRight = 0.0f, mBottom = 0.0f;
    uint32_t mKindBits;
    bool mPlaced = false;
};
