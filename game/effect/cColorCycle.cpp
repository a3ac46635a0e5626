#include "game/effect/cColorCycle.h"

#include "engine/runtime/QorObjParams.h"
#include "engine/runtime/QorSApplication.h"
#include "engine/runtime/QorTween.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265f;

bool isKey(int32_t key) {
    return key >= 0 && key < cColorCycle::kKeyCount;
}

} // namespace

cColorCycle::~cColorCycle() = default;

cColorCycle& cColorCycle::operator=(const cColorCycle& other) {
    mCycles = other.mCycles;
    std::copy(std::begin(other.mValues), std::end(other.mValues), mValues);
    return *this;
}

void cColorCycle::set(int32_t key, float period, float lifetime, float a, float b, bool blink) {
    // The values live in a three-slot array: any other key would write past it.
    if (!isKey(key)) return;
    if (std::fabs(period) < 1.1920929e-7f) period = 0.1f;
    a = std::clamp(a, 0.0f, 1.0f);
    b = std::clamp(b, 0.0f, 1.0f);
    mCycles[key] = Cycle{kPi / period,
                         std::min(a, b),
                         std::max(a, b),
                         lifetime,
                         0.0f,
                         0.0f,
                         blink ? uint8_t(1) : uint8_t(0),
                         0};
}

void cColorCycle::step() {
    const QorSApplication* app = QorSApplication::getInstance();
    const float frameStep = app ? app->speed : 1.0f;
    for (auto it = mCycles.begin(); it != mCycles.end();) {
        Cycle& cycle = it->second;
        const float dt =
            cycle.followOwnerTime && mOwner ? frameStep * mOwner->getWorldTimeScale() : frameStep;
        cycle.elapsed += dt;
        cycle.phase += dt * cycle.speed;
        if (cycle.phase >= kPi) cycle.phase -= kPi;
        mValues[it->first] = cycle.blink
                                 ? (cycle.phase >= kPi / 2.0f ? cycle.high : cycle.low)
                                 : std::fabs(std::sin(cycle.phase)) * (cycle.high - cycle.low) + cycle.low;
        if (cycle.lifetime >= 0.0f && cycle.elapsed > cycle.lifetime)
            it = mCycles.erase(it);
        else
            ++it;
    }
}

void cColorCycle::apply(const QorTween& tween) {
    if (!mOwner) return;
    float* channels[kKeyCount] = {&mOwner->mAddColor.r, &mOwner->mAddColor.g, &mOwner->mAddColor.b};
    for (int32_t key = 0; key < kKeyCount; ++key)
        getValue(tween, QorTween::kAddColorR + key, key, *channels[key]);
}

bool cColorCycle::getValue(const QorTween& tween, int32_t channel, int32_t key, float& out) const {
    if (tween.hasMotion(channel) || !isKey(key) || !contains(key)) return false;
    out = mValues[key];
    return true;
}
