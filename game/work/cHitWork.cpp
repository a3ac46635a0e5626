#include "game/work/cHitWork.h"

#include "engine/core/QorTOVKTypeInfoImpl.h"

WORK_DEFINE_DTI(cHitWork, cAdjWork)

cHitWork::~cHitWork() = default;

WORK_DEFINE_OVK_TYPES(cHitWork, cAdjWork)
