#pragma once
// The process-wide registry of shutter gimmicks: events skip every shutter
// through it, and the action stage empties it when it goes, so no shutter
// outlives its stage. It holds weak links only: a shutter that ends leaves a
// dead entry, which the next walk erases. Entries keep their registration
// order.

#include "engine/runtime/QorTask.h"

#include <cstddef>
#include <functional>

class cGmkShutterRegistry {
public:
    // Registering a work again keeps its place.
    static void registerShutter(QorTask* work);
    // Calls the visitor on every live shutter, holding a reference for the
    // call, and erases the dead entries.
    static void skipAll(const std::function<void(QorTask&)>& visitor);
    // Finishes every live shutter's running open or close at once through
    // sSkipMove, which the gimmick library installs; erases the dead entries.
    static void skipAll();
    static void (*sSkipMove)(QorTask& shutter);
    static void clearRegistry();
    static size_t getEntryCount();
};
