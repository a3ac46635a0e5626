#include "engine/runtime/QorSoundUpdateHook.h"

namespace {
QorSoundUpdateHook gHook = nullptr;
}

void setSoundUpdateHook(QorSoundUpdateHook hook) {
    gHook = hook;
}

void runSoundUpdateHook() {
    if (gHook) gHook();
}
