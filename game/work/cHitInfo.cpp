#include "game/work/cHitInfo.h"

#include "game/hit/OzrcHitJudgeListCtrl.h"
#include "game/work/cAdjWork.h"
#include "game/work/cHitJudgeBlock.h"
#include "game/work/cHitParams.h"
#include "game/work/cHitWork.h"

#include <cfloat>
#include <cmath>
#include <initializer_list>
#include <map>

namespace {

using BlockList = OzrcHitJudgeListCtrl::BlockList;
using CodeMap = OzrcHitJudgeListCtrl::CodeMap;

constexpr int32_t kJudgeNone = -1;
constexpr int32_t kJudgeScreen = 0;
constexpr int32_t kJudgeSearch = 1;
constexpr int32_t kJudgeBody = 2;
constexpr int32_t kJudgeBarrier = 3;

constexpr uint32_t kDamageKinds[] = {kJudgeBody, kJudgeBarrier};
constexpr uint32_t kBody[] = {kJudgeBody};
constexpr uint32_t kScreen[] = {kJudgeScreen};
constexpr uint32_t kSearch[] = {kJudgeSearch};
constexpr uint32_t kSearchTargets[] = {kJudgeSearch, kJudgeBody, kJudgeBarrier};
constexpr uint32_t kSearchSources[] = {kJudgeSearch, kJudgeBody};

cHitWork* ownerOf(OzrcHitParams* record) {
    return record ? dynamic_cast<cHitWork*>(record->mOwner.get()) : nullptr;
}

// The leaf under two kinds, or null; looking does not create it.
BlockList* findLeaf(CodeMap& codes, uint32_t outer, uint32_t inner) {
    const auto o = codes.find(outer);
    if (o == codes.end()) return nullptr;
    const auto i = o->second.find(inner);
    return i == o->second.end() ? nullptr : &i->second;
}

// Runs the predicate on the leaves of the kinds given, dropping the blocks it rejects.
template <class Keep>
void filterLeaves(CodeMap& codes, std::initializer_list<uint32_t> outers,
                  std::initializer_list<uint32_t> inners, Keep&& keep) {
    for (const uint32_t outer : outers)
        for (const uint32_t inner : inners)
            if (BlockList* leaf = findLeaf(codes, outer, inner))
                std::erase_if(*leaf, [&](const OzrcHitJudgeBlock::SPtr& block) { return !keep(*block); });
}

// How far an attacker's barriers reach on x.
class ShieldAdjParams {
public:
    virtual ~ShieldAdjParams() = default;

    void reset() {
        mMinLeft = FLT_MAX;
        mMaxRight = 0.0f;
        mFound = 0.0f;
    }
    void addBarrier(const HitBox& box) {
        mMinLeft = std::min(mMinLeft, box.centerX - box.width * 0.5f);
        mMaxRight = std::max(mMaxRight, box.centerX + box.width * 0.5f);
        mFound = 1.0f;
    }
    bool found() const { return mFound == 1.0f; }
    bool clipBody(cHitJudgeBlock& block) const { return clip(block, false); }
    bool clipBarrier(cHitJudgeBlock& block) const { return clip(block, true); }

private:
    bool clip(cHitJudgeBlock& block, bool barrier) const {
        cHitAttackJudgeParams& attack = block.mAttack;
        if (!(attack.mJudgeFlags & cHitAttackJudgeParams::kHitAngleValid)) return barrier;
        const bool forward = std::cos(attack.mHitAngle) > 0.0f;
        HitBox& box = attack.mWorldRect;
        const float left = box.centerX - box.width * 0.5f, right = box.centerX + box.width * 0.5f;
        const float newLeft = forward ? left : std::max(mMaxRight, left);
        const float newRight = forward ? std::min(mMinLeft, right) : right;
        if (newRight <= newLeft) {
            if (!barrier) return false;
            box.width = 0.0f;
        } else {
            box.centerX = box.centerX - (left - newLeft) * 0.5f - (right - newRight) * 0.5f;
            box.width = newRight - newLeft;
        }
        return overlaps(box, block.mDefense.mWorldRect);
    }

    static bool overlaps(const HitBox& a, const HitBox& b) {
        const auto axis = [](float ca, float sa, float cb, float sb) {
            return !(ca - sa * 0.5f > cb + sb * 0.5f) && !(cb - sb * 0.5f > ca + sa * 0.5f);
        };
        return axis(a.centerX, a.width, b.centerX, b.width) && axis(a.centerY, a.height, b.centerY, b.height);
    }

    float mMinLeft = FLT_MAX;
    float mMaxRight = 0.0f;
    float mFound = 0.0f;
};

constexpr int32_t kGroupPriority[4] = {64, 16, 32, 48};

int32_t priorityOf(int32_t group) {
    return group >= 0 && group < 4 ? kGroupPriority[group] : -1;
}

int32_t resultGroupOf(cHitJudgeBlock& block) {
    const int32_t group = cHitJudgeBlock::decideResultGroup(block);
    return group == 0 && cHitJudgeBlock::isHyperGuard(block) ? 3 : group;
}

// One result per attack rectangle, in the order of the attacker's list.
class RectTable {
public:
    explicit RectTable(const cHitParams* attacker) : mAttacker(attacker) {}

    void offer(cHitJudgeBlock& block, int32_t group) {
        const uint64_t key = keyOf(block.mAttack.mRect);
        const auto it = mEntries.find(key);
        if (it != mEntries.end() && priorityOf(it->second.group) >= priorityOf(group)) return;
        mEntries[key] = {&block, group};
    }
    bool empty() const { return mEntries.empty(); }

    struct Entry {
        cHitJudgeBlock* block;
        int32_t group;
    };
    const std::map<uint64_t, Entry>& entries() const { return mEntries; }

private:
    // Rectangles of the attacker's own list by their place in it; others
    // after them as met.
    uint64_t keyOf(const HitRect* rect) {
        if (mAttacker && rect) {
            const std::vector<HitRect>& rects = mAttacker->mRectSet.mAttack.getRects();
            for (size_t i = 0; i < rects.size(); ++i)
                if (&rects[i] == rect) return i;
        }
        for (const auto& [key, seen] : mOthers)
            if (seen == rect) return key;
        const uint64_t key = (uint64_t(1) << 32) + mOthers.size();
        mOthers.emplace_back(key, rect);
        return key;
    }

    const cHitParams* mAttacker;
    std::map<uint64_t, Entry> mEntries;
    std::vector<std::pair<uint64_t, const HitRect*>> mOthers;
};

void recordHit(cHitJudgeBlock& block, OzrcHitParams* attacker, OzrcHitParams* defender) {
    if (block.mAttack.mBase.mHitOnce == 1 && attacker) attacker->setHitHistory(defender, true);
}

} // namespace

cHitInfo::~cHitInfo() = default;

const OzrcHitInfo::JudgePair* cHitInfo::getJudgePairs() const {
    static constexpr JudgePair kPairs[] = {{0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}, {2, 2}};
    return kPairs;
}

const OzrcHitInfo::CodeField* cHitInfo::getCodeFields() const {
    static constexpr CodeField kFields[] = {{0xFFFFu, 0}, {0xFFFFu, 0}};
    return kFields;
}

OzrcHitParams::SPtr cHitInfo::createHitParams() {
    return new cHitParams(nullptr, nullptr, 0, 0, 0);
}

OzrcHitJudgeBlock::SPtr cHitInfo::createHitJudgeBlock(const CreateHitJudgeBlockParams& request) {
    const CreateHitJudgeBlockParams::Base& a = request.getFirst();
    const CreateHitJudgeBlockParams::Base& d = request.getSecond();
    cHitWork* attacker = ownerOf(a.getHitParams());
    cHitWork* defender = ownerOf(d.getHitParams());
    auto* attackRecord = dynamic_cast<cHitParams*>(a.getHitParams());
    auto* defenseRecord = dynamic_cast<cHitParams*>(d.getHitParams());
    const int32_t select = defenseRecord ? defenseRecord->mTableSelect : 1;

    int32_t attackKind = kJudgeBody;
    Hit::AttackBaseParams attackBase;
    cHitPow pow;
    int32_t attackIndex = 0;
    if (attackRecord) {
        if (a.getRect()->tag == Hit::kScreenTag) {
            attackKind = kJudgeScreen;
        } else {
            attackIndex = static_cast<int32_t>(getCodeField(a.getRect()->tag, 0));
            const Hit::AttackParams* table = attackRecord->mAttackTables[select == 0 ? 1 : 0];
            if (table && attackIndex < attackRecord->mAttackCount) {
                const Hit::AttackParams& row = table[attackIndex];
                attackKind = row.mJudgeKind;
                attackBase = row.mBase;
                pow = row.mPow;
            }
        }
    }
    float attackRate = 1.0f;
    if (attacker) {
        uint32_t flags = 0, flags2 = 0;
        attackBase.mAttackFlags |= attacker->getAttackFlags(flags);
        attackBase.mAttackFlags2 |= attacker->getAttackFlags2(flags2);
        attacker->getAttackRate(attackRate);
    }

    int32_t defenseKind = kJudgeBody;
    Hit::DefenseBaseParams defenseBase(Hit::DefenseKind::eDefault, 0, 0);
    int32_t defenseIndex = 0;
    uint8_t damageCountMode = 0;
    if (defenseRecord) {
        if (d.getRect()->tag == Hit::kScreenTag) {
            defenseKind = kJudgeScreen;
        } else {
            defenseIndex = static_cast<int32_t>(getCodeField(d.getRect()->tag, 1));
            const Hit::DefenseParams* table =
                select == 0 || select == 1 ? defenseRecord->mDefenseTables[select] : nullptr;
            if (table && defenseIndex < defenseRecord->mDefenseCount) {
                const Hit::DefenseParams& row = table[defenseIndex];
                defenseKind = row.mJudgeKind;
                defenseBase = row.mBase;
            }
        }
        damageCountMode = defenseRecord->mHitState.mDamageCountMode;
    }
    float defenseRate = 1.0f;
    if (defender) {
        uint32_t flags = 0, flags2 = 0;
        defenseBase.mDefenseFlags |= defender->getDefenseFlags(flags);
        defenseBase.mDefenseFlags2 |= defender->getDefenseFlags2(flags2);
        defender->getDefenseRate(defenseRate);
    }

    if (attackKind == kJudgeNone || defenseKind == kJudgeNone) return nullptr;
    if (attackKind == kJudgeScreen && !(defenseBase.mDefenseFlags & 0x2000)) return nullptr;
    if (defenseKind == kJudgeScreen && !(attackBase.mAttackFlags & 0x8000)) return nullptr;

    cHitJudgeBlock* block =
        new cHitJudgeBlock(cHitAttackJudgeParams(attackRecord, a.getRect(), *a.getBox(), attackIndex,
                                                 attackKind, attackBase, attackRate, pow),
                           cHitDefenseJudgeParams(defenseRecord, d.getRect(), *d.getBox(), defenseIndex,
                                                  defenseKind, defenseBase, defenseRate, damageCountMode));
    // Bare records (not the game's) are linked all the same.
    block->mAttack.mHitParams = a.getHitParams();
    block->mDefense.mHitParams = d.getHitParams();
    return block;
}

void cHitInfo::judgeList(OzrcHitJudgeListCtrl& control) {
    control.setOrientation(0);
    control.filter(&checkJudgeListCallbackDamage, kDamageKinds, kDamageKinds);
    control.filter(&checkJudgeListCallbackMapAttack, kBody, kScreen);
    control.filter(&checkJudgeListCallbackMapDefense, kScreen, kDamageKinds);
    control.filter(&checkJudgeListCallbackSearchAttack, kSearch, kSearchTargets);
    control.filter(&checkJudgeListCallbackSearchDefense, kSearchSources, kSearch);
    checkJudgeListCallbackAttackSideShield(control.getCurrentList());
    control.setOrientation(1);
    checkJudgeListCallbackMutualHit(control.getCurrentList());
    control.resolvePairs([this](CodeMap& codes) {
        // Every leaf of one entry holds blocks of the same two records.
        for (auto& [defenseKind, inner] : codes)
            for (auto& [attackKind, blocks] : inner)
                if (!blocks.empty()) {
                    const OzrcHitJudgeBlock& any = *blocks.front();
                    return resolvePairBlocks(codes, const_cast<OzrcHitParams*>(any.getFirst().getHitParams()),
                                             const_cast<OzrcHitParams*>(any.getSecond().getHitParams()));
                }
        return true;
    });
}

bool cHitInfo::checkJudgeListCallbackDamage(OzrcHitJudgeBlock& judged) {
    auto* block = dynamic_cast<cHitJudgeBlock*>(&judged);
    if (!block) return false;
    cHitWork* attacker = getOwnerHitWork(block->mAttack);
    cHitWork* defender = getOwnerHitWork(block->mDefense);
    if (!attacker || !defender) return false;
    if (block->mAttack.mBase.mHitOnce == 1) {
        const OzrcHitParams* record = block->mAttack.getHitParams();
        if (record && record->isInHitHistory(block->mDefense.getHitParams())) return false;
    }
    if (!attacker->judgeAttack(*block) || !defender->judgeDefense(*block)) return false;
    float angle = 0.0f;
    if (attacker->calcHitAngle(*block, angle)) block->mAttack.setHitAngle(angle);
    return true;
}

bool cHitInfo::checkJudgeListCallbackMapAttack(OzrcHitJudgeBlock& judged) {
    auto* block = dynamic_cast<cHitJudgeBlock*>(&judged);
    cHitWork* attacker = block ? getOwnerHitWork(block->mAttack) : nullptr;
    if (!attacker) return false;
    HitBox rect;
    if ((block->mAttack.mBase.mAttackFlags & 0x20) && attacker->getMapBreakRect(*block, rect))
        breakMapCellsInRect({rect.centerX, rect.centerY, rect.width, rect.height}, 1);
    attacker->onMapJudge(*block);
    return false;
}

bool cHitInfo::checkJudgeListCallbackMapDefense(OzrcHitJudgeBlock& judged) {
    auto* block = dynamic_cast<cHitJudgeBlock*>(&judged);
    if (cHitWork* defender = block ? getOwnerHitWork(block->mDefense) : nullptr)
        defender->onMapJudgeSecond(*block);
    return false;
}

bool cHitInfo::checkJudgeListCallbackSearchAttack(OzrcHitJudgeBlock& judged) {
    auto* block = dynamic_cast<cHitJudgeBlock*>(&judged);
    if (cHitWork* attacker = block ? getOwnerHitWork(block->mAttack) : nullptr) {
        attacker->onJudgePass4(*block);
        attacker->onJudgePass4End(*block);
    }
    return false;
}

bool cHitInfo::checkJudgeListCallbackSearchDefense(OzrcHitJudgeBlock& judged) {
    auto* block = dynamic_cast<cHitJudgeBlock*>(&judged);
    if (cHitWork* defender = block ? getOwnerHitWork(block->mDefense) : nullptr) {
        defender->onJudgePass5(*block);
        defender->onJudgePass5End(*block);
    }
    return false;
}

bool cHitInfo::checkJudgeListCallbackAttackSideShield(OzrcHitJudgeListCtrl::JudgeList& list) {
    ShieldAdjParams shield;
    for (auto& [attackRecord, defenders] : list) {
        shield.reset();
        for (auto& [defenseRecord, codes] : defenders)
            filterLeaves(codes, {kJudgeBody, kJudgeSearch}, {kJudgeBarrier}, [&](OzrcHitJudgeBlock& judged) {
                auto* block = dynamic_cast<cHitJudgeBlock*>(&judged);
                cHitWork* attacker = block ? getOwnerHitWork(block->mAttack) : nullptr;
                cHitWork* defender = block ? getOwnerHitWork(block->mDefense) : nullptr;
                if (!attacker || !defender || cHitJudgeBlock::passesBarrier(*block) ||
                    !attacker->acceptNearestJudgeFirst(*block) || !defender->acceptNearestJudgeSecond(*block))
                    return false;
                shield.addBarrier(block->mDefense.mWorldRect);
                return true;
            });
        if (!shield.found()) continue;
        for (auto& [defenseRecord, codes] : defenders)
            filterLeaves(codes, {kJudgeBody, kJudgeSearch}, {kJudgeBody}, [&](OzrcHitJudgeBlock& judged) {
                auto* block = dynamic_cast<cHitJudgeBlock*>(&judged);
                return block && shield.clipBody(*block);
            });
        for (auto& [defenseRecord, codes] : defenders)
            filterLeaves(codes, {kJudgeBody, kJudgeSearch}, {kJudgeBarrier}, [&](OzrcHitJudgeBlock& judged) {
                auto* block = dynamic_cast<cHitJudgeBlock*>(&judged);
                return block && shield.clipBarrier(*block);
            });
    }
    return true;
}

bool cHitInfo::checkJudgeListCallbackMutualHit(OzrcHitJudgeListCtrl::JudgeList& list) {
    for (auto& [defenseRecord, attackers] : list) {
        for (auto& [attackRecord, codes] : attackers) {
            // The counter-attacks: the defender attacking this attacker.
            const auto reverse = list.find(attackRecord);
            if (reverse == list.end()) continue;
            const auto back = reverse->second.find(defenseRecord);
            if (back == reverse->second.end()) continue;
            CodeMap& counters = back->second;
            filterLeaves(codes, {kJudgeBody}, {kJudgeBody, kJudgeBarrier}, [&](OzrcHitJudgeBlock& judged) {
                auto* c = dynamic_cast<cHitJudgeBlock*>(&judged);
                cHitWork* own = c ? getOwnerHitWork(c->mAttack) : nullptr;
                if (!own) return true;
                for (const uint32_t attackKind : {kJudgeBody, kJudgeBarrier}) {
                    BlockList* leaf = findLeaf(counters, kJudgeBody, attackKind);
                    if (!leaf) continue;
                    for (const OzrcHitJudgeBlock::SPtr& counter : *leaf) {
                        auto* f = dynamic_cast<cHitJudgeBlock*>(counter.get());
                        if (f && !own->keepJudgeBlock(*c, *f)) return false;
                    }
                }
                return true;
            });
        }
    }
    return true;
}

bool cHitInfo::resolvePairBlocks(CodeMap& codes, OzrcHitParams* attacker, OzrcHitParams* defender) {
    const auto* attackParams = dynamic_cast<const cHitParams*>(attacker);
    const auto each = [&](uint32_t defenseKind, uint32_t attackKind, auto&& visit) {
        if (BlockList* leaf = findLeaf(codes, defenseKind, attackKind))
            for (const OzrcHitJudgeBlock::SPtr& judged : *leaf)
                if (auto* block = dynamic_cast<cHitJudgeBlock*>(judged.get())) visit(*block);
    };
    const auto first = [&](uint32_t defenseKind, uint32_t attackKind) -> cHitJudgeBlock* {
        BlockList* leaf = findLeaf(codes, defenseKind, attackKind);
        return leaf && !leaf->empty() ? dynamic_cast<cHitJudgeBlock*>(leaf->front().get()) : nullptr;
    };

    // Barrier attacks on bodies: one result per attack rectangle.
    RectTable barriers(attackParams);
    each(kJudgeBody, kJudgeBarrier, [&](cHitJudgeBlock& block) {
        if (getOwnerHitWork(block.mDefense)) barriers.offer(block, resultGroupOf(block));
    });
    for (const auto& [key, entry] : barriers.entries()) mResult.add(entry.group, *entry.block);
    if (barriers.empty())
        if (cHitJudgeBlock* guard = first(kJudgeBarrier, kJudgeBarrier)) mResult.add(2, *guard);

    // Body attacks on bodies: only the strongest.
    RectTable bodies(attackParams);
    each(kJudgeBody, kJudgeBody, [&](cHitJudgeBlock& block) {
        if (!getOwnerHitWork(block.mDefense)) return;
        bodies.offer(block, resultGroupOf(block));
        recordHit(block, attacker, defender);
    });
    const RectTable::Entry* best = nullptr;
    for (const auto& [key, entry] : bodies.entries())
        if (!best || priorityOf(entry.group) > priorityOf(best->group)) best = &entry;
    if (best) {
        mResult.add(best->group, *best->block);
    } else if (cHitJudgeBlock* guard = first(kJudgeBarrier, kJudgeBody)) {
        mResult.add(2, *guard);
        recordHit(*guard, attacker, defender);
    }
    return true;
}
