#pragma once
// What the game hands the engine before it starts: its set kinds, its
// singletons (the hit engine) and its boot, through the engine hooks.

void installGame();
