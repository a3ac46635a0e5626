#include "game/event/cEvent0301.h"

#include "game/event/base/EventUtility.h"

EVENT_DEFINE_DTI(cEvent0301, cEvent)

cEvent0301::cEvent0301(cEventDelivaryInfo* info) : cEventContinueArea(info, kNextArea, "Demo_03", "Demo_03_") {}

cEvent0301::~cEvent0301() = default;

CO_FUNC(cEvent0301, eventMain) {
    CO_BEGIN(eventMain);
    while (!isAreaCleared()) CO_SLEEP(0);
    handOverToAreaEnd();
    CO_END;
}
