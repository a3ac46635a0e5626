#include "engine/runtime/QorEngineMain.h"
#include "engine/runtime/QorSAchievement.h"

// The game's singletons and application are created here once they exist.
void bootGame() {
    QorSAchievement::create();
}
