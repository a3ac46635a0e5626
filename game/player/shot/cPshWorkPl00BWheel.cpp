#include "game/player/shot/cPshWorkPl00BWheel.h"

PSH_DEFINE_WORK(cPshWorkPl00BWheel, cPshWork)

namespace {

constexpr int32_t kWheelShotRoot = 5;

} // namespace

cPshWorkPl00BWheel::~cPshWorkPl00BWheel() = default;

cPshWorkPl00BWheel::SPtr cPshWorkPl00BWheel::create(cWork* owner, uint8_t kind,
                                                    const math::Vector3& holdOffset) {
    SPtr wheel(new cPshWorkPl00BWheel());
    QorWorkBase::setLayer(wheel.get(), kWheelShotRoot);
    wheel->mPlayer = owner;
    wheel->mKind = kind;
    wheel->mHoldOffset = holdOffset;
    wheel->mDash = false;
    return wheel;
}
