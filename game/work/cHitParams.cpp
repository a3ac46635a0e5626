#include "game/work/cHitParams.h"

#include "engine/core/QorObjSeqData.h"
#include "engine/scene/QorSSceneContext.h"
#include "game/hit/OzrcHitSys.h"
#include "game/work/cHitInfo.h"
#include "game/work/cHitWork.h"

#include <algorithm>

namespace {

// The index a rectangle's tag gives through the description's code field;
// false without a description.
bool tagIndex(const HitRect* rect, uint32_t field, uint32_t& index) {
    const OzrcHitSys* system = OzrcHitSys::getInstance();
    const OzrcHitInfo* info = system ? system->getHitInfo() : nullptr;
    if (!rect || !info) return false;
    index = info->getCodeField(rect->tag, field);
    return true;
}

template <class T>
const T* findIn(const T* const (&tables)[2], int32_t count, uint32_t table, uint32_t index) {
    if (table > 1 || !tables[table] || index >= static_cast<uint32_t>(count)) return nullptr;
    return &tables[table][index];
}

// One body per node of the sequence records, its rectangles copied out of the
// sequence data. A node that reached the list more than once since the last
// hand-over (its sequence stepped again without a judge between) counts once,
// with its latest record, so no rectangle is judged twice.
void appendSeqBodies(std::vector<QorSHitEng::QorHitBody>& bodies,
                     const std::vector<QorObjSeqHitRectSink::QorRecord>& records,
                     std::vector<std::vector<HitRect>>& copies) {
    std::vector<const QorObjParams*> seen;
    const size_t first = bodies.size();
    for (auto record = records.rbegin(); record != records.rend(); ++record) {
        if (std::find(seen.begin(), seen.end(), record->owner) != seen.end()) continue;
        seen.push_back(record->owner);
        if (!record->owner || !record->rects || record->count == 0) continue;
        std::vector<HitRect>& rects = copies.emplace_back(record->count);
        for (uint32_t i = 0; i < record->count; ++i) {
            const QorObjSeqData::Rect r = QorObjSeqData::readRect(record->rects, i);
            rects[i] = {r.cx, r.cy, r.width, r.height, r.tag};
        }
        QorSHitEng::QorHitBody& body = bodies.emplace_back();
        body.node = record->owner;
        body.count = record->count;
        body.rects = rects.data();
    }
    std::reverse(bodies.begin() + static_cast<std::ptrdiff_t>(first), bodies.end());
}

} // namespace

cHitParamsBase::~cHitParamsBase() = default;

cHitParams::cHitParams(cHitWork* owner, const float* vitals, uint32_t vitalCount, uint8_t damageModeIndex,
                       uint8_t damageCountMode)
    : cHitParamsBase(owner), mHitState(vitals, vitalCount, damageModeIndex, damageCountMode) {
    mContactCallback = &OzrcHitSys::onContacts;
    if (cHitControl* control = cHitControl::getInstance()) control->add(this);
}

cHitParams::~cHitParams() = default;

cHitWork* cHitParams::getOwnerWork() const {
    return dynamic_cast<cHitWork*>(mOwner.get());
}

void cHitParams::setAttackTables(const Hit::AttackParams* table0, const Hit::AttackParams* table1,
                                 int32_t count) {
    mAttackTables[0] = table0;
    mAttackTables[1] = table1;
    mAttackCount = count;
}

void cHitParams::setDefenseTables(const Hit::DefenseParams* table0, const Hit::DefenseParams* table1,
                                  int32_t count) {
    mDefenseTables[0] = table0;
    mDefenseTables[1] = table1;
    mDefenseCount = count;
}

const Hit::AttackParams* cHitParams::findAttackParams(uint32_t table, uint32_t index) const {
    return findIn(mAttackTables, mAttackCount, table, index);
}

const Hit::DefenseParams* cHitParams::findDefenseParams(uint32_t table, uint32_t index) const {
    return findIn(mDefenseTables, mDefenseCount, table, index);
}

const Hit::AttackParams* cHitParams::findAttackParamsForRect(uint32_t table, const HitRect* rect) const {
    uint32_t index = 0;
    return tagIndex(rect, 0, index) ? findAttackParams(table, index) : nullptr;
}

const Hit::DefenseParams* cHitParams::findDefenseParamsForRect(uint32_t table, const HitRect* rect) const {
    uint32_t index = 0;
    return tagIndex(rect, 1, index) ? findDefenseParams(table, index) : nullptr;
}

void cHitParams::prepareFrame() {
    if (QorSHitEng* engine = QorSHitEng::getInstance()) engine->add(this);
    if (cHitWork* owner = getOwnerWork()) {
        mRectSet.apply(*this, owner);
        handOverSeqRects();
        mRectSet.updateDebugDisplay(owner);
        owner->updateHitParts();
    }
    mSeqRectSink.clear();
    mHitState.clearResults();
}

void cHitParams::handOverSeqRects() {
    appendSeqBodies(mAttackBodies, mSeqRectSink.mList1, mSeqRects);
    appendSeqBodies(mDefenseBodies, mSeqRectSink.mList2, mSeqRects);
}

void cHitParams::postFrame(float timeStep) {
    mHitState.updateVital(timeStep);
    mAttackBodies.clear();
    mDefenseBodies.clear();
    mSeqRects.clear();
}

void cHitParams::storeOwnerBasePos() {
    if (cHitWork* owner = getOwnerWork()) owner->storeHitBasePos();
}

void cHitParams::addDirectAttack(QorSHitEng::QorHitParams* attacker, int32_t value) {
    if (OzrcHitSys* system = OzrcHitSys::getInstance()) system->addDirectAttack(attacker, value, this);
}

const char* cHitParams::getOwnerParamName() const {
    cHitWork* owner = getOwnerWork();
    return owner ? owner->getParamName() : "DUMMY";
}

template <class Visit> void cHitControl::forEachRecord(Visit&& visit) {
    std::erase_if(mRecords, [](const QorTWeakPointer<cHitParams>& record) { return !record; });
    // A visit may make records (they wait for the next walk) or end them.
    const RecordList records = mRecords;
    for (const QorTWeakPointer<cHitParams>& record : records)
        if (cHitParams* live = record.get()) visit(*live);
}

void cHitControl::reset() {
    OzrcHitSys* system = OzrcHitSys::getInstance();
    OzrcHitInfo* info = system ? system->getHitInfo() : nullptr;
    if (!info) return;
    if (auto* game = dynamic_cast<cHitInfo*>(info)) game->getResult().clear();
    system->resetHitControl();
    mRecords.clear();
}

void cHitControl::update(float timeScale) {
    OzrcHitSys* system = OzrcHitSys::getInstance();
    auto* info = dynamic_cast<cHitInfo*>(system ? system->getHitInfo() : nullptr);
    if (!info) return;
    // The description stays for the whole frame even if a work drops it.
    const OzrcHitInfo::SPtr keep(info);
    cHitResult& result = info->getResult();
    result.clear();
    forEachRecord([](cHitParams& record) { record.prepareFrame(); });
    system->update(QorSSceneContext::getCurrentCamera());
    forEachRecord([&](cHitParams& record) { record.postFrame(timeScale); });
    markDefeatsAndHolds(result);
    for (auto& [registration, party] : result.getParties()) {
        auto* record = dynamic_cast<cHitParams*>(party.mRecord.get());
        if (cHitWork* owner = record ? record->getOwnerWork() : nullptr) {
            const cHitWork::SPtr alive(owner);
            owner->onHitResult(party.mSides);
        }
    }
    result.clear();
    forEachRecord([](cHitParams& record) { record.storeOwnerBasePos(); });
}

void cHitControl::markDefeatsAndHolds(cHitResult& result) {
    for (auto& [registration, party] : result.getParties()) {
        auto* record = dynamic_cast<cHitParams*>(party.mRecord.get());
        if (!record) continue;
        const auto side = party.mSides.find(0);
        if (side == party.mSides.end()) continue;
        const auto group = side->second.find(0);
        if (group == side->second.end()) continue;
        uint32_t& bits = record->mHitState.mAttackResult.mCommon.mFlags;
        for (const cHitResult::Params& entry : group->second) {
            const cHitParams* defender = entry.mBlock.mDefense.getParams();
            if (const cHitStateVital* vital = defender ? defender->mHitState.mVital.get() : nullptr)
                bits |= vital->isLastGaugeJustEmptied() ? cHitState::AttackResult::Common::kDefeated
                                                        : cHitState::AttackResult::Common::kDamagedAlive;
        }
        for (const cHitResult::Params& entry : group->second) {
            const int32_t kind = entry.mBlock.mAttack.mBase.mExtraValue;
            cHitParams* defender = entry.mBlock.mDefense.getParams();
            cHitWork* holder = record->getOwnerWork();
            cHitWork* target = defender ? defender->getOwnerWork() : nullptr;
            if (kind == 0 || !holder || !target || !holder->canHold(kind, target)) continue;
            const cWorkHitHoldParams::SPtr hold = holder->createHoldParams(kind, target);
            if (!hold) continue;
            if (holder->mHold && target->mHold)
                cWorkHitHold::addHold(kind, holder->mHold.get(), target->mHold.get(), hold.get());
            defender->mHitState.mDefenseResult.mCommon.mFlags |= cHitState::DefenseResult::Common::kHeld;
        }
    }
}
