#include "game/hud/cHudWorkDamage.h"

#include "engine/core/QorNameHash.h"

#include <algorithm>

WORK_DEFINE_DTI(cHudWorkDamage, cHudWork)

namespace {

const uint32_t kNearDeathAnimHash = calcNameHash("瀕死演出");

} // namespace

cHudWorkDamage::cHudWorkDamage() : cHudWork(0, 0, 0, 0) {
    build();
}

cHudWorkDamage::cHudWorkDamage(int32_t a, int32_t b, int32_t c, int32_t d) : cHudWork(a, b, c, d) {
    build();
}

cHudWorkDamage::~cHudWorkDamage() = default;

void cHudWorkDamage::build() {
    mLayout = createHudLayout(kLayoutResource, nullptr, kHudLayoutPriority, kNearDeathAnimHash, mPlayerName);
    // Unseen until a warning starts; its alpha is its own.
    mLayout->mModColor.a = 0.0f;
    mLayout->mInheritFlags &= uint16_t(~(kInheritModColor | kInheritAddColor | kInheritSpeed));
    finishHudConstruction();
}

void cHudWorkDamage::startWarning(float time) {
    HUD_CHANGE_ACTION(coActionFade, {time, 0.0f, 1.0f});
}

void cHudWorkDamage::stopWarning(float time) {
    HUD_CHANGE_ACTION(coActionFade, {time, 1.0f, 0.0f});
}

CO_FUNC(cHudWorkDamage, coActionFade) {
    struct QorCoLocalImpl : QorCoLocal {
        float remaining = 0.0f;
    };
    CO_BEGIN(coActionFade);
    coLocal.remaining = coArgs.duration;
    while (coLocal.remaining > 0.0f) {
        coLocal.remaining -= getTimeScale();
        {
            const float t = std::clamp(coLocal.remaining / coArgs.duration, 0.0f, 1.0f);
            mLayout->mModColor.a = (1.0f - t) * coArgs.to + t * coArgs.from;
        }
        CO_SLEEP(0);
    }
    mLayout->mModColor.a = coArgs.to;
    CO_END;
}
