#include "game/work/cUiWork.h"

WORK_DEFINE_DTI(cUiWork, cWork)

cUiWork::~cUiWork() = default;
