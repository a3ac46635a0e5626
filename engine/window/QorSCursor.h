#pragma once
// The cursor singleton through which windows choose the mouse cursor's shape:
// 0 arrow, 1 text I-beam, 2 west-east, 3 north-east/south-west, 4 north-south
// and 5 north-west/south-east sizing, 6 hand, 7 forbidden.

#include "engine/runtime/QorSingleton.h"

#include <cstdint>

class QorSCursor : public QorTSingleton<QorSCursor> {
public:
    QorSCursor();
    ~QorSCursor() override;

    // Records the index in the frame window, which answers the system's cursor
    // requests with it; an index below 8 also shows that shape at once.
    void setCursor(int32_t index);
};
