#pragma once
// The small effect shown at a hit: the guard spark, the hyper-guard flash,
// the slash trace, the electric spark, the chainsaw wheel and the two
// anchor-nexus flashes. Its first creation value picks one of six actions and
// its second the anchor-nexus variant; each action plays one sequence (most
// with a sound) and ends the effect when it has played. Works make it from a
// record whose kind (0 to 6) maps to action and variant:
//
//     Eff::createEffWork01(cEffWork01::CreateParams(2, position));   // a guard on task root 8
//
// The hit system reaches this creator through cHitWork::sCreateHitEffect,
// which this library installs.

#include "engine/core/QorSharedPointer.h"
#include "engine/math/Vector.h"
#include "game/work/effect/cEffWork.h"

#include <cstdint>

class cEffWork01 : public cEffWork {
    WORK_DECLARE_DTI(cEffWork01)

    struct CreateParams {
        // Layer 8 and priority 168; the rest as their defaults.
        CreateParams() = default;
        CreateParams(uint8_t kind, const math::Vector3& position) : kind(kind), position(position) {}
        CreateParams(uint8_t kind, uint8_t flipX, uint8_t flipY, const math::Vector3& position,
                     const math::Vector3& rotation, const math::Vector3& scale)
            : kind(kind), flipX(flipX), flipY(flipY), position(position), scale(scale), rotation(rotation) {}

        // 0 wheel, 1 hyper guard, 2 guard, 3 and 4 anchor nexus, 5 slash, 6 spark.
        uint8_t kind = 0;
        // 1 mirrors that axis.
        uint8_t flipX = 0;
        uint8_t flipY = 0;
        math::Vector3 position;
        math::Vector3 scale{1.0f, 1.0f, 1.0f};
        // Radians about x, y and z.
        math::Vector3 rotation;
        uint32_t layer = 8;
        int32_t drawPriority = 168;
    };

    enum Action : int32_t {
        kWheel = 0,
        kHyperGuard = 1,
        kGuard = 2,
        kANexus = 3,
        kSlash = 4,
        kSpark = 5,
        kActionCount = 6,
    };
    // The record kind's action value and variant.
    static constexpr int32_t kKindCount = 7;
    static constexpr int32_t kKinds[kKindCount][2] = {
        {kWheel, 0}, {kHyperGuard, 0}, {kGuard, 0}, {kANexus, 0}, {kANexus, 1}, {kSlash, 0}, {kSpark, 0}};

    cEffWork01() : cEffWork01(0, 0, 0) {}
    // Action value and variant; the third value is not read.
    cEffWork01(int32_t action, int32_t variant, int32_t c);
    ~cEffWork01() override;

    bool main(QorContext& coContext, Stack& coStack) override;
    // Starts the action of the first creation value and waits while it runs;
    // ends the effect at once for a value that names no action.
    CO_FUNC_PROTO(coMain, );
    // One action: its sound, its sequence, and the end once that has played.
    // Each runs under its own action name ("coActionWheel", ...).
    CO_FUNC_PROTO(coAction, int32_t action = 0;);

    int32_t mDrawPriority = 168;
};

namespace Eff {

// Made, placed on the record's layer and oriented; null for a kind above 6.
QorTSharedPointer<cEffWork01> createEffWork01(const cEffWork01::CreateParams& params);

} // namespace Eff
