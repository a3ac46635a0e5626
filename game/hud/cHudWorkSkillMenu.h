#pragma once
// The cockpit's special-skill menu. It draws nothing yet: opening and closing
// each run one action that ends after a frame, and the answer byte holds
// what the player picked (0 use the skill, 1 end it, anything else nothing).
// The stage places it over the player; its inner node follows at a quarter
// of the distance.

#include "engine/runtime/QorObjParams.h"
#include "game/hud/cHudWorkTitle.h"

#include <cstdint>

class cHudWorkSkillMenu : public cHudActionWork {
public:
    using SPtr = QorTSharedPointer<cHudWorkSkillMenu>;
    static constexpr uint8_t kNoAnswer = 0xFF;

    // The answer reads kNoAnswer until the player picks.
    void open();
    void close();
    // Its open or close action still runs.
    bool isRunning() const { return !isActionEnded(); }
    // The special-skill gauge, 0 to 1; the special-skill icon reads it every frame.
    void setSPGauge(float value);
    float getSPGauge() const { return mSPGauge; }

    uint8_t mAnswer = kNoAnswer;
    uint8_t mOpen = 0;
    QorObjParams mInner;
    float mSPGauge = 0.0f;
};
