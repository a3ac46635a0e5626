#include "game/player/shot/cPshWorkHealing.h"

WORK_DEFINE_DTI(cPshWorkHealing, cPshWork)

cPshWorkHealing::~cPshWorkHealing() = default;
