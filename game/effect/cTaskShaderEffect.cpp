#include "game/effect/cTaskShaderEffect.h"

QOR_DEFINE_DTI(cTaskShaderEffect, QorTask)

cTaskShaderEffect::cTaskShaderEffect() = default;
cTaskShaderEffect::~cTaskShaderEffect() = default;

bool cTaskShaderEffect::startFilter(int32_t index, float value) {
    if (index < 0 || index >= kFilterCount) return false;
    mFilters[index] = {true, value};
    return true;
}

bool cTaskShaderEffect::stopFilter(int32_t index) {
    if (index < 0 || index >= kFilterCount) return false;
    mFilters[index].active = false;
    return true;
}

const cTaskShaderEffect::Filter* cTaskShaderEffect::getFilter(int32_t index) const {
    return index >= 0 && index < kFilterCount ? &mFilters[index] : nullptr;
}
