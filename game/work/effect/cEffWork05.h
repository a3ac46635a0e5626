#pragma once
// The finishing cut of a slashing attack: the cut and its spark, two pictures
// of the common effect resource at one point, each switched on or off, placed
// with its own offset and scale, drawn at its own priority and running for
// its own life (0: until its animation ends). The effect ends when both have
// stopped:
//
//     cEffWork05::CreateParams params({x, y, 0}, 1, 0, 2.0f);   // cut mirrored, spark doubled
//     Eff::createEffWork05(params);
//
// Both pictures exist whatever the variant (first creation value: 0 both,
// 1 the cut only, 2 the spark only); the variant decides which start. A
// stopped picture stays where it is until the effect goes.

#include "engine/core/QorSharedPointer.h"
#include "engine/math/Vector.h"
#include "game/work/cObjSeq.h"
#include "game/work/effect/cEffWork.h"

#include <cstdint>

class cEffWork05 : public cEffWork {
    WORK_DECLARE_DTI(cEffWork05)

    static constexpr int32_t kCutPriority = 167;
    static constexpr int32_t kSparkPriority = 165;

    struct CreateParams {
        struct Sprite {
            // The cut's defaults (priority 167) or the spark's (165).
            static Sprite cut() { return Sprite(kCutPriority); }
            static Sprite spark() { return Sprite(kSparkPriority); }
            explicit Sprite(int32_t drawPriority) : drawPriority(drawPriority) {}

            uint8_t enabled = 1;
            int32_t drawPriority;
            // Frames it counts as running; 0: until its animation ends.
            float life = 0.0f;
            // The picture's translation and scale relative to the effect.
            math::Vector3 offset;
            math::Vector3 scale{1.0f, 1.0f, 1.0f};
        };

        explicit CreateParams(const math::Vector3& position) : position(position) {}
        // The cut at (±1, 1, 1) and the spark at (±s, s, 1), negative where
        // the flip byte is 1.
        CreateParams(const math::Vector3& position, uint8_t cutFlipX, uint8_t sparkFlipX, float sparkSize);

        math::Vector3 position;
        uint32_t layer = 9;
        Sprite cut = Sprite::cut();
        Sprite spark = Sprite::spark();
    };

    cEffWork05() : cEffWork05(0, 0, 0, 0) {}
    // Makes both pictures (cut at 167, spark at 165); the layer's colours are
    // not inherited.
    cEffWork05(int32_t variant, int32_t b, int32_t c, int32_t d);
    ~cEffWork05() override;

    // Places the effect, starts the pictures of its variant with the
    // record's sprites and starts co_Update.
    void setup(const CreateParams& params);
    // Counts the lives in world time and ends the effect two steps after
    // both pictures have stopped.
    CO_FUNC_PROTO(co_Update, );

    float mCutLife = 0.0f;
    float mSparkLife = 0.0f;
    uint8_t mCutRunning = 0;
    uint8_t mSparkRunning = 0;
    cObjSeq mCut;
    cObjSeq mSpark;
};

namespace Eff {

// Made, set up and placed on the record's layer; null when neither picture is enabled.
QorTSharedPointer<cEffWork05> createEffWork05(const cEffWork05::CreateParams& params);

} // namespace Eff
