#include "game/work/cTaskPlayTime.h"

#include "game/frame/cScene.h"
#include "game/data/SaveManager.h"

namespace {

constexpr uint64_t kPlayTimeLimit = 0xFFFFFFFFFFFFFFF0ull;

// Truncated; negative and NaN steps count nothing, huge ones saturate.
uint64_t toCount(float value) {
    if (!(value > 0.0f)) return 0;
    if (value >= 18446744073709551616.0f) return ~uint64_t(0);
    return uint64_t(value);
}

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
    uint64_t& playTime = save->getPlayTime(save->getCurrentSlot());
    if (playTime < kPlayTimeLimit) playTime += toCount(getTimeScale() * 2.0f);
}

CO_FUNC(cTaskPlayTime, main) {
    CO_BEGIN(main);
    for (;;) {
        count();
        CO_SLEEP(0);
    }
    CO_END;
}
