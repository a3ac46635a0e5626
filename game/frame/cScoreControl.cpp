#include "game/frame/cScoreControl.h"
#include "game/frame/DefeatInfo.h"
#include "game/data/SaveManager.h"

#include <algorithm>
#include <cmath>

cScoreControl::cScoreControl() {
    kudosCtrl.reset();
}

void cScoreControl::addDefeat(const Score::DefeatInfo& defeat) {
    static constexpr float kDefeatPoints[3] = {200.0f, 4000.0f, 20000.0f};
    const uint8_t rank = defeat.em.enemyRank;
    if (rank > 2 || defeat.em.lockedOn > 1) return;
    score = std::min(score + kDefeatPoints[rank], kMaxScore);
    kudosCtrl.countDefeat(defeat);
}

void cScoreControl::addKudos(const cKudosCtrl::Info::LiquidationCB& record) {
    const float tenths = std::floor(10.0f * record.rate);
    const float gain = std::floor(tenths * std::floor(record.kudos) / 10.0f);
    if (gain > 0.0f) score = std::min(score + gain, kMaxScore);
}

void cScoreControl::drainLiquidations() {
    while (!kudosCtrl.info.getLiquidationQueue().empty()) {
        addKudos(kudosCtrl.info.getLiquidationQueue().front());
        kudosCtrl.info.popLiquidation();
    }
}

void cScoreControl::resetForMission(float startScore) {
    kudosCtrl.resetForStage(isHardMode(true));
    score = startScore;
    overDriveDisabled = 0;
}
