#pragma once
// The splash where something enters water or lands in sand: one of four
// splash animations of the common effect resource, with its sound, moved
// onto the surface found below the requested point unless asked not to:
//
//     cEffWork06::create(cEffWork06::CreateParams(cEffWork06::kWater, 1, 0, {x, y, 0}));
//
// plays "水面しぶきA" on the water surface under (x, y), on task root 9.

#include "engine/core/QorSharedPointer.h"
#include "engine/math/Vector.h"
#include "game/work/effect/cEffWork.h"

#include <cstdint>

class cEffWork06 : public cEffWork {
    WORK_DECLARE_DTI(cEffWork06)

    enum Kind : uint8_t { kWater = 0, kSand = 1, kKindCount = 2 };
    static constexpr uint8_t kVariantCount = 4;

    struct CreateParams {
        // Only the fields after the position, at their defaults.
        CreateParams() = default;
        CreateParams(uint8_t kind, uint8_t variant, uint8_t flipX, const math::Vector3& position)
            : kind(kind), variant(variant), flipX(flipX), position(position) {}

        uint8_t kind = kWater;
        // 0 to 3.
        uint8_t variant = 0;
        // 1 mirrors the splash horizontally.
        uint8_t flipX = 0;
        math::Vector3 position;
        uint32_t layer = 9;
        int32_t drawPriority = 168;
        // Non-zero: onto the surface found below the point.
        uint8_t snap = 1;
        uint8_t playSound = 1;
        // 0 or 1: which of the variant's two sounds; 2 or more: none.
        uint8_t soundChoice = 0;
        // Added to the final position.
        math::Vector3 offset;
    };

    struct Splash {
        uint32_t sequence;
        uint64_t sounds[2];
    };
    // The row of a kind (0 or 1) and a variant (0 to 3).
    static const Splash& getSplash(uint8_t kind, uint8_t variant);

    cEffWork06() : cEffWork06(0, 0, 0) {}
    // Kind and variant; the third value is not read. The layer's
    // multiplicative and additive colours are not inherited.
    cEffWork06(int32_t kind, int32_t variant, int32_t c);
    ~cEffWork06() override;

    // Made, placed on the record's layer and positioned; null for a kind of
    // 2 or more or a variant of 4 or more.
    static QorTSharedPointer<cEffWork06> create(const CreateParams& params);

    // Starts the animation and its sound; ends the splash with the animation.
    bool main(QorContext& coContext, Stack& coStack) override;

    int32_t mDrawPriority = 168;
    uint8_t mPlaySound = 0;
    uint8_t mSoundChoice = 0;
};

namespace Eff {

QorTSharedPointer<cEffWork06> createEffWork06(const cEffWork06::CreateParams& params);

} // namespace Eff
