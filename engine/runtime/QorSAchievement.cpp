#include "engine/runtime/QorSAchievement.h"

#include "engine/platform/Steam.h"
#include "engine/runtime/QorEngineSettings.h"

namespace {
bool inRange(int32_t index) {
    return index >= 0 && index < QorSAchievement::kCount;
}
} // namespace

QorSAchievement::QorSAchievement() = default;
QorSAchievement::~QorSAchievement() = default;

void QorSAchievement::setAchievement(int32_t index) {
    if (!inRange(index)) return;
    // Results are not looked at: a failed set simply reads as not achieved.
    platform::steam::setAchievement(getEngineSettings().achievementNames[index].c_str());
    platform::steam::storeStats();
}

bool QorSAchievement::isAchieved(int32_t index) const {
    if (!inRange(index)) return false;
    bool achieved = false;
    return platform::steam::getAchievement(getEngineSettings().achievementNames[index].c_str(), achieved) &&
           achieved;
}

void QorSAchievement::unlockAchievement(int32_t index) {
    if (!inRange(index)) return;
    setAchievement(index);
    unlockCompletionAchievement();
}

void QorSAchievement::unlockCompletionAchievement() {
    if (isAchieved(0)) return;
    for (int32_t i = 1; i < kCount; ++i)
        if (!isAchieved(i)) return;
    setAchievement(0);
}
