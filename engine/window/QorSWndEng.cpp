#include "engine/window/QorSWndEng.h"

#include "engine/core/QorSync.h"

QorSWndEng::QorSWndEng() = default;
QorSWndEng::~QorSWndEng() = default;

QorCriticalSection& QorSWndEng::getLock() {
    static QorCriticalSection lock;
    return lock;
}
