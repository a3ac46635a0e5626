#include "engine/runtime/QorEngineMain.h"

// The game's singletons and application are created here once they exist.
void bootGame() {}
