#pragma once
// The ambience gimmick an action stage puts into every area (root 2), as far
// as the stage drives it; its sounds come with the gimmicks.

#include "game/work/cActWork.h"

class cGmkWorkAMBCtrl : public cActWork {
    WORK_DECLARE_DTI(cGmkWorkAMBCtrl)
    cGmkWorkAMBCtrl() = default;
    ~cGmkWorkAMBCtrl() override;
};
