#pragma once
// The general one-shot: one named sequence of any object-sequence resource,
// played once at a point with a scale and a turn about z, the effect ending
// with it. Works that need no picture logic of their own use it:
//
//     Eff::OneShot::cEffWorkOneshot::CreateParams params;
//     params.resource = 0xE25196EFu;
//     params.sequence = calcNameHash("ダメージエフェクト");
//     params.position = centre;
//     Eff::createOneshot(params);            // on task root 9, priority 168
//
// It keeps its resource's own shaders and has no descriptor of its own: it
// reflects and answers getDTI as cEffWork.

#include "engine/core/QorSharedPointer.h"
#include "engine/math/Vector.h"
#include "game/work/cObjSeq.h"
#include "game/work/effect/cEffWork.h"

#include <cstdint>

namespace Eff::OneShot {

class cEffWorkOneshot : public cEffWork {
public:
    struct CreateParams {
        uint32_t layer = 9;
        int32_t drawPriority = 168;
        // Name hash of the object-sequence resource.
        uint32_t resource = 0;
        math::Vector3 position;
        math::Vector3 scale{1.0f, 1.0f, 1.0f};
        // Radians.
        float rotationZ = 0.0f;
        // 0 or 1: plays the sequence once and ends; any other value ends at
        // once, before anything is drawn.
        int32_t endMode = 0;
        uint32_t sequence = 0;
        // Copied with the record, never read.
        uint32_t reserved[3] = {};
    };

    // Placed on the record's layer, posed and given its sequence; the end
    // mode decides between playing it and ending.
    explicit cEffWorkOneshot(const CreateParams& params);
    ~cEffWorkOneshot() override;

    // Plays the record's sequence and ends the effect once it has played.
    CO_FUNC_PROTO(co_playEnd, );

    CreateParams mParams;
    cObjSeq mSeq;
};

} // namespace Eff::OneShot

namespace Eff {

QorTSharedPointer<OneShot::cEffWorkOneshot>
createOneshot(const OneShot::cEffWorkOneshot::CreateParams& params);

} // namespace Eff
