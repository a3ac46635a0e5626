#include "game/item/cItmWorkEXP.h"

#include "engine/core/QorNameHash.h"
#include "game/data/SaveManager.h"
#include "game/debug/cParamTable.h"
#include "game/frame/cApplication.h"
#include "game/work/DefeatReward.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kAbilityOrbDoubleExp = 12;
constexpr uint32_t kOrbFirstHardSlot = 10;

void grantOrbExp() {
    const Save::cManager* save = Save::cManager::getInstance();
    if (!::getCurrentScene() || !save || save->getCurrentSlot() >= kOrbFirstHardSlot) return;
    int64_t amount = cItmWorkEXP::getOrbAmount();
    if (isAbilityActive(kAbilityOrbDoubleExp)) amount *= 2;
    if (amount > 0) addPlayerExp(uint32_t(std::min<int64_t>(amount, UINT32_MAX)));
}

} // namespace

WORK_DEFINE_DTI_EX(cItmWorkEXP, "cItmWorkEXP", &cItmWork::sMyDTI, new cItmWorkEXP(),
                   new cItmWorkEXP(a, b, c, d))

cItmWorkEXP::cItmWorkEXP(int32_t a, int32_t b, int32_t c, int32_t d) : cItmWork(a, b, c, d, 0) {
    grantOrbExp();
    end();
}

cItmWorkEXP::~cItmWorkEXP() = default;

int32_t cItmWorkEXP::getOrbAmount() {
    static const uint32_t title = calcNameHash(kParamTitle);
    return getParamInt(title, calcNameHash("経験値量"));
}

cItmWorkEXP* cItmWorkEXP::createAt(const math::Vector3& point) {
    auto* orb = new cItmWorkEXP(0, 1, 0, 0);
    orb->placeAt(point);
    return orb;
}

void cItmWorkEXP::spawnOrbs(const math::Vector3& point, int32_t) {
    const int32_t amount = getOrbAmount();
    int32_t remaining = kSpawnTotal;
    do {
        createAt(point);
        remaining -= amount;
    } while (remaining > 0 && amount > 0);
}
