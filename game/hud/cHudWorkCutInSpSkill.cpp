#include "game/hud/cHudWorkCutInSpSkill.h"

WORK_DEFINE_DTI(cHudWorkCutInSpSkill, cActWork)

cHudWorkCutInSpSkill::~cHudWorkCutInSpSkill() = default;
