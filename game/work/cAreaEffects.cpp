#include "game/work/cAreaEffects.h"

WORK_DEFINE_DTI_EX(cGmkWorkAMBCtrl, "cGmkWorkAMBCtrl", &cActWork::sMyDTI, new cGmkWorkAMBCtrl(),
                   ((void)a, (void)b, (void)c, (void)d, new cGmkWorkAMBCtrl()))

cGmkWorkAMBCtrl::~cGmkWorkAMBCtrl() = default;
