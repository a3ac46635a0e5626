#include "game/work/cAdjWork.h"

#include "engine/core/QorTOVKTypeInfoImpl.h"

WORK_DEFINE_DTI(cAdjWork, cWork)

cAdjWork::~cAdjWork() = default;

WORK_DEFINE_OVK_TYPES(cAdjWork, cWork)
