#include "game/work/DefeatReward.h"

#include "game/data/LvDB.h"
#include "game/data/SaveManager.h"
#include "game/data/cEMHitParamDB.h"
#include "game/frame/cApplication.h"
#include "game/frame/cSceneActionStageBase.h"
#include "game/frame/sGameManager.h"
#include "game/work/cActWork.h"
#include "game/work/cWorkGroup.h"

#include <cstring>

namespace {

constexpr int kAbilityLevelling = 0;
constexpr int kAbilityDoubleExp = 12;
// Slots from here on are not played for EXP.
constexpr uint32_t kExpSlotCount = 10;

// The player work's refill after a level up, run by the action stage.
void recoverPlayerVital() {
    cWorkGroup& group = getPlWorkGroup();
    for (group.begin(); QorWorkBase* member = group.current(); group.next()) {
        auto* player = dynamic_cast<cHitWork*>(member);
        if (!player) continue;
        if (player->getVitalTotal() > 0.0f) player->recoverVitalFull();
        return;
    }
}

[[maybe_unused]] const bool kInstalled = [] {
    cSceneActionStageBase::sRecoverPlVital = recoverPlayerVital;
    return true;
}();

} // namespace

void addPlayerExp(uint32_t amount) {
    Save::cManager* save = Save::cManager::getInstance();
    if (!save || amount == 0) return;
    uint8_t* status = save->getCurrentGameData() + Save::kLevelOffset;
    LvDB::LvStatus level;
    std::memcpy(&level, status, sizeof(level));
    if (level.addExp(amount)) {
        cSceneActionStageBase* stage = cSceneActionStageBase::getCurrent();
        const auto& ops = cSceneActionStageBase::sCokCtrlOps;
        if (stage && stage->mCokCtrl && ops.playIndicatorAction) ops.playIndicatorAction(*stage->mCokCtrl, 1);
        if (isAbilityActive(kAbilityLevelling)) {
            if (sGameManager* manager = sGameManager::getInstance())
                manager->mPlStatusControl.setVitalAndMax(LvDB::getVitality(level));
            if (stage)
                stage->startCoroutine(&cSceneActionStageBase::coRecoverPlVital,
                                      new cSceneActionStageBase::QorCoArgscoRecoverPlVital(), 0);
        }
    }
    std::memcpy(status, &level, sizeof(level));
    save->markCurrentSlotDirty();
}

void dropDefeatItems(const math::Vector3& position, uint32_t row) {
    if (row != 0 && sDropDefeatItems) sDropDefeatItems(position, row);
}

void cActWork::giveDefeatReward(const math::Vector3& position) {
    const cEMHitParamDB::Record record = cEMHitParamDB::findByName(getParamName());
    if (!record) return;
    Save::cManager* save = Save::cManager::getInstance();
    if (::getCurrentScene() && save && save->getCurrentSlot() < kExpSlotCount) {
        uint32_t exp = static_cast<uint32_t>(cEMHitParamDB::getExp(record));
        if (isAbilityActive(kAbilityDoubleExp)) exp = exp > UINT32_MAX / 2 ? UINT32_MAX : exp * 2;
        addPlayerExp(exp);
    }
    dropDefeatItems(position, static_cast<uint32_t>(cEMHitParamDB::getDropRow(record)));
}
