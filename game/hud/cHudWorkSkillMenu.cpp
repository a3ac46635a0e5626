#include "game/hud/cHudWorkSkillMenu.h"

void cHudWorkSkillMenu::open() {
    mAnswer = kNoAnswer;
    mOpen = 1;
    startAction("coActionOpen");
}

void cHudWorkSkillMenu::close() {
    mOpen = 0;
    startAction("coActionClose");
}
