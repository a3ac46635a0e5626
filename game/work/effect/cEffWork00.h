#pragma once
// The common sprite effect: one animation of the common effect resource at a
// point (an electric or a flammable explosion), optionally shaking the camera
// and vibrating the pads; it disappears in the frame its animation is seen
// finished and is detached at its next update. Its kind (first creation
// value, 0 to 3) picks the sequence and the vibration strength:
//
//     Eff::createPresetEffWork00(3, {x, y, 0});   // electric, scale 1.2
//
// makes, places and starts one on task root 9.

#include "engine/core/QorSharedPointer.h"
#include "engine/math/Vector.h"
#include "game/hit/OzrcTaskVibration.h"
#include "game/work/cObjSeq.h"
#include "game/work/effect/cEffWork.h"

#include <cstdint>

class cEffWork00 : public cEffWork {
    WORK_DECLARE_DTI(cEffWork00)

    struct CreateParams {
        int32_t kind = 2;
        math::Vector3 position;
        uint32_t layer = 9;
        int32_t drawPriority = 167;
        float scale = 1.0f;
        // Not read by the effect.
        uint8_t flag = 1;
        uint8_t cameraShake = 0;
        uint8_t vibration = 1;
        // Negative: the kind's strength.
        float vibrationStrength = -1.0f;
    };
    struct Kind {
        uint32_t resource;
        uint32_t sequence;
        float shake;
        float vibrationStrength;
    };
    static constexpr int32_t kKindCount = 4;
    static const Kind kKinds[kKindCount];

    cEffWork00() : cEffWork00(0, 0, 0) {}
    // Only the kind is read; the multiplicative and additive colours of the
    // layer are not inherited.
    cEffWork00(int32_t kind, int32_t b, int32_t c);
    ~cEffWork00() override;

    bool main(QorContext& coContext, Stack& coStack) override;
    CO_FUNC_PROTO(coMain, );

    // Position and scale, the sequence of the effect's kind, then the camera
    // shake and the pad vibration the record asks for.
    void setup(const CreateParams& params);
    // The pad vibration of the record for a kind: ten frames on both motors
    // at once, by the effect's screen position.
    static OzrcTaskVibration::Request makeVibrationRequest(const CreateParams& params, const Kind& kind);

    cObjSeq mSeq;
};

namespace Eff {

// Null for a kind outside 0 to 3.
QorTSharedPointer<cEffWork00> createEffWork00(const cEffWork00::CreateParams& params);
// The preset record at the position: kind 2 on layer 9 at priority 167,
// scale 1, vibrating with the kind's strength. A preset index of 0 to 3
// becomes the kind (3 also scales by 1.2); any other keeps kind 2.
cEffWork00::CreateParams makePresetEffWork00Params(int32_t presetIndex, const math::Vector3& position);
QorTSharedPointer<cEffWork00> createPresetEffWork00(int32_t presetIndex, const math::Vector3& position);
QorTSharedPointer<cEffWork00> createPresetEffWork00Zero(const math::Vector3& position);
QorTSharedPointer<cEffWork00> createScaledEffWork00(const math::Vector3& position, float scale);

} // namespace Eff
