#include "game/player/shot/cPshWorkPl00SpXStroem.h"

WORK_DEFINE_DTI(cPshWorkPl00SpXStroemDisp, cPshWork)
WORK_DEFINE_DTI(cPshWorkPl00SpXStroemHit, cPshWork)

cPshWorkPl00SpXStroemDisp::~cPshWorkPl00SpXStroemDisp() = default;

cPshWorkPl00SpXStroemHit::~cPshWorkPl00SpXStroemHit() = default;
