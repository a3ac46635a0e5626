#include "game/work/effect/cElectricBlinkEff.h"

#include "engine/graphics/QorSOMapChip.h"
#include "engine/graphics/QorScroll.h"
#include "engine/scene/QorSScrollEng.h"

QOR_DEFINE_DTI(cElectricBlinkEff, QorTask)

cElectricBlinkEff::SPtr cElectricBlinkEff::sInstance;
void (*cElectricBlinkEff::sBroadcastBlinkColor)(const QorColor& color) = nullptr;

namespace {

QorScroll* currentMap() {
    const QorSScrollEng* scrolls = QorSScrollEng::getInstance();
    return dynamic_cast<QorScroll*>(scrolls ? scrolls->getScroll() : nullptr);
}

// The kinds 0 and 1 named for the dimmed layers, and the map chip: every map
// layer draws through a map chip, and without it no layer would ever dim.
bool takesBlinkColor(const QorSceneGraph::QorSO& object) {
    const int32_t kind = object.getKind();
    return kind == 0 || kind == 1 || kind == QorSOMapChip::kKind;
}

} // namespace

cElectricBlinkEff::cElectricBlinkEff() = default;

cElectricBlinkEff::~cElectricBlinkEff() = default;

CO_FUNC(cElectricBlinkEff, main) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(main);
    for (;;) CO_SLEEP(0);
    CO_END;
}

void cElectricBlinkEff::start(uint8_t kind) {
    mLayers.clear();
    mKind = kind;
    const QorScroll* map = currentMap();
    mLayerCount = map ? uint8_t(map->getLayerCount()) : 0;
    for (uint32_t index = 0; index < mLayerCount; ++index) mLayers.push_back(uint8_t(index));
}

void cElectricBlinkEff::darken() {
    if (mDarkened) return;
    mDarkened = 1;
    stopCoroutines(kOrderDarken);
    startCoroutine(&cElectricBlinkEff::coDarken, new QorCoArgscoDarken({true}), kOrderDarken);
}

void cElectricBlinkEff::lighten() {
    if (!mDarkened) return;
    mDarkened = 0;
    stopCoroutines(kOrderDarken);
    startCoroutine(&cElectricBlinkEff::coDarken, new QorCoArgscoDarken({false}), kOrderDarken);
}

void cElectricBlinkEff::applyLevel(float level) {
    mLevel = level;
    const QorColor color{level, level, level, 1.0f};
    if (const QorScroll* map = currentMap())
        for (const uint8_t index : mLayers) {
            if (index >= map->getLayerCount()) continue;
            const QorScroll::QorLayer* layer = map->getLayer(index);
            QorSOMapChip* object = layer ? layer->getMapChip() : nullptr;
            if (object && takesBlinkColor(*object)) object->mModColor = color;
        }
    if (sBroadcastBlinkColor) sBroadcastBlinkColor(color);
}

// In single precision a darkening applies 17 steps (the 16th reaches
// 0.3000002, still above 0.3) and then 0.3; a lightening likewise.
CO_FUNC(cElectricBlinkEff, coDarken) {
    struct QorCoLocalImpl : QorCoLocal {
        float level = 0.0f;
        float target = 0.0f;
    };
    CO_BEGIN(coDarken);
    coLocal.level = coArgs.dark ? kLightLevel : kDarkLevel;
    coLocal.target = coArgs.dark ? kDarkLevel : kLightLevel;
    while (coArgs.dark ? coLocal.level > kDarkLevel : coLocal.level < kLightLevel) {
        coLocal.level += coArgs.dark ? -kStep : kStep;
        applyLevel(coLocal.level);
        CO_SLEEP(0);
    }
    coLocal.level = coLocal.target;
    applyLevel(coLocal.target);
    CO_END;
}
