#include "game/frame/cKudosCtrl.h"
#include "game/frame/DefeatInfo.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kQuickStep = 30.0f;
constexpr float kComboWindow = 300.0f;
constexpr int32_t kMaxComboLevel = 5;
constexpr int32_t kMaxShownLevel = 6;
constexpr float kItemBonus = 500.0f;
constexpr float kBaseRate = 10.0f;

struct RateBand {
    float threshold;
    float base;
    float step;
    float ratePerStep;
    float cap;
};

constexpr RateBand kRateBands[] = {
    {0.0f, 10.0f, 1.0f, 0.0f, 10.0f},
    {100.0f, 20.0f, 8.0f, 0.1f, 29.9f},
    {1000.0f, 50.0f, 16.0f, 0.1f, 99.9f},
};

// Kudos of the aerial step at position p of the chain (single value).
float aerialValue(int32_t position) {
    return position < kMaxComboLevel ? 10.0f * position : 50.0f;
}

template <class T> void pushCapped(std::list<T>& queue, const T& record) {
    if (queue.size() < cKudosCtrl::Info::kMaxRecords) queue.push_back(record);
}

template <class T> void popFront(std::list<T>& queue) {
    if (!queue.empty()) queue.pop_front();
}

} // namespace

void cKudosCtrl::Info::pushBonus(const BounusCB& record) {
    pushCapped(mBonus, record);
}
void cKudosCtrl::Info::pushLiquidation(const LiquidationCB& record) {
    pushCapped(mLiquidation, record);
}
void cKudosCtrl::Info::pushReset(const ResetCB& record) {
    pushCapped(mReset, record);
}
void cKudosCtrl::Info::popBonus() {
    popFront(mBonus);
}
void cKudosCtrl::Info::popLiquidation() {
    popFront(mLiquidation);
}
void cKudosCtrl::Info::popReset() {
    popFront(mReset);
}

void cKudosCtrl::Info::clear() {
    mBonus.clear();
    mLiquidation.clear();
    mReset.clear();
}

void cKudosCtrl::QuickComboCtrl::update(int32_t defeats, int32_t quickDefeats, float frameTime) {
    if (defeats + quickDefeats > 0) {
        int32_t newPending = quickDefeats;
        // When every defeat of the frame is quick, the first one opens a closed window.
        if (timer <= 0.0f && quickDefeats > 0 && defeats <= quickDefeats) newPending = quickDefeats - 1;
        timer = kComboWindow;
        level = std::min(level + pending, kMaxComboLevel);
        pending = newPending;
    } else if (timer > frameTime) {
        timer -= frameTime;
        level = std::min(level + pending, kMaxComboLevel);
        pending = 0;
    } else {
        timer = 0.0f;
        level = 0;
        pending = 0;
    }
}

void cKudosCtrl::AerialComboCtrl::update(uint8_t aerialAlive, uint8_t attackHit, int32_t singleDefeats,
                                         int32_t doubleDefeats) {
    if (!aerialAlive) {
        *this = AerialComboCtrl();
        return;
    }
    if (!started) {
        started = attackHit;
        if (!attackHit && singleDefeats + doubleDefeats > 0) {
            if (singleDefeats > 0)
                --singleDefeats;
            else
                --doubleDefeats;
            started = 1;
        }
    }
    levels[0] = std::min(levels[0] + steps[0] + steps[1], kMaxComboLevel);
    levels[1] = std::min(levels[0] + singleDefeats, kMaxComboLevel);
    steps[0] = singleDefeats;
    steps[1] = doubleDefeats;
}

void cKudosCtrl::reset() {
    kudos = 0.0f;
    rate = kBaseRate;
    clearFrameInputs();
    wasAwakened = 0;
    info.clear();
    clearCombos();
}

void cKudosCtrl::resetForStage(bool hard) {
    reset();
    hardMode = hard ? 1 : 0;
}

void cKudosCtrl::restore(float saved) {
    // A saved value comes from outside: keep the kudos within their range.
    kudos = std::isnan(saved) ? 0.0f : std::clamp(saved, 0.0f, kMaxKudos);
    rate = calcRate(kudos);
    clearFrameInputs();
    info.clear();
    clearCombos();
}

void cKudosCtrl::update(float frameTime) {
    quickCombo.update(defeats, quickDefeats, frameTime);
    aerialCombo.update(aerialAlive, attackHit, aerialDefeats, aerialDoubleDefeats);
    // Awakened play earns nothing, unless the player dies in the same frame.
    if (!awakening || died) award();
    rate = calcRate(kudos);
    if (kudos > 0.0f) bankOrLose();
    if (!wasAwakened) wasAwakened = awakening;
    clearFrameInputs();
}

float cKudosCtrl::calcRate(float held) {
    int band = 0;
    if (held >= kRateBands[1].threshold) band = held >= kRateBands[2].threshold ? 2 : 1;
    if (band == 0) return kRateBands[0].base;
    const RateBand& b = kRateBands[band];
    return std::min(b.cap, b.base + (held - b.threshold) / b.step * b.ratePerStep);
}

void cKudosCtrl::addKudos(float amount) {
    if (amount > 0.0f) kudos = std::min(kudos + amount, kMaxKudos);
}

void cKudosCtrl::addDamage(uint8_t rank, float damage) {
    static constexpr float kWeights[3] = {0.1f, 0.1f, 0.2f};
    if (rank < 3 && damage > 0.0f) damageKudos += damage * kWeights[rank];
}

void cKudosCtrl::countDefeat(const Score::DefeatInfo& defeat) {
    const uint8_t rank = defeat.em.enemyRank;
    if (rank > 2) return;
    const uint32_t flags = defeat.pl.defeatFlags;
    ++defeats;
    if (flags & 0x2) ++quickDefeats;
    if (aerialAlive) {
        if (flags & (0x8 | 0x10))
            ++aerialDoubleDefeats;
        else if (flags & 0x4)
            ++aerialDefeats;
    }
    if (flags & 0x20) ++rankDefeats[rank];
}

void cKudosCtrl::clearDefeatCounts() {
    defeats = 0;
    quickDefeats = 0;
    aerialDefeats = 0;
    aerialDoubleDefeats = 0;
    std::fill(std::begin(rankDefeats), std::end(rankDefeats), 0);
}

void cKudosCtrl::clearCombos() {
    quickCombo = QuickComboCtrl();
    aerialCombo = AerialComboCtrl();
}

void cKudosCtrl::setLiquidateBit(uint32_t bit) {
    if (bit < 3) liquidateBits |= 1u << bit;
}

void cKudosCtrl::award() {
    float total = damageKudos;
    for (int32_t i = 0; i < quickCombo.pending; ++i) {
        info.pushBonus(Info::BounusCB(0, kQuickStep, std::min(quickCombo.level + 1 + i, kMaxShownLevel)));
        total += kQuickStep;
    }
    // Single-value steps first, then double-value steps, each at its own chain position.
    for (int kind = 0; kind < 2; ++kind) {
        const float factor = static_cast<float>(kind + 1);
        for (int32_t i = 0; i < aerialCombo.steps[kind]; ++i) {
            const int32_t position = aerialCombo.levels[kind] + 1 + i;
            const float amount = factor * aerialValue(position);
            info.pushBonus(
                Info::BounusCB(static_cast<uint8_t>(kind + 1), amount, std::min(position, kMaxShownLevel)));
            total += amount;
        }
    }
    const int32_t rankBonus = 50 * rankDefeats[0] + 500 * rankDefeats[1] + 500 * rankDefeats[2];
    if (rankBonus > 0) {
        info.pushBonus(Info::BounusCB(4, static_cast<float>(rankBonus)));
        total += static_cast<float>(rankBonus);
    }
    for (int32_t i = 0; i < itemBonuses; ++i) {
        info.pushBonus(Info::BounusCB(3, kItemBonus));
        total += kItemBonus;
    }
    if (total > 0.0f) kudos = std::min(kudos + total, kMaxKudos);
}

void cKudosCtrl::bankOrLose() {
    // The highest set bit names the banking: stage clear, then checkpoint, then special skill.
    for (uint32_t bit = 3; bit-- > 0;) {
        if (!(liquidateBits & (1u << bit))) continue;
        // Amounts below one kudo are cleared without a record.
        if (kudos >= 1.0f) info.pushLiquidation(Info::LiquidationCB(static_cast<uint8_t>(bit), kudos, rate));
        kudos = 0.0f;
        rate = kBaseRate;
        return;
    }
    if (died || (hitTaken && (hardMode || hitLosesKudos))) {
        // One loss waits for the display at a time; later ones are cleared silently.
        if (kudos >= 1.0f && info.getResetQueue().empty()) info.pushReset(Info::ResetCB(0, kudos, rate));
        kudos = 0.0f;
        rate = kBaseRate;
    }
}

void cKudosCtrl::clearFrameInputs() {
    hitTaken = 0;
    aerialAlive = 0;
    attackHit = 0;
    died = 0;
    awakening = 0;
    hitLosesKudos = 0;
    damageKudos = 0.0f;
    clearDefeatCounts();
    itemBonuses = 0;
    liquidateBits = 0;
}
