#pragma once
// The sound engine lies above the run-time layer: it registers its per-frame
// step here, and the application frame runs whatever is registered.

using QorSoundUpdateHook = void (*)();

void setSoundUpdateHook(QorSoundUpdateHook hook);
void runSoundUpdateHook();
