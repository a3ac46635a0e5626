#pragma once
// Sand smoke: a cluster of small puffs bursting from a point (dust where a
// heavy body lands, sand a boss kicks up). Each puff is one cEffWork04 that
// shows one smoke sprite, moves outward slowing down, grows, fades and ends.
// One record describes the whole cluster; its ranges become per-puff values
// through a short random walk, so the puffs spread evenly rather than clump:
//
//     cEffWork04::SmokeParams params;
//     Eff::initSandSmokeParams(params, 2);        // the large preset: 8 puffs
//     params.position = {x, y, 0};
//     Eff::spawnSandSmoke(params);
//
// Eff::createSandSmokeSpan makes three clusters along a horizontal span.

#include "engine/math/Vector.h"
#include "game/work/cObjSeq.h"
#include "game/work/effect/cEffWork.h"

#include <cstdint>

class cEffWork04 : public cEffWork {
    WORK_DECLARE_DTI(cEffWork04)

    // Bit of the flag word: the puff sinks once its vertical motion has ended.
    static constexpr uint32_t kFlagSink = 0x2;
    // A sprite variant of none.
    static constexpr int32_t kNoVariant = 4;
    static constexpr int32_t kRandomValues = 7;

    struct SmokeSprite {
        cObjSeq seq;
        int32_t current = kNoVariant;
        int32_t requested = kNoVariant;
        // 0 plain smoke, 1 sand.
        int32_t set = 0;
        uint8_t flag = 0;
    };

    // The cluster record; Eff::initSandSmokeParams fills the presets.
    struct SmokeParams {
        uint8_t spriteSet = 0;
        math::Vector3 position;
        // Need not be normalised; zero bursts along (0, 1, 0).
        math::Vector3 direction{0.0f, 1.0f, 0.0f};
        // Puffs before the size factor.
        int32_t count = 4;
        // Multiplies the count, the ranges and the distances.
        float sizeFactor = 1.0f;
        // R: a puff's random values lie in 0 to R - 1.
        uint32_t randomRange = 8;
        uint32_t layer = 9;
        int32_t drawPriority = 168;
        float distanceBase = 0.0f;
        float distanceSpread = 12.0f;
        // Radians: the largest turn of a puff's direction.
        float angleSpread = 0.2617994f;
        // The motion's distance.
        float speedBase = 8.0f;
        float speedSpread = 16.0f;
        // Share of the fade time added to the motion time.
        float fadeShare = 0.25f;
        int32_t curveX = 2;
        int32_t curveY = 2;
        float holdBase = 8.0f;
        float holdSpread = 4.0f;
        float fadeBase = 8.0f;
        float fadeSpread = 4.0f;
        float scaleXBase = 0.5f;
        float scaleXSpread = 0.25f;
        // Factors of the scale at the start and at the end of its tween.
        float scaleXStart = 0.25f;
        float scaleXEnd = 1.0f;
        int32_t scaleXCurve = 2;
        float scaleYBase = 0.5f;
        float scaleYSpread = 0.25f;
        float scaleYStart = 0.25f;
        float scaleYEnd = 1.0f;
        int32_t scaleYCurve = 2;
        // Share of the fade time in the scale tween's length.
        float scaleTimeFactor = 1.0f;
        float modColor[4] = {1.0f, 1.0f, 1.0f, 0.25f};
        float addColor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        // Non-zero: the puffs ignore their parent's time scale.
        uint8_t noSpeedInheritance = 0;
        float yOffset = -8.0f;
        // Non-zero: each puff gets a terrain body.
        uint8_t terrain = 0;
        uint8_t sink = 0;
        // 0 none, 1 to 5 a smoke colour of the collision materials.
        uint8_t colorPreset = 0;
    };

    // One puff's draws: its sprite variant, seven values below R and the
    // sign of its horizontal scale.
    struct SmokeRandom {
        int32_t variant = 0;
        uint32_t values[kRandomValues] = {};
        float sign = 1.0f;
    };

    struct SpriteEntry {
        uint32_t sequence;
        uint8_t flag;
        int32_t width;
        int32_t height;
    };
    // The variant is taken modulo 4; set 0 is plain smoke, any other sand.
    static const SpriteEntry& getSmokeSprite(int32_t variant, int32_t set);

    // Values 0; the layer's colours stay inherited.
    cEffWork04() = default;
    // The multiplicative and additive colours of the layer are not inherited.
    cEffWork04(int32_t a, int32_t b, int32_t c, int32_t d);
    ~cEffWork04() override;

    // The puffs of one cluster, on the generator of the current scene's
    // application; nothing without one, or for a range R below 2.
    static void spawnCluster(const SmokeParams& params);
    // Told of every cluster asked for, before its puffs are made (test
    // recorders); null by default.
    static void (*sClusterObserver)(const SmokeParams& params);
    // The terrain body of a puff: its plain sprite's box standing on the
    // position, settled onto the ground below at once.
    static AdjustInitializeParams makeTerrainBody(int32_t variant);
    // One puff from the record and its draws: sprite, terrain body, times,
    // motion, scale, position and colours.
    void setup(const SmokeParams& params, const SmokeRandom& random);

    // The puff's life: the fade starts when fade frames are left, the sink
    // once the vertical motion has ended; it ends when its life runs out.
    bool main(QorContext& coContext, Stack& coStack) override;

    uint32_t mFlags = 0;
    SmokeSprite mSprite;
    float mHoldTime = 0.0f;
    float mFadeTime = 0.0f;
};

namespace Eff {

// The default record, then the preset of size 1 (small) or 2 (large); any
// other size keeps the defaults.
void initSandSmokeParams(cEffWork04::SmokeParams& params, int32_t size);
// Three clusters of the size's preset: at both ends of the span, bursting
// outward and up, and half a cluster at the centre bursting up.
void createSandSmokeSpan(int32_t size, const math::Vector3& centre, float width, uint8_t colorPreset);
void spawnSandSmoke(const cEffWork04::SmokeParams& params);
// One default cluster at the position.
void spawnSandSmokeAt(const math::Vector3& position, const math::Vector3& direction, uint8_t colorPreset);

} // namespace Eff
