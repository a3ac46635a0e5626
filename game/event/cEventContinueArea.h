#pragma once
// The frame of the areas whose goal hands over to the following area through
// the continue: the first areas of stages 02 and 03, which open with their
// talk played as a list (the common start in hard mode), and stage 02's magma
// area and stage 03's mid-boss area, which start as a retry does (the fade-in
// without the begin banner, on the first entry too). The classes share these
// coroutines through it; it has no descriptor or virtual operation of its
// own, so each class is a cEvent by its descriptor. A class's eventMain ends
// with
//
//   while (!isAreaCleared()) CO_SLEEP(0);
//   handOverToAreaEnd();

#include "game/event/base/cEvent.h"

class cEventContinueArea : public cEvent {
public:
    // Without a talk file the area starts as a retry does; the label prefix
    // names the talk's pages in that file.
    cEventContinueArea(cEventDelivaryInfo* info, uint8_t nextArea, const char* talkFile = nullptr,
                       const char* talkLabel = nullptr);
    ~cEventContinueArea() override;

    void start() override;
    void retry() override;
    void stop() override;

    CO_FUNC_PROTO(coStart, );
    CO_FUNC_PROTO(coRetry, );
    CO_FUNC_PROTO(coAreaEnd, );

    // Ends every coroutine of the script group wherever it is (the caller
    // included) and starts coAreaEnd there.
    void handOverToAreaEnd();

private:
    const char* mTalkFile;
    const char* mTalkLabel;
};
