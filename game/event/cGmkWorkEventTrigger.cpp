#include "game/event/cGmkWorkEventTrigger.h"

#include "game/event/system/cEventSystemTask.h"
#include "game/work/cWorkGroup.h"

#include <vector>

GMK_DEFINE_DTI_EX(cGmkWorkEventTrigger, cGmkWork,
                  placeOnLayer2(new cGmkWorkEventTrigger(a, b, c, d, nodeTag)))

cGmkWorkEventTrigger::cGmkWorkEventTrigger(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t nodeTag)
    : cGmkWork(a, b, c, d, nodeTag), mRecord(std::make_unique<Record>()) {
    mRecord->eventId = b;
    if (c != 0) mRecord->halfWidth = float(uint32_t(c));
    if (d != 0) mRecord->halfHeight = float(uint32_t(d));
    startCoroutine(&cGmkWorkEventTrigger::co_mainLoop, new QorCoArgsco_mainLoop(), kOrderMain);
}

cGmkWorkEventTrigger::~cGmkWorkEventTrigger() = default;

bool cGmkWorkEventTrigger::isPlayerInside() {
    std::vector<cActWork*> found;
    getPlWorkGroup().findActWorksInRange(found, getCenterPos(), mRecord->halfWidth, mRecord->halfHeight);
    return !found.empty();
}

CO_FUNC(cGmkWorkEventTrigger, co_mainLoop) {
    CO_BEGIN(co_mainLoop);
    mRecord->active |= 1;
    while (!isPlayerInside()) CO_SLEEP(0);
    // An id the list lacks submits what was prepared before.
    loadAndSubmitEventSteps(cEventSystemTask::StepRequest(), uint32_t(mRecord->eventId));
    CO_CLEANUP;
    end();
    CO_END;
}
