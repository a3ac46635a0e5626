#pragma once
// The frame of the areas that start as a retry does (the fade-in without the
// begin banner, on the first entry too) and whose goal hands over to the
// following area through the continue: stage 02's magma area and stage 03's
// mid-boss area. The classes share these coroutines through it; it has no
// descriptor, data or virtual operation of its own, so each class is a
// cEvent by its descriptor. A class's eventMain ends with
//
//   while (!isAreaCleared()) CO_SLEEP(0);
//   handOverToAreaEnd();

#include "game/event/base/cEvent.h"

class cEventRetryStartArea : public cEvent {
public:
    cEventRetryStartArea(cEventDelivaryInfo* info, uint8_t nextArea);
    ~cEventRetryStartArea() override;

    void start() override;
    void retry() override;
    void stop() override;

    CO_FUNC_PROTO(coStart, );
    CO_FUNC_PROTO(coRetry, );
    CO_FUNC_PROTO(coAreaEnd, );

    // Ends every coroutine of the script group wherever it is (the caller
    // included) and starts coAreaEnd there.
    void handOverToAreaEnd();
};
