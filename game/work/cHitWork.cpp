#include "game/work/cHitWork.h"

#include "engine/core/QorTOVKTypeInfoImpl.h"
#include "engine/objseq/QorObjSeq.h"
#include "engine/scene/QorSSceneContext.h"
#include "game/data/cEMHitParamDB.h"
#include "game/hit/OzrcHitSys.h"
#include "game/work/cHitAngle.h"
#include "game/work/cHitJudgeBlock.h"
#include "game/work/cHitParams.h"
#include "game/work/cHitWorkExCollDamage.h"
#include "game/work/cTweenedObjSeq.h"
#include "game/work/cWorkHitLockOn.h"
#include "game/work/cWorkHitScore.h"

#include <algorithm>
#include <cmath>

namespace {

// What a hit kind decides of its initialisation.
struct HitKindRow {
    int32_t tableSelect;
    int32_t attackGroup;
    int32_t defenseGroup;
    uint8_t damageModeIndex;
    uint8_t reactionKind;
    uint8_t scoreSide;
    uint8_t scoreKind;
    uint8_t gaugeKind;
    uint8_t contactDamageKind;
};

const HitKindRow* findKindRow(uint8_t hitKind) {
    static const HitKindRow kRows[] = {
        {1, 1, 1, 0, 0, 0, 0, 255, 255}, // generic
        {0, 0, 0, 1, 1, 1, 1, 255, 0},   // player
        {1, 1, 1, 0, 0, 2, 2, 0, 1},     // common enemy
        {1, 1, 1, 3, 0, 2, 4, 1, 255},   // boss
        {1, 1, 1, 2, 0, 2, 3, 0, 255},   // mid-boss
        {1, 1, 1, 0, 0, 2, 0, 0, 255},   // gimmick
        {0, 0, 0, 0, 0, 1, 0, 255, 255}, // player shot, bit or weapon
        {1, 1, 1, 0, 0, 2, 0, 255, 255}, // enemy shot
        {1, 1, 1, 0, 0, 0, 0, 255, 255}, // item
    };
    return hitKind < std::size(kRows) ? &kRows[hitKind] : nullptr;
}

// Whether two kind sets share a kind, word 0 first.
template <class Flag> bool meets(const Flag& a, const Flag& b) {
    for (uint32_t i = 0; i < Flag::kWordCount; ++i)
        if (a.getWord(i) & b.getWord(i)) return true;
    return false;
}

HitBox movedBy(const HitBox& box, float dx, float dy) {
    HitBox moved = box;
    moved.centerX += dx;
    moved.centerY += dy;
    return moved;
}

// The side or group under the key when it holds anything. Only reads: the
// caller's map gains no empty entries.
template <class Map> typename Map::mapped_type* nonEmptyAt(Map& map, int32_t key) {
    const auto found = map.find(key);
    return found != map.end() && !found->second.empty() ? &found->second : nullptr;
}

} // namespace

WORK_DEFINE_DTI(cHitWork, cAdjWork)

cHitWork::HitInitializeParams::HitInitializeParams(uint8_t hitKind, const Hit::AttackParams* attacks,
                                                   int32_t attackCount, const Hit::DefenseParams* defenses,
                                                   int32_t defenseCount, const std::vector<float>& vitals,
                                                   const cWorkHitReaction::ReactionParams* reactions,
                                                   uint32_t reactionCount)
    : mReactions(reactions), mReactionCount(reactionCount), mVitals(vitals) {
    mAttacks.set(attacks, attackCount);
    mDefenses.set(defenses, defenseCount);
    applyKindRow(hitKind);
}

cHitWork::HitInitializeParams::HitInitializeParams(cHitWork* work, uint8_t hitKind,
                                                   const Hit::AttackParams* attacks, int32_t attackCount,
                                                   const Hit::DefenseParams* defenses, int32_t defenseCount,
                                                   const cWorkHitReaction::ReactionParams* reactions,
                                                   uint32_t reactionCount)
    : mReactions(reactions), mReactionCount(reactionCount) {
    mAttacks.set(attacks, attackCount);
    mDefenses.set(defenses, defenseCount);
    if (const cEMHitParamDB::Record record =
            cEMHitParamDB::findByName(work ? work->getParamName() : nullptr)) {
        float maxima[EMHitParamData::kVitalCount] = {};
        mVitals.assign(maxima, maxima + cEMHitParamDB::getGaugeMaxima(record, maxima));
        mDamageCountMode = cEMHitParamDB::getDamageMode(record);
    }
    applyKindRow(hitKind);
}

void cHitWork::HitInitializeParams::applyKindRow(uint8_t hitKind) {
    const HitKindRow* row = findKindRow(hitKind);
    if (!row) return;
    mTableSelect = row->tableSelect;
    mAttackGroup = row->attackGroup;
    mDefenseGroup = row->defenseGroup;
    mDamageModeIndex = row->damageModeIndex;
    mReactionKind = row->reactionKind;
    mScoreSide = row->scoreSide;
    mScoreKind = row->scoreKind;
    // Only a gauge the caller listed is shown.
    mGaugeKind = mVitals.empty() ? 255 : row->gaugeKind;
    mContactDamageKind = row->contactDamageKind;
}

cHitWork::cHitWork(int32_t a, int32_t b, int32_t c, int32_t d) : cAdjWork(a, b, c, d) {}

cHitWork::~cHitWork() {
    mSetLayerControlData.reset();
    mHitScore.reset();
    mLockOn.reset();
    mHold.reset();
    mReaction.reset();
    mHitParams.reset();
}

cHitWork& cHitWork::operator=(const cHitWork& other) {
    cAdjWork::operator=(other);
    return *this;
}

void cHitWork::hitInitialize(const HitInitializeParams& params) {
    mReaction.reset();
    mHold.reset();
    mLockOn.reset();
    mHitScore.reset();

    if (!mHitParams) {
        std::vector<float> vitals = params.mVitals;
        if (vitals.empty() && params.mDefaultVital > 0.0f) vitals.push_back(params.mDefaultVital);
        mHitParams = new cHitParams(this, vitals.data(), static_cast<uint32_t>(vitals.size()),
                                    params.mDamageModeIndex, params.mDamageCountMode);
        // A placed work that is made again keeps the life it had.
        const cSetLayerControlData* stored = mSetLayerControlData.get();
        cHitStateVital* vital = getVital();
        if (vital && params.mVitals.size() == 1 && stored && stored->mVital >= 0.0f)
            vital->setCurrent(stored->mVital, vital->getCurrentMax());
    }

    cHitParams& hit = *mHitParams;
    hit.mTableSelect = params.mTableSelect;
    hit.setAttackTables(params.mAttacks.getTable(0), params.mAttacks.getTable(1), params.mAttacks.getCount());
    hit.setDefenseTables(params.mDefenses.getTable(0), params.mDefenses.getTable(1),
                         params.mDefenses.getCount());
    hit.mAttackGroup = params.mAttackGroup;
    hit.mDefenseGroup = params.mDefenseGroup;

    if (params.mGaugeKind == 0 || params.mGaugeKind == 1) {
        startVitalGauge(params.mGaugeKind);
        mVitalGaugeOn = 1;
    }
    if (params.mReactionKind == 0)
        mReaction = new cWorkHitReaction(this, getDefaultReactionKind());
    else if (params.mReactionKind == 1)
        mReaction = new cPlHitReaction(this, getDefaultReactionKind());
    if (mReaction) mReaction->setRows(params.mReactions, static_cast<int32_t>(params.mReactionCount));
    mHitScore = new cWorkHitScore(params.mScoreSide, params.mScoreKind);
    mHold = new cWorkHitHold(this);
    mLockOn = new cWorkHitLockOn();
    mContactDamageKind = params.mContactDamageKind;
    mHitBasePos = getPos();
}

cHitStateVital* cHitWork::getVital() const {
    return mHitParams ? mHitParams->mHitState.mVital.get() : nullptr;
}

// --- hooks of the hit judge ---

void cHitWork::getVitalGaugePos(math::Vector3& out) {
    out = getCenterPos();
}

const char* cHitWork::getParamName() {
    return "DUMMY";
}

uint32_t cHitWork::getAttackFlags(uint32_t& out) {
    if (!mHitParams) return 0;
    return out = mHitParams->mHitState.mExtraAttackFlags;
}

uint32_t cHitWork::getDefenseFlags(uint32_t& out) {
    if (!mHitParams) return 0;
    return out = mHitParams->mHitState.mExtraDefenseFlags;
}

uint32_t cHitWork::getDefenseFlags2(uint32_t& out) {
    if (!mHitParams) return 0;
    return out = mHitParams->mHitState.mExtraDefenseFlags2;
}

uint32_t cHitWork::getAttackFlags2(uint32_t& out) {
    if (!mHitParams) return 0;
    return out = mHitParams->mHitState.mExtraAttackFlags2;
}

float cHitWork::getAttackRate(float& out) {
    return out = attackRate();
}

float cHitWork::getDefenseRate(float& out) {
    return out = defenseRate();
}

void cHitWork::setDamageColor() {
    for (int32_t key = 0; key < 3; ++key) startColorCycle(key, 1);
}

void cHitWork::updateHitParts() {
    if (mReaction) mReaction->onPassStart();
    if (mHitScore) mHitScore->updateVital(mHitParams.get());
    if (mHold) mHold->update();
    if (mLockOn) mLockOn->update();
}

void cHitWork::storeHitBasePos() {
    mHitBasePos = getPos();
}

bool cHitWork::judgeAttack(cHitJudgeBlock& block) {
    const int32_t kind = block.mAttack.mBase.mAttackKind;
    if (kind == 30 || kind == 31) return (block.getDefenseFlags() & 0x10) != 0;
    return true;
}

bool cHitWork::judgeDefense(cHitJudgeBlock&) {
    return true;
}

bool cHitWork::acceptNearestJudgeFirst(cHitJudgeBlock&) {
    return true;
}

bool cHitWork::acceptNearestJudgeSecond(cHitJudgeBlock&) {
    return true;
}

bool cHitWork::acceptDefenseKind6(cHitJudgeBlock&) {
    return true;
}

bool cHitWork::acceptDefenseKind7(cHitJudgeBlock&) {
    return true;
}

bool cHitWork::keepJudgeBlock(cHitJudgeBlock&, cHitJudgeBlock&) {
    return true;
}

bool cHitWork::calcHitAngle(cHitJudgeBlock& block, float& angle) {
    if (!calcBlowAngleByPosition(block, angle)) angle = 0.0f;
    return true;
}

bool cHitWork::getJudgeRectFirst(cHitJudgeBlock& block, HitBox& out) {
    out = block.getAttackRect();
    return true;
}

bool cHitWork::getJudgeRectFirstPrev(cHitJudgeBlock& block, HitBox& out) {
    const math::Vector3 position = getPos();
    out = movedBy(block.getAttackRect(), mHitBasePos.x - position.x, mHitBasePos.y - position.y);
    return true;
}

bool cHitWork::getJudgeRectSecond(cHitJudgeBlock& block, HitBox& out) {
    out = block.getDefenseRect();
    return true;
}

bool cHitWork::getJudgeRectSecondPrev(cHitJudgeBlock& block, HitBox& out) {
    const math::Vector3 position = getPos();
    out = movedBy(block.getDefenseRect(), mHitBasePos.x - position.x, mHitBasePos.y - position.y);
    return true;
}

// --- result handlers ---

void cHitWork::onHitResult(cHitResult::Sides& result) {
    if (mReaction) mReaction->react(result);
    if (mHitScore) mHitScore->onHitResult(mHitParams.get(), result);
    if (cHitResult::Groups* attacks = nonEmptyAt(result, 0)) onAttackResults(*attacks);
    if (cHitResult::Groups* defenses = nonEmptyAt(result, 1)) onDefenseResults(*defenses);
}

void cHitWork::onAttackResults(cHitResult::Groups& groups) {
    if (cHitResult::Entries* e = nonEmptyAt(groups, 0)) onAttackResultsDamage(*e);
    if (cHitResult::Entries* e = nonEmptyAt(groups, 1)) onAttackResultsNoDamage(*e);
    if (cHitResult::Entries* e = nonEmptyAt(groups, 2)) onAttackResultsGuard(*e);
    if (cHitResult::Entries* e = nonEmptyAt(groups, 3)) onAttackResultsHyperGuard(*e);
}

void cHitWork::onAttackResultsDamage(cHitResult::Entries& entries) {
    for (cHitResult::Params& entry : entries) onAttackResultDamage(entry);
}

void cHitWork::onAttackResultDamage(cHitResult::Params& entry) {
    if ((entry.mBlock.mAttack.mBase.mAttackFlags & 0x8) || (entry.mBlock.getDefenseFlags() & 0x4)) return;
    playAttackDamageEffect(entry);
}

void cHitWork::onAttackResultsNoDamage(cHitResult::Entries& entries) {
    for (cHitResult::Params& entry : entries) onAttackResultNoDamage(entry);
}

void cHitWork::onAttackResultNoDamage(cHitResult::Params&) {}

void cHitWork::onAttackResultsGuard(cHitResult::Entries& entries) {
    for (cHitResult::Params& entry : entries) onAttackResultGuard(entry);
}

void cHitWork::onAttackResultGuard(cHitResult::Params& entry) {
    if ((entry.mBlock.mAttack.mBase.mAttackFlags & 0x10) || (entry.mBlock.getDefenseFlags() & 0x8)) return;
    playAttackGuardEffect(entry);
}

void cHitWork::onAttackResultsHyperGuard(cHitResult::Entries& entries) {
    for (cHitResult::Params& entry : entries) onAttackResultHyperGuard(entry);
}

void cHitWork::onAttackResultHyperGuard(cHitResult::Params& entry) {
    if ((entry.mBlock.mAttack.mBase.mAttackFlags & 0x10) || (entry.mBlock.getDefenseFlags() & 0x8)) return;
    playAttackHyperGuardEffect(entry);
}

void cHitWork::onDefenseResults(cHitResult::Groups& groups) {
    if (cHitResult::Entries* e = nonEmptyAt(groups, 0)) onDefenseResultsDamage(*e);
    if (cHitResult::Entries* e = nonEmptyAt(groups, 1)) onDefenseResultsNoDamage(*e);
    if (cHitResult::Entries* e = nonEmptyAt(groups, 2)) onDefenseResultsGuard(*e);
    if (cHitResult::Entries* e = nonEmptyAt(groups, 3)) onDefenseResultsHyperGuard(*e);
}

void cHitWork::onDefenseResultsDamage(cHitResult::Entries& entries) {
    setDamageColor();
    for (cHitResult::Params& entry : entries) onDefenseResultDamage(entry);
}

void cHitWork::onDefenseResultDamage(cHitResult::Params&) {}

void cHitWork::onDefenseResultsNoDamage(cHitResult::Entries& entries) {
    for (cHitResult::Params& entry : entries) onDefenseResultNoDamage(entry);
}

void cHitWork::onDefenseResultNoDamage(cHitResult::Params&) {}

void cHitWork::onDefenseResultsGuard(cHitResult::Entries& entries) {
    for (cHitResult::Params& entry : entries) onDefenseResultGuard(entry);
}

void cHitWork::onDefenseResultGuard(cHitResult::Params&) {}

void cHitWork::onDefenseResultsHyperGuard(cHitResult::Entries& entries) {
    for (cHitResult::Params& entry : entries) onDefenseResultHyperGuard(entry);
}

void cHitWork::onDefenseResultHyperGuard(cHitResult::Params&) {}

void cHitWork::onMapJudge(cHitJudgeBlock&) {}
void cHitWork::onMapJudgeSecond(cHitJudgeBlock&) {}
void cHitWork::onJudgePass4(cHitJudgeBlock&) {}
void cHitWork::onJudgePass4End(cHitJudgeBlock&) {}
void cHitWork::onJudgePass5(cHitJudgeBlock&) {}
void cHitWork::onJudgePass5End(cHitJudgeBlock&) {}

bool cHitWork::getMapBreakRect(cHitJudgeBlock& block, HitBox& out) {
    return getJudgeRectFirst(block, out);
}

// --- effect, blow, target, hold and display hooks ---

bool cHitWork::getBlowParams(const cHitResult::Params&, cWorkHitReaction::BlowParams&) {
    return false;
}

bool cHitWork::getBlowParams2(const cHitResult::Params&, cWorkHitReaction::BlowParams&) {
    return false;
}

void cHitWork::playAttackDamageEffect(cHitResult::Params& entry) {
    if (entry.mBlock.mAttack.mBase.mAttackFlags & 0x1000) createSlashEffect(entry);
}

void cHitWork::playAttackGuardEffect(cHitResult::Params& entry) {
    if (entry.mBlock.mAttack.mBase.mAttackFlags & 0x1000) createSlashEffect(entry);
    createGuardEffect(entry);
}

void cHitWork::playAttackHyperGuardEffect(cHitResult::Params& entry) {
    createGuardEffect(entry);
    createHyperGuardEffect(entry);
}

void (*cHitWork::sCreateHitEffect)(uint8_t, uint8_t, const math::Vector3&, float) = nullptr;

namespace {

// Hit effects are made by the effect works' library, on task root 8 at scale 1.
void createHitSpark(uint8_t kind, uint8_t flipH, const math::Vector3& pos, float rotZ) {
    if (cHitWork::sCreateHitEffect) cHitWork::sCreateHitEffect(kind, flipH, pos, rotZ);
}

} // namespace

void cHitWork::createGuardEffect(cHitResult::Params& entry) {
    const math::Vector3 p = cHitJudgeBlock::calcContactPoint(entry.mBlock);
    uint8_t flip = 0;
    float angle = 0.0f;
    if (entry.getHitAngle(angle) && std::cos(angle) != 0.0f) {
        flip = std::cos(angle) > 0.0f ? 1 : 0;
    } else if (const cHitWork* defender = getOwnerHitWork(entry.mBlock.mDefense)) {
        flip = defender->mFlips[0];
    }
    const float x = p.x + randRangeFloat(-2.0f, 2.0f);
    const float y = p.y + randRangeFloat(-10.0f, 10.0f);
    createHitSpark(2, flip, {x, y, p.z}, 0.0f);
}

void cHitWork::createSlashEffect(cHitResult::Params& entry) {
    const math::Vector3 p = cHitJudgeBlock::calcContactPoint(entry.mBlock);
    float angle = 0.0f;
    if (!entry.getHitAngle(angle)) angle = randRangeFloat(0.0f, 6.2831855f);
    const float x = p.x + randRangeFloat(-12.0f, 12.0f);
    const float y = p.y + randRangeFloat(-12.0f, 12.0f);
    const float rotZ = angle + 1.5707964f + randRangeFloat(-0.7853982f, 0.7853982f);
    createHitSpark(5, 0, {x, y, p.z}, rotZ);
}

void cHitWork::createHyperGuardEffect(cHitResult::Params& entry) {
    const math::Vector3 p = cHitJudgeBlock::calcContactPoint(entry.mBlock);
    // Without an angle the side comes from the attacker's facing.
    uint8_t direction = 0;
    int8_t side = -1;
    if (entry.tryGetBlowDirection(direction))
        side = direction == 1 ? 1 : -1;
    else if (const cHitWork* attacker = getOwnerHitWork(entry.mBlock.mAttack))
        side = attacker->mFlips[0] ? -1 : 1;
    const uint8_t flip = side > 0 ? 1 : 0;
    const float f = flip ? -1.0f : 1.0f;
    const float x = p.x + f * randRangeFloat(0.0f, 4.0f);
    const float y = p.y + randRangeFloat(-4.0f, 16.0f);
    createHitSpark(1, flip, {x, y, p.z}, 0.0f);
}

int32_t cHitWork::getDefaultReactionKind() {
    return -1;
}

bool cHitWork::isHitAlive() {
    return mHitParams && mHitParams->mDefenseEnabled && (!getVital() || !isLastGaugeEmpty());
}

void cHitWork::getTargetPos(math::Vector3& out) {
    out = getCenterPos();
}

bool cHitWork::isOwnedBy(cHitWork*) {
    return false;
}

bool cHitWork::isTargetable() {
    return false;
}

bool cHitWork::canBeHeld(uint32_t) {
    return false;
}

cWorkHitHoldParams::SPtr cHitWork::createHoldParams(int32_t, cHitWork*) {
    return nullptr;
}

bool cHitWork::canHold(int32_t holdKind, cHitWork* target) {
    if (!mHold || !target || holdKind < 0 || holdKind >= 32) return false;
    if (target->mHold && target->mHold->isHeld()) return false;
    return target->canBeHeld(1u << holdKind);
}

QorTSharedPointer<cSetLayerControlData> cHitWork::createSetLayerControlData() {
    return new cSetLayerControlData();
}

void cHitWork::storeSetLayerControlData(cSetLayerControlData& record) {
    record.mVital = getVitalTotal();
}

bool cHitWork::isVitalEmpty() {
    return mHitParams && getVitalTotal() <= 0.0f;
}

bool cHitWork::isDisp() {
    return mVisible != 0;
}

void cHitWork::getSparePos(math::Vector3& out) {
    out = getCenterPos();
}

bool cHitWork::isDispSpare() {
    return isDisp();
}

void cHitWork::getSpareTargetPos(math::Vector3& out) {
    getTargetPos(out);
}

void cHitWork::adjCallBackAfterAdjust(AdjCallBackAfterAdjustInfo& info) {
    if (!mHitParams || mContactDamageKind == 255) return;
    applyCollisionDamage(mContactDamageKind, findDamagingContact(info));
}

uint8_t cHitWork::findDamagingContact(const AdjCallBackAfterAdjustInfo& info) {
    if (!info.contacts) return 255;
    // The +x edge, the -x edge, the floor, the ceiling: their contact records.
    for (const uint8_t index : {3, 2, 0, 1}) {
        const OzrcAdjBase::Contact& contact = info.contacts->contacts[index];
        if (index < 2 ? contact.isAllFloorFlag() : contact.isAllWallFlag()) return index;
    }
    return 255;
}

namespace {

// On task root 11 of the scene; false, placing nothing, without that root.
bool placeOnCollisionLayer(cHitWork* work) {
    const QorSSceneContext* engine = QorSSceneContext::getInstance();
    const QorSSceneContext::QorContext* context = engine ? engine->getContext() : nullptr;
    if (!context || !context->getTaskRoot(11)) return false;
    QorWorkBase::setLayer(work, 11);
    return true;
}

} // namespace

void cHitWork::applyCollisionDamage(uint8_t kind, uint8_t contactIndex) {
    if (!mHitParams || kind >= 2 || contactIndex == 255) return;
    QorTSharedPointer<cHitWorkExCollDamage> work(new cHitWorkExCollDamage(kind, 0, 0, 0));
    if (!placeOnCollisionLayer(work.get())) return;
    work->setup(this, kind, contactIndex);
}

void cHitWork::applyBlowWallDamage(const Hit::AttackParams& record, uint8_t contactIndex) {
    if (!mHitParams) return;
    QorTSharedPointer<cHitWorkExPlBlowWallDamage> work(new cHitWorkExPlBlowWallDamage());
    if (!placeOnCollisionLayer(work.get())) return;
    work->setup(this, record, contactIndex);
}

namespace {

// Edges of a rectangle: 0 top, 1 bottom, 2 right, 3 left.
float edgeOf(const HitBox& box, uint8_t side) {
    switch (side) {
    case 0:
        return box.centerY + box.height * 0.5f;
    case 1:
        return box.centerY - box.height * 0.5f;
    case 2:
        return box.centerX + box.width * 0.5f;
    default:
        return box.centerX - box.width * 0.5f;
    }
}

} // namespace

bool cHitWork::isEnteringThroughSide(cHitJudgeBlock& block, uint8_t side, float margin, float depth) {
    if (side > 3) return false;
    cHitWork* first = getOwnerHitWork(block.mAttack);
    cHitWork* second = getOwnerHitWork(block.mDefense);
    if (!first || !second) return false;
    HitBox a, aPrev, b, bPrev;
    if (!first->getJudgeRectFirst(block, a) || !first->getJudgeRectFirstPrev(block, aPrev) ||
        !second->getJudgeRectSecond(block, b) || !second->getJudgeRectSecondPrev(block, bPrev))
        return false;
    const uint8_t opposite = side ^ 1;
    const float sign = (side & 1) ? -1.0f : 1.0f;
    const bool vertical = side < 2;
    // How far the first party's facing edge moved against the side.
    const float rel =
        (edgeOf(a, opposite) - edgeOf(aPrev, opposite)) - (edgeOf(b, side) - edgeOf(bPrev, side));
    const math::Vector3 pos = first->getPos();
    const float dx = pos.x - first->mHitBasePos.x;
    const float dy = pos.y - first->mHitBasePos.y;
    const float dz = pos.z - first->mHitBasePos.z;
    float mx = vertical ? dx : rel;
    float my = vertical ? rel : dy;
    float mz = dz;
    if (mx == 0.0f && my == 0.0f) return false;
    // Already deeper than allowed before this move.
    if ((edgeOf(aPrev, opposite) - edgeOf(bPrev, side)) * sign < -depth) return false;
    const float length = std::sqrt(mx * mx + my * my + mz * mz);
    mx /= length;
    my /= length;
    mz /= length;
    if (std::fabs(mx) < 0.001f) return vertical ? my * sign < 0.0f : false;
    if (std::fabs(my) < 0.001f) return vertical ? false : mx * sign < 0.0f;
    const float along = vertical ? my : mx;
    const float across = vertical ? mx : my;
    if (sign * along >= 0.0f) return false;
    const uint8_t neighbour = vertical ? (mx >= 0.0f ? 3 : 2) : (my >= 0.0f ? 1 : 0);
    return std::fabs((edgeOf(a, opposite) - edgeOf(b, side)) * along) <=
           std::fabs((edgeOf(a, neighbour ^ 1) - edgeOf(b, neighbour)) * across) + margin;
}

// --- rectangles and switches ---

void cHitWork::setAttackRects(const HitRect* rects, uint32_t count) {
    if (mHitParams) mHitParams->setAttackRects(rects, count);
}

void cHitWork::setDefenseRects(const HitRect* rects, uint32_t count) {
    if (mHitParams) mHitParams->setDefenseRects(rects, count);
}

void cHitWork::clearAttackRects() {
    if (mHitParams) mHitParams->clearAttackRects();
}

void cHitWork::clearDefenseRects() {
    if (mHitParams) mHitParams->clearDefenseRects();
}

void cHitWork::setHitEnable(bool on) {
    setAttackEnable(on);
    setDefenseEnable(on);
}

void cHitWork::setAttackEnable(bool on) {
    if (mHitParams) mHitParams->mAttackEnabled = on;
}

void cHitWork::setDefenseEnable(bool on) {
    if (mHitParams) mHitParams->mDefenseEnabled = on;
}

bool cHitWork::isDefenseEnable() const {
    return mHitParams && mHitParams->mDefenseEnabled;
}

void cHitWork::setAttackGroup(int32_t group) {
    if (mHitParams) mHitParams->mAttackGroup = group;
}

void cHitWork::setDefenseGroup(int32_t group) {
    if (mHitParams) mHitParams->mDefenseGroup = group;
}

void cHitWork::setExtraDefenseFlags2(uint32_t mask, bool on) {
    if (!mHitParams) return;
    uint32_t& flags = mHitParams->mHitState.mExtraDefenseFlags2;
    flags = on ? (flags | mask) : (flags & ~mask);
}

void cHitWork::setExtraAttackFlags2(uint32_t mask, bool on) {
    if (!mHitParams) return;
    uint32_t& flags = mHitParams->mHitState.mExtraAttackFlags2;
    flags = on ? (flags | mask) : (flags & ~mask);
}

bool cHitWork::testExtraDefenseFlags2(uint32_t mask) const {
    return mHitParams && (mHitParams->mHitState.mExtraDefenseFlags2 & mask);
}

void cHitWork::setAttackRate(float rate) {
    if (mHitParams) mHitParams->mHitState.mAttackRate = rate;
}

float cHitWork::attackRate() const {
    return mHitParams ? mHitParams->mHitState.mAttackRate : 1.0f;
}

float cHitWork::defenseRate() const {
    return mHitParams ? mHitParams->mHitState.mDefenseRate : 1.0f;
}

// --- results ---

bool cHitWork::testAttackResult(uint32_t bit) const {
    return mHitParams && (mHitParams->mHitState.mAttackResult.mCommon.mFlags & bit);
}

bool cHitWork::testDefenseResult(uint32_t bit) const {
    return mHitParams && (mHitParams->mHitState.mDefenseResult.mCommon.mFlags & bit);
}

bool cHitWork::wasDamagedByAttackKinds(const Hit::AttackKindFlags& kinds) const {
    if (!mHitParams) return false;
    using Id = cHitState::DefenseResult::AttackKind::eId;
    return meets(mHitParams->mHitState.mDefenseResult.mAttackKinds.mTable[Id::eDamaged], kinds);
}

bool cHitWork::hasGuardedAttackKinds(const Hit::AttackKindFlags& kinds) const {
    if (!mHitParams) return false;
    using Id = cHitState::DefenseResult::AttackKind::eId;
    return meets(mHitParams->mHitState.mDefenseResult.mAttackKinds.mTable[Id::eGuarded], kinds);
}

bool cHitWork::wasGuardedByDefenseKinds(uint32_t mask) const {
    if (!mHitParams) return false;
    using Id = cHitState::AttackResult::DefenseKind::eId;
    return (mHitParams->mHitState.mAttackResult.mDefenseKinds.mTable[Id::eGuarded].getWord(0) & mask) != 0;
}

// --- vital ---

float cHitWork::getVitalTotal() const {
    const cHitStateVital* vital = getVital();
    return vital ? vital->getValueTotal() : 0.0f;
}

float cHitWork::getVitalMaxTotal() const {
    const cHitStateVital* vital = getVital();
    return vital ? vital->getMaxTotal() : 0.0f;
}

float cHitWork::getVitalRatio() const {
    return calcEnergyRatio(getVital());
}

float cHitWork::getGaugeRatio(uint32_t index) const {
    const cHitStateVital* vital = getVital();
    return vital && index <= 2 ? vital->getGaugeRatio(static_cast<int32_t>(index)) : 0.0f;
}

bool cHitWork::isLastGaugeEmpty() const {
    const cHitStateVital* vital = getVital();
    return vital && vital->isLastGaugeEmpty();
}

bool cHitWork::hasLastGaugeJustEmptied() const {
    const cHitStateVital* vital = getVital();
    return vital && vital->isLastGaugeJustEmptied();
}

void cHitWork::recoverVital(float amount) {
    if (cHitStateVital* vital = getVital()) vital->addToCurrent(amount);
}

void cHitWork::recoverVitalRatio(float ratio) {
    if (cHitStateVital* vital = getVital()) vital->addRatioToCurrent(ratio);
}

void cHitWork::recoverVitalFull() {
    if (cHitStateVital* vital = getVital()) vital->fillCurrent();
}

void cHitWork::setVital(float value, float maximum) {
    if (cHitStateVital* vital = getVital()) vital->setCurrent(value, maximum);
}

bool cHitWork::hasGaugeChanged() const {
    const cHitStateVital* vital = getVital();
    return vital && vital->mGaugeCount >= 3 && vital->isGaugeChanged();
}

uint8_t cHitWork::getCurrentGaugeIndex() const {
    const cHitStateVital* vital = getVital();
    return vital && vital->mGaugeCount >= 3 ? static_cast<uint8_t>(vital->mCurrentGauge) : 255;
}

void cHitWork::clearHitHistory() {
    if (mHitParams) mHitParams->clearHitHistory();
}

void cHitWork::addDirectAttack(int32_t value, cHitWork* target) {
    if (!mHitParams || !target || !target->mHitParams) return;
    target->mHitParams->addDirectAttack(mHitParams.get(), value);
}

// --- parts ---

int32_t cHitWork::getReactionKind() {
    return mReaction ? mReaction->getKind() : getDefaultReactionKind();
}

int8_t cHitWork::getReactionSide() const {
    return mReaction ? mReaction->getDirection() : 0;
}

bool cHitWork::getReactionBlowParams(cWorkHitReaction::BlowParams& out) const {
    const cWorkHitReaction::BlowParams* blow = mReaction ? mReaction->getBlow() : nullptr;
    if (!blow) {
        out.mKind = 255;
        return false;
    }
    out = *blow;
    return true;
}

void cHitWork::setScoreKind(uint8_t kind) {
    if (mHitScore) mHitScore->mScoreKind = kind;
}

bool cHitWork::hasLockOn() const {
    return mLockOn && mLockOn->hasLockOn();
}

bool cHitWork::addLockOn(uint32_t kind, cWorkHitLockOnParams* record) {
    return mLockOn && mLockOn->addLockOn(kind, record);
}

void cHitWork::clearLockOn() {
    if (mLockOn) mLockOn->clear();
}

bool cHitWork::isHeld() const {
    return mHold && mHold->isHeld();
}

bool cHitWork::hasHolds() const {
    return mHold && mHold->isHolding();
}

bool cHitWork::isHolding(const cHitWork* target) const {
    return target && target->mHold && target->mHold->isHeldBy(this);
}

cWorkHitHoldParams::SPtr cHitWork::getFirstHeldByParams() const {
    return mHold ? mHold->getFirstHeldByParams() : nullptr;
}

void cHitWork::releaseHolds() {
    if (mHold) mHold->releaseHolds();
}

void cHitWork::clearHeldBy() {
    if (mHold) mHold->clearHeldBy();
}

bool cHitWork::addHold(int32_t holdKind, cHitWork* target, cWorkHitHoldParams* params) {
    return target && cWorkHitHold::addHold(holdKind, mHold.get(), target->mHold.get(), params);
}

bool cHitWork::isHoldable() const {
    return mHold && isDefenseEnable() && !isLastGaugeEmpty();
}

QorObjSeq* cHitWork::createObjSeq(uint32_t resourceHash, bool link, QorObjParams* parent) {
    QorObjSeq* seq = cWork::createObjSeq(resourceHash, parent, 0);
    if (link) linkHitRects(seq);
    return seq;
}

cWork::cTweenedObjSeq* cHitWork::createTweenedObjSeq(uint32_t resourceHash, bool link, QorObjParams* parent) {
    cTweenedObjSeq* seq = cWork::createTweenedObjSeq(resourceHash, parent);
    if (link) linkHitRects(seq);
    return seq;
}

void cHitWork::linkHitRects(QorObjSeq* seq) {
    if (seq && mHitParams) seq->setHitRectSink(mHitParams->getSeqRectSink());
}

WORK_DEFINE_OVK_TYPES(cHitWork, cAdjWork)
