#include "game/frame/cTimeDelayingCtrl.h"

#include "engine/scene/QorSSceneContext.h"

#include <algorithm>

void cTimeDelayingCtrl::start(float holdFrames, float rate) {
    mRate = rate;
    mHoldTime = holdFrames;
    mBlend = 1.0f;
    setLayerRates(rate);
}

void cTimeDelayingCtrl::reset() {
    mRate = 1.0f;
    mHoldTime = 0.0f;
    mBlend = 1.0f;
    setLayerRates(1.0f);
}

void cTimeDelayingCtrl::update(float k) {
    if (mHoldTime > 0.0f) {
        mHoldTime = std::max(mHoldTime - k, 0.0f);
    } else if (mBlend > 0.0f) {
        mBlend = std::max(mBlend - k / 6.0f, 0.0f);
        setLayerRates(getRate());
    }
}

void cTimeDelayingCtrl::setLayerRates(float value) {
    const QorSSceneContext* engine = QorSSceneContext::getInstance();
    const QorSSceneContext::QorContext* context = engine ? engine->getContext() : nullptr;
    if (!context) return;
    for (int32_t index : kDelayedRoots)
        if (QorSSceneContext::QorTaskRoot* root = context->getTaskRoot(index)) root->mSpeed = value;
}

bool cTimeDelayingCtrl::isDelayedLayer(int32_t rootIndex) {
    return std::find(std::begin(kDelayedRoots), std::end(kDelayedRoots), rootIndex) !=
           std::end(kDelayedRoots);
}
