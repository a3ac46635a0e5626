#include "engine/window/QorSWndEng.h"

#include "engine/runtime/QorSync.h"

QorSWndEng::QorSWndEng() = default;
QorSWndEng::~QorSWndEng() = default;

QorCriticalSection& QorSWndEng::getLock() {
    static QorCriticalSection lock;
    return lock;
}
