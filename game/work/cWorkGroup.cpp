#include "game/work/cWorkGroup.h"

#include "game/work/cActWork.h"
#include "game/work/cHitWork.h"

#include <cmath>

namespace {

// The member as an action work, or null.
cActWork* asActWork(QorWorkBase* work) {
    return QorDTI::castTo<cActWork>(static_cast<QorObjectBase*>(work));
}

cActWork* asPlWork(QorWorkBase* work) {
    cActWork* act = asActWork(work);
    return act && cWorkDTI::isPlWorkClass(act->getDTI()) ? act : nullptr;
}

cActWork* nearestX(QorWorkGroup& group, cActWork* (*kind)(QorWorkBase*), const math::Vector3& point,
                   float bestDistance) {
    cActWork* found = nullptr;
    for (group.begin(); QorWorkBase* member = group.current(); group.next()) {
        cActWork* work = kind(member);
        if (!work) continue;
        const float distance = std::fabs(work->getCenterPos().x - point.x);
        if (distance < bestDistance) {
            bestDistance = distance;
            found = work;
        }
    }
    return found;
}

// Members of the class whose centre lies strictly within the ranges, in group order.
template <class Work>
void collectInRange(QorWorkGroup& group, std::vector<Work*>& out, const math::Vector3& point, float rangeX,
                    float rangeY) {
    for (group.begin(); QorWorkBase* member = group.current(); group.next()) {
        Work* work = QorDTI::castTo<Work>(static_cast<QorObjectBase*>(member));
        if (!work) continue;
        const math::Vector3 centre = work->getCenterPos();
        if (std::fabs(centre.x - point.x) < rangeX && std::fabs(centre.y - point.y) < rangeY)
            out.push_back(work);
    }
}

constexpr float kNoLimit = 3.4028235e38f;

// Made in this order at start-up; gone at exit.
cWorkGroup gEmWorkGroup;
cWorkGroup gGmkWorkGroup;
cWorkGroup gPlWorkGroup;

} // namespace

cWorkGroup::~cWorkGroup() = default;

cActWork* cWorkGroup::findNearestActWork(const math::Vector3& point, float maxDistance) {
    float best = maxDistance == kNoLimit ? maxDistance : maxDistance * maxDistance;
    cActWork* found = nullptr;
    for (begin(); QorWorkBase* member = current(); next()) {
        cActWork* work = asActWork(member);
        if (!work) continue;
        const math::Vector3 centre = work->getCenterPos();
        const float dx = centre.x - point.x, dy = centre.y - point.y, dz = centre.z - point.z;
        const float distance = dx * dx + dy * dy + dz * dz;
        if (distance < best) {
            best = distance;
            found = work;
        }
    }
    return found;
}

cActWork* cWorkGroup::findNearestActWorkX(const math::Vector3& point, float bestDistance) {
    return nearestX(*this, asActWork, point, bestDistance);
}

cActWork* cWorkGroup::findNearestPlWorkX(const math::Vector3& point, float bestDistance) {
    return nearestX(*this, asPlWork, point, bestDistance);
}

void cWorkGroup::findActWorksInRange(std::vector<cActWork*>& out, const math::Vector3& point, float rangeX,
                                     float rangeY) {
    collectInRange(*this, out, point, rangeX, rangeY);
}

void cWorkGroup::findHitWorksInRange(std::vector<cHitWork*>& out, const math::Vector3& point, float rangeX,
                                     float rangeY) {
    collectInRange(*this, out, point, rangeX, rangeY);
}

cWorkGroup& getEmWorkGroup() {
    return gEmWorkGroup;
}

cWorkGroup& getGmkWorkGroup() {
    return gGmkWorkGroup;
}

cWorkGroup& getPlWorkGroup() {
    return gPlWorkGroup;
}
