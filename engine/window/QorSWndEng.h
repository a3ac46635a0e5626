#pragma once
// The window toolkit engine.

#include "engine/runtime/QorSingleton.h"

class QorCriticalSection;

class QorSWndEng : public QorTSingleton<QorSWndEng> {
public:
    QorSWndEng();
    ~QorSWndEng() override;

    // Held around changes of the window tree; it lives for the whole process.
    static QorCriticalSection& getLock();
};
