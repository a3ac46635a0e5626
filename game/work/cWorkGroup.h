#pragma once
// A searchable list of works: every enemy, every gimmick, the player. A work
// joins in its constructor and leaves when it is detached from the tree (or
// dies). The searches walk the group's one cursor, fetching the next member
// before visiting the current one, so a visited member may leave during the
// visit; a search started inside another on the same group disturbs the outer
// one. Among equally near members the earliest in the group wins.

#include "engine/math/Vector.h"
#include "engine/scene/QorWorkGroup.h"

#include <vector>

class cActWork;
class cHitWork;

class cWorkGroup : public QorWorkGroup {
public:
    virtual ~cWorkGroup();

    // The cActWork whose centre is nearest in 3-D, strictly nearer than the
    // maximum (FLT_MAX: no limit); null when none.
    cActWork* findNearestActWork(const math::Vector3& point, float maxDistance);
    // The cActWork whose centre x is nearest, strictly nearer than the distance given.
    cActWork* findNearestActWorkX(const math::Vector3& point, float bestDistance);
    // The same among the player works (class "cPlWork" and derived).
    cActWork* findNearestPlWorkX(const math::Vector3& point, float bestDistance);
    // Appends, in group order, the cActWorks whose centre lies strictly within
    // the ranges around the point.
    void findActWorksInRange(std::vector<cActWork*>& out, const math::Vector3& point, float rangeX,
                             float rangeY);
    // The same among the hit works (class cHitWork and derived).
    void findHitWorksInRange(std::vector<cHitWork*>& out, const math::Vector3& point, float rangeX,
                             float rangeY);
};

cWorkGroup& getEmWorkGroup();
cWorkGroup& getGmkWorkGroup();
cWorkGroup& getPlWorkGroup();
