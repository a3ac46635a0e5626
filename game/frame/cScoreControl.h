#pragma once
// The score of the running play and the kudos bookkeeping that feeds it.
// Defeats add their points straight to the score; kudos reach the score only
// when a liquidation record is banked.

#include "game/frame/cKudosCtrl.h"

#include <cstdint>

namespace Score {
class DefeatInfo;
}

class cScoreControl {
public:
    static constexpr float kMaxScore = 9999990.0f;

    cScoreControl();

    // Adds the defeat's points by enemy rank and counts it for the kudos;
    // a rank above 2 or a locked-on byte above 1 books nothing.
    void addDefeat(const Score::DefeatInfo& defeat);
    // Banks a liquidation record: whole kudos times the rate in whole tenths.
    void addKudos(const cKudosCtrl::Info::LiquidationCB& record);
    // Banks every queued liquidation record, oldest first.
    void drainLiquidations();
    // At the start, restart and retry of a mission: fresh kudos, hard mode
    // from the current save slot, and the score to start from.
    void resetForMission(float startScore);

    float score = 0.0f;
    // Bit 1: a retry marker has been passed.
    uint32_t flags = 0;
    cKudosCtrl kudosCtrl;
    // Keeps the player out of OVER DRIVE; set by demo control, cleared at stage set-up.
    uint8_t overDriveDisabled = 0;
};
