#include "game/work/cAreaEffects.h"

#include "engine/scene/QorSSceneContext.h"

#include <algorithm>

WORK_DEFINE_DTI_EX(cEffWorkRefLight, "cEffWorkRefLight", &cActWork::sMyDTI, new cEffWorkRefLight(),
                   ((void)a, (void)b, (void)c, (void)d, new cEffWorkRefLight()))
WORK_DEFINE_DTI_EX(cGmkWorkAMBCtrl, "cGmkWorkAMBCtrl", &cActWork::sMyDTI, new cGmkWorkAMBCtrl(),
                   ((void)a, (void)b, (void)c, (void)d, new cGmkWorkAMBCtrl()))
WORK_DEFINE_DTI_EX(cElectricBlinkEff, "cElectricBlinkEff", &cActWork::sMyDTI, new cElectricBlinkEff(),
                   ((void)a, (void)b, (void)c, (void)d, new cElectricBlinkEff()))

cEffWorkRefLight::~cEffWorkRefLight() = default;

cGmkWorkAMBCtrl::~cGmkWorkAMBCtrl() = default;

cElectricBlinkEff* cElectricBlinkEff::sInstance = nullptr;
void (*cElectricBlinkEff::sBroadcastBlinkColor)(const QorColor& color) = nullptr;

cElectricBlinkEff::~cElectricBlinkEff() {
    if (sInstance == this) sInstance = nullptr;
}

cElectricBlinkEff* cElectricBlinkEff::getInstance() {
    return sInstance;
}

cElectricBlinkEff* cElectricBlinkEff::getOrCreate() {
    if (sInstance) return sInstance;
    QorSSceneContext::QorTaskRoot* root = QorSSceneContext::getCurrentTaskRoot(kTaskRoot);
    if (!root) return nullptr;
    SPtr effect(new cElectricBlinkEff);
    root->addChild(effect.get());
    sInstance = effect.get();
    return effect.get();
}

void cElectricBlinkEff::endInstance() {
    if (!sInstance) return;
    sInstance->end();
    sInstance = nullptr;
}

void cElectricBlinkEff::start(int32_t blinkKind) {
    mBlinkKind = blinkKind;
}

void cElectricBlinkEff::startDarken(uint8_t darken) {
    stopCoroutines(kOrderActionCompanion);
    ++mDarkenStarts;
    startCoroutine(&cElectricBlinkEff::coDarken, new QorCoArgscoDarken({.darken = darken}),
                   kOrderActionCompanion);
}

void cElectricBlinkEff::setDark(uint8_t dark) {
    if (mDark == dark) return;
    mDark = dark;
    startDarken(dark);
}

// Over 15 frames towards the asked end.
CO_FUNC(cElectricBlinkEff, coDarken) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coDarken);
    while (coArgs.darken ? mDarkness < 1.0f : mDarkness > 0.0f) {
        mDarkness = std::clamp(mDarkness + (coArgs.darken ? 1.0f : -1.0f) / 15.0f, 0.0f, 1.0f);
        CO_SLEEP(0);
    }
    CO_END;
}
