#include "game/player/shot/cPshWorkPl00SpXStroem.h"

PSH_DEFINE_WORK(cPshWorkPl00SpXStroemDisp, cPshWork)
PSH_DEFINE_WORK(cPshWorkPl00SpXStroemHit, cPshWork)

cPshWorkPl00SpXStroemDisp::~cPshWorkPl00SpXStroemDisp() = default;

cPshWorkPl00SpXStroemHit::~cPshWorkPl00SpXStroemHit() = default;
