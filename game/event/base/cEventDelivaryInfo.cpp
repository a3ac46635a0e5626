#include "game/event/base/cEventDelivaryInfo.h"

#include "game/work/cActWork.h"

cEventDelivaryInfo::cEventDelivaryInfo(cActWork* triggerWork) : mTriggerWork(triggerWork) {}

cEventDelivaryInfo::~cEventDelivaryInfo() = default;
