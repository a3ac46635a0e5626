#include "game/work/cTaskPlayTime.h"

#include "game/frame/cScene.h"
#include "game/data/SaveManager.h"
#include "game/work/PlayTicks.h"

namespace {

// Scenes start the count without knowing the work layer.
[[maybe_unused]] const bool kScenesStartPlayTime = [] {
    cScene::sCreatePlayTime = []() -> QorTask* { return new cTaskPlayTime; };
    return true;
}();

} // namespace

cTaskPlayTime::~cTaskPlayTime() = default;

void cTaskPlayTime::count() {
    Save::cManager* save = Save::cManager::getInstance();
    if (!save) return;
    advanceTicks(save->getPlayTime(save->getCurrentSlot()), getTimeScale());
}

CO_FUNC(cTaskPlayTime, main) {
    CO_BEGIN(main);
    for (;;) {
        count();
        CO_SLEEP(0);
    }
    CO_END;
}
