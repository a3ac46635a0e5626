#pragma once
// The stage light dimmer: fades a grey level between 1.0 (full light) and 0.3
// and gives it, as the multiplicative colour (l, l, l, 1), to the layers of
// the current map and, through the gimmick broadcast, to every gimmick. One
// instance per stage, held by the global pointer: the stage makes it, starts
// it on each area and ends it; the player darkens and lightens it.
//
//     cElectricBlinkEff::sInstance->darken();    // 18 levels down to 0.3
//     cElectricBlinkEff::sInstance->lighten();   // and back up to 1.0
//
// Each fade steps 0.04375 per update whatever the time scales; a new fade
// replaces the running one and starts from its own start level. A darken
// while dark and a lighten while light are ignored.

#include "engine/core/QorSharedPointer.h"
#include "engine/runtime/QorColor.h"
#include "engine/runtime/QorObjParams.h"
#include "engine/runtime/QorTask.h"

#include <cstdint>
#include <vector>

class cElectricBlinkEff : public QorTask, public QorObjParams {
    QOR_DECLARE_DTI(cElectricBlinkEff)

public:
    using SPtr = QorTSharedPointer<cElectricBlinkEff>;
    // The stage hangs it under this task root.
    static constexpr int32_t kTaskRoot = 28;
    static constexpr uint32_t kOrderDarken = 384;
    static constexpr float kStep = 0.04375f;
    static constexpr float kDarkLevel = 0.3f;
    static constexpr float kLightLevel = 1.0f;

    cElectricBlinkEff();
    ~cElectricBlinkEff() override;

    // Waits, frame after frame, as long as the task lives.
    bool main(QorContext& coContext, Stack& coStack) override;

    // Keeps the kind and lists the current map's layers (none without a map).
    void start(uint8_t kind);
    void darken();
    void lighten();
    // The grey to the listed layers still on the map whose scene object
    // takes it, and to the gimmicks.
    void applyLevel(float level);

    CO_FUNC_PROTO(coDarken, bool dark = false;);

    // The one instance; null between stages.
    static SPtr sInstance;
    // Gives the colour to every gimmick of the gimmick group; the gimmick
    // library, above this one, installs it.
    static void (*sBroadcastBlinkColor)(const QorColor& color);

    // Kept; nothing reads it.
    uint8_t mKind = 0;
    std::vector<uint8_t> mLayers;
    // The map's layer count when the list was made, modulo 256.
    uint8_t mLayerCount = 0;
    // The level last applied.
    float mLevel = 0.0f;
    uint8_t mDarkened = 0;
};
