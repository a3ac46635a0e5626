#include "game/enemy/cEmWork.h"

#include "engine/core/QorTOVKTypeInfoImpl.h"
#include "game/work/cWorkGroup.h"

#include <vector>

namespace {

constexpr float kScreenRangeX = 960.0f;
constexpr float kScreenRangeY = 540.0f;
constexpr float kAreaMarginX = 8.0f;
constexpr float kAreaMarginY = 24.0f;

} // namespace

WORK_DEFINE_DTI(cEmWork, cActWork)

cEmWork::cEmWork(int32_t a, int32_t b, int32_t c, int32_t d) : cActWork(a, b, c, d) {
    mNodeType = 0;
    QorWorkGroup::add(&getEmWorkGroup(), this);
    cActWork::startHitStop();
}

cEmWork::~cEmWork() = default;

WORK_DEFINE_OVK_TYPES(cEmWork, cActWork)

const char* cEmWork::getParamName() {
    return "DEFAULT_00";
}

bool cEmWork::isTargetable() {
    return isHitAlive();
}

cActWork* cEmWork::findPlayerOnScreen() {
    std::vector<cActWork*> found;
    getPlWorkGroup().findActWorksInRange(found, getCenterPos(), kScreenRangeX, kScreenRangeY);
    return found.empty() ? nullptr : found.front();
}

bool cEmWork::isPlayerInArea(const float (&area)[4], const float (&offset)[2], float sign) {
    if (sign == 0.0f) sign = mFlips[0] == 1 ? -1.0f : 1.0f;
    const math::Vector3 centre = getCenterPos();
    const float originX = centre.x + sign * offset[0];
    const float originY = centre.y + sign * offset[1];
    cActWork* player = findPlayerOnScreen();
    if (!player || player->isVitalEmpty()) return false;
    const math::Vector3 p = player->getCenterPos();
    const float dx = (p.x - originX) * sign;
    const float dy = p.y - originY;
    return area[0] - kAreaMarginX < dx && dx <= area[2] + kAreaMarginX && area[1] - kAreaMarginY < dy &&
           dy <= area[3] + kAreaMarginY;
}

void cEmWork::leaveEmWorkGroup() {
    for (const auto& handler : getHandlerList()) {
        // The group's handler unlinks its entry once; later calls find it unlinked.
        auto* member = dynamic_cast<QorWorkGroup::QorWorkGroupHandler*>(handler.get());
        if (member && member->mGroup == &getEmWorkGroup()) member->onDetach(this);
    }
}

cHitWork::HitInitializeParams
cEmWork::makeHitInitializeParams(const Hit::AttackParams* attacks, int32_t attackCount,
                                 const Hit::DefenseParams* defenses, int32_t defenseCount,
                                 const cWorkHitReaction::ReactionParams* reactions, uint32_t reactionCount,
                                 uint8_t hitKind) {
    return HitInitializeParams(this, hitKind, attacks, attackCount, defenses, defenseCount, reactions,
                               reactionCount);
}
