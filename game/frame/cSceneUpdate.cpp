#include "game/frame/cSceneUpdate.h"

#include "engine/runtime/QorEngineMain.h"
#include "engine/scene/QorSSceneContext.h"
#include "game/frame/cScene.h"

CO_FUNC(cScenePreUpdate, main) {
    CO_BEGIN(main);
    for (;;) {
        cScene::clearHitLists();
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cScenePostUpdate, main) {
    CO_BEGIN(main);
    for (;;) {
        mScene->postUpdate();
        CO_SLEEP(0);
    }
    CO_END;
}
