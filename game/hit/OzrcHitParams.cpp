#include "game/hit/OzrcHitParams.h"

OzrcHitParams::~OzrcHitParams() = default;

void OzrcHitParams::setHitHistory(QorSHitEng::QorHitParams* defender, bool hit) {
    if (!defender) return;
    HistoryEntry& entry = mHitHistory[defender->getRegistration()];
    entry.defender = defender;
    entry.hit = hit;
}

bool OzrcHitParams::isInHitHistory(const QorSHitEng::QorHitParams* defender) const {
    if (!defender) return false;
    const auto it = mHitHistory.find(defender->getRegistration());
    return it != mHitHistory.end() && it->second.defender.get() == defender && it->second.hit;
}
