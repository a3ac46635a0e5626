#pragma once
// Records that name a solid box without holding it (the contacts of a body
// standing on a lift, say) keep one of these.

#include "engine/core/QorListNode.h"

class QorObjAdjust;

// A pointer to a box that holds no reference: the link hooks into the box's
// list of contact links, and a dying box clears every hooked link, so a set
// pointer always names a live box.
class QorObjAdjustLink : public QorListNode {
public:
    QorObjAdjustLink() = default;
    ~QorObjAdjustLink() override = default;

    // Leaves the previous box's list first; null just unhooks.
    void hook(QorObjAdjust* object);
    void unhook();
    QorObjAdjust* get() const { return mObject; }

private:
    QorObjAdjust* mObject = nullptr;
};
