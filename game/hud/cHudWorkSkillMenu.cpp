#include "game/hud/cHudWorkSkillMenu.h"

#include <algorithm>

void cHudWorkSkillMenu::open() {
    mAnswer = kNoAnswer;
    mOpen = 1;
    startAction("coActionOpen");
}

void cHudWorkSkillMenu::close() {
    mOpen = 0;
    startAction("coActionClose");
}

void cHudWorkSkillMenu::setSPGauge(float value) {
    mSPGauge = std::clamp(value, 0.0f, 1.0f);
}
