#pragma once
// What the game hands the engine before it starts: its set kinds, its
// singletons (the hit engine), its boot and its close confirmation, through
// the engine hooks.

void installGame();
