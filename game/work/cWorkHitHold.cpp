#include "game/work/cWorkHitHold.h"

#include "game/work/cHitWork.h"

QOR_DEFINE_DTI(cWorkHitHoldParams, QorObject)
QOR_DEFINE_DTI(cEmHitHoldParamsCommon, cWorkHitHoldParams)
QOR_DEFINE_DTI(cWorkHitHold, QorObject)

namespace {

cHitWork* liveHitWork(const QorTWeakPointer<cHitWork>& link) {
    return QorDTI::castTo<cHitWork>(static_cast<QorObjectBase*>(link.get()));
}

} // namespace

cWorkHitHoldParams::cWorkHitHoldParams(int32_t holdKind, int32_t holdMode, cHitWork* holder, cHitWork* held)
    : mHoldKind(holdKind), mHoldMode(holdMode), mHolder(holder), mHeld(held) {}

cWorkHitHoldParams::~cWorkHitHoldParams() {
    mHolder.reset();
    mHeld.reset();
}

void cWorkHitHoldParams::letGo() {
    mHoldKind = 0;
    mHolder.reset();
    mHeld.reset();
}

cHitWork* cWorkHitHoldParams::getHolderWork() const {
    return liveHitWork(mHolder);
}

cHitWork* cWorkHitHoldParams::getHeldWork() const {
    return liveHitWork(mHeld);
}

void cWorkHitHoldParams::updateHold() {
    cHitWork* holder = getHolderWork();
    cHitWork* held = getHeldWork();
    if (!mHeld || !holder || !held) {
        letGo();
        return;
    }
    // A kind outside the word cannot be asked for; such a hold is not kept.
    const bool keep = held->isHeldBy(holder) && mHoldKind >= 0 && mHoldKind < 32 &&
                      held->canBeHeld(1u << static_cast<uint32_t>(mHoldKind));
    if (!keep || update()) letGo();
}

cEmHitHoldParamsCommon::cEmHitHoldParamsCommon(int32_t holdKind, int32_t holdMode, cHitWork* holder,
                                               cHitWork* held, int32_t holdMotion, int32_t facingRule,
                                               int32_t escapeCount)
    : cWorkHitHoldParams(holdKind, holdMode, holder, held), mHoldMotion(holdMotion),
      mHeldFacingRule(facingRule), mEscapeRemaining(escapeCount), mEscapeTotal(escapeCount) {}

cEmHitHoldParamsCommon::cEmHitHoldParamsCommon(int32_t holdKind, int32_t holdMode, cHitWork* holder,
                                               cHitWork* held, int32_t facingRule, int32_t escapeCount)
    : cEmHitHoldParamsCommon(holdKind, holdMode, holder, held, 0, facingRule, escapeCount) {}

int32_t cEmHitHoldParamsCommon::countEscapeInputs() const {
    cHitWork* held = getHeldWork();
    if (!held) return 0;
    static constexpr int32_t kButtons[] = {26, 27, 24, 25, 30, 28, 29, 31};
    int32_t count = 0;
    for (int32_t button : kButtons)
        if (held->isButtonTriggered(button)) ++count;
    return count;
}

bool cEmHitHoldParamsCommon::update() {
    const int32_t count = countEscapeInputs();
    mEscapeInputCount = count;
    if (mEscapeRemaining == kNoEscape) return false;
    if (count >= mEscapeRemaining) {
        mEscapeRemaining = 0;
        return true;
    }
    mEscapeRemaining -= count;
    return false;
}

cWorkHitHold::cWorkHitHold(cHitWork* owner) : mOwner(owner) {}

cWorkHitHold::~cWorkHitHold() {
    mHolds.clear();
    mHeldBy.clear();
    mOwner.reset();
}

bool cWorkHitHold::addHold(int32_t holdKind, cWorkHitHold* holder, cWorkHitHold* held,
                           cWorkHitHoldParams* record) {
    // Kinds are ordered as unsigned, so a negative one is out of range too.
    if (static_cast<uint32_t>(holdKind) >= 3 || !holder || !held || !record) return false;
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
    // Stepping a record can reach other works' parts but never this map, so
    // the iteration stays valid; the records are kept alive by a copy.
    for (auto it = mHolds.begin(); it != mHolds.end();) {
        std::vector<cWorkHitHoldParams::SPtr>& records = it->second;
        for (size_t i = 0; i < records.size();) {
            const cWorkHitHoldParams::SPtr record = records[i];
            record->updateHold();
            if (record->isReleased())
                records.erase(records.begin() + static_cast<std::ptrdiff_t>(i));
            else
                ++i;
        }
        it = records.empty() ? mHolds.erase(it) : std::next(it);
    }
    for (auto it = mHeldBy.begin(); it != mHeldBy.end();) {
        std::erase_if(it->second, [](const QorTWeakPointer<cWorkHitHoldParams>& record) { return !record; });
        it = it->second.empty() ? mHeldBy.erase(it) : std::next(it);
    }
}
