#include "game/gimmick/base/cSetLayerControlData.h"

QOR_DEFINE_DTI(cSetLayerControlData, QorTaskNode)
