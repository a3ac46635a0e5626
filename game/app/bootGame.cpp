#include "game/app/bootGame.h"

#include "engine/runtime/QorEngineMain.h"
#include "engine/runtime/scene/QorSSetEng.h"
#include "game/hit/QorSHitEng.h"
#include "game/work/cWorkSetKinds.h"

namespace {

void createGameSingletons() {
    QorSHitEng::create();
}

// The game's singletons and application are created here once they exist.
void bootGame() {}

} // namespace

void installGame() {
    QorEngineHooks& hooks = getEngineHooks();
    hooks.createGameSingletonsFn = &createGameSingletons;
    hooks.bootGameFn = &bootGame;
    QorSSetEng::setKindTable(getWorkSetKinds());
}
