#include "game/work/cWorkHitScore.h"

#include "game/frame/sGameManager.h"
#include "game/work/cHitParams.h"
#include "game/work/cHitWork.h"

#include <algorithm>

namespace {

uint32_t defeatFlagsOf(int32_t attackKind, cHitWork* attacker, cHitWork* defeated) {
    if (attackKind >= 2 && attackKind <= 4) return 0x2;
    if (attackKind == 5) return 0x4;
    if (attackKind >= 6 && attackKind <= 19) {
        uint32_t flags = attacker->isOwnedBy(defeated) ? 0x8 : 0;
        if (attackKind <= 7) flags |= 0x10;
        return flags;
    }
    if (attackKind == 20) return 0x20;
    return 0x1;
}

// The attacking work of the entry when it fights on the side.
cHitWork* attackerOnSide(const cHitResult::Params& entry, uint8_t side) {
    cHitWork* attacker = getOwnerHitWork(entry.mBlock.mAttack);
    return attacker && attacker->mHitScore && attacker->mHitScore->mScoreSide == side ? attacker : nullptr;
}

const cHitResult::Entries* findGroup(const cHitResult::Sides& result, int32_t side, int32_t group) {
    const auto s = result.find(side);
    if (s == result.end()) return nullptr;
    const auto g = s->second.find(group);
    return g == s->second.end() ? nullptr : &g->second;
}

} // namespace

cWorkHitScore::~cWorkHitScore() = default;

void cWorkHitScore::updateVital(cHitParams* params) {
    const cHitStateVital* vital = params ? params->mHitState.mVital.get() : nullptr;
    mVitalTotal = vital ? vital->getValueTotal() : 0.0f;
}

void cWorkHitScore::onHitResult(cHitParams* params, cHitResult::Sides& result) {
    sGameManager* manager = sGameManager::getInstance();
    if (!manager) return;
    const Booking booking = book(params, result);
    cScoreControl& score = manager->mScoreControl;
    if (booking.damagePoints > 0.0f) score.kudosCtrl.addDamage(booking.rank, booking.damagePoints);
    if (booking.defeated) score.addDefeat(booking.defeat);
    if (booking.hitTaken) score.kudosCtrl.setHitTaken();
}

cWorkHitScore::Booking cWorkHitScore::book(cHitParams* params, const cHitResult::Sides& result) const {
    Booking booking;
    cHitWork* work = params ? params->getOwnerWork() : nullptr;
    if (!work || mScoreKind >= 5) return booking;
    const cHitStateVital* vital = params->mHitState.mVital.get();
    const bool defeated = vital && vital->isLastGaugeJustEmptied();

    if (mScoreKind >= 2) {
        const uint8_t rank = static_cast<uint8_t>(mScoreKind - 2);
        uint32_t flags = 0;
        bool hit = false;
        float sum = 0.0f;
        if (const cHitResult::Entries* damage = findGroup(result, 1, 0)) {
            for (const cHitResult::Params& entry : *damage) {
                cHitWork* attacker = attackerOnSide(entry, 1);
                if (!attacker) continue;
                const int32_t kind = entry.mBlock.mAttack.mBase.mAttackKind;
                flags |= defeatFlagsOf(kind, attacker, work);
                hit = true;
                if (kind < 6 || kind > 20) sum += entry.mAmount;
            }
        }
        if (hit) {
            // Overkill does not count.
            booking.rank = rank;
            booking.damagePoints = std::max(0.0f, std::min(mVitalTotal, sum));
            booking.defeated = defeated;
            booking.defeat = Score::DefeatInfo(Score::DefeatInfo::Pl(flags),
                                               Score::DefeatInfo::Em(rank, work->hasLockOn() ? 1 : 0));
        }
    }

    if (mScoreKind == 1) {
        for (const int32_t group : {0, 3}) {
            const cHitResult::Entries* entries = findGroup(result, 1, group);
            if (!entries) continue;
            for (const cHitResult::Params& entry : *entries)
                if (attackerOnSide(entry, 2)) {
                    booking.hitTaken = true;
                    return booking;
                }
        }
    }
    return booking;
}
