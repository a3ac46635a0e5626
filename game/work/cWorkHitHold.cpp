#include "game/work/cWorkHitHold.h"

#include "game/work/cHitWork.h"

cWorkHitHoldParams::cWorkHitHoldParams(int32_t holdKind, cHitWork* holder, cHitWork* held)
    : mHoldKind(holdKind), mHolder(holder), mHeld(held) {}

cWorkHitHoldParams::~cWorkHitHoldParams() = default;

cHitWork* cWorkHitHoldParams::getHolderWork() const {
    return QorDTI::castTo<cHitWork>(static_cast<QorObjectBase*>(mHolder.get()));
}

cWorkHitHold::cWorkHitHold(cHitWork* owner) : mOwner(owner) {}

cWorkHitHold::~cWorkHitHold() = default;

bool cWorkHitHold::addHold(int32_t holdKind, cWorkHitHold* holder, cWorkHitHold* held,
                           cWorkHitHoldParams* record) {
    if (holdKind < 0 || holdKind >= 3 || !holder || !held || !record) return false;
    const uint32_t kind = static_cast<uint32_t>(holdKind);
    holder->mHolds[kind].emplace_back(record);
    held->mHeldBy[kind].emplace_back(record);
    return true;
}

bool cWorkHitHold::isHeldBy(const cHitWork* holder) const {
    if (!holder) return false;
    for (const auto& [kind, records] : mHeldBy)
        for (const auto& record : records)
            if (record && record.get()->getHolderWork() == holder) return true;
    return false;
}

cWorkHitHoldParams* cWorkHitHold::getFirstHeldByParams() const {
    for (const auto& [kind, records] : mHeldBy)
        for (const auto& record : records)
            if (record) return record.get();
    return nullptr;
}

void cWorkHitHold::update() {
    for (auto it = mHeldBy.begin(); it != mHeldBy.end();) {
        std::erase_if(it->second, [](const QorTWeakPointer<cWorkHitHoldParams>& record) { return !record; });
        it = it->second.empty() ? mHeldBy.erase(it) : std::next(it);
    }
}
