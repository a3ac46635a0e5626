#pragma once
// A snapshot of the player's gauges and score values that the player base
// fills and restores; one boss keeps its own variant and rewinds the fight to
// it. Plain data, all 0 when made.

#include "engine/core/QorSharedPointer.h"

#include <cstdint>

class cPlResetInfo : public QorTSharedInstance<cPlResetInfo> {
public:
    using SPtr = QorTSharedPointer<cPlResetInfo>;

    cPlResetInfo() = default;
    ~cPlResetInfo() override;

    float mVital = 0.0f;
    float mExWeaponEnergy[7] = {};
    float mSkillEnergy = 0.0f;
    // The score control's score and kudos amount.
    float mScore = 0.0f;
    int32_t mKudos = 0;
    // Mirrors the player's awakening form; restored into it.
    uint8_t mAwakeningFlag = 0;
};

class cPlResetInfoBsOtoriDevava : public cPlResetInfo {
public:
    ~cPlResetInfoBsOtoriDevava() override;
};
