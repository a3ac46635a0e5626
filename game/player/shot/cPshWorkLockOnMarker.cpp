#include "game/player/shot/cPshWorkLockOnMarker.h"

#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"
#include "engine/scene/QorWorkBase.h"

namespace {

const uint32_t kLockOnMarkerSequence = calcNameHash("マーカーA1");
constexpr int32_t kLockOnMarkerLayer = 8;

} // namespace

PSH_DEFINE_WORK(cPshWorkLockOnMarker, cPshWork)

cPshWorkLockOnMarker::~cPshWorkLockOnMarker() = default;

cPshWorkLockOnMarker::SPtr cPshWorkLockOnMarker::create(cHitWork* target) {
    SPtr marker(new cPshWorkLockOnMarker());
    QorWorkBase::setLayer(marker.get(), kLockOnMarkerLayer);
    marker->mTarget = target;
    return marker;
}

CO_FUNC(cPshWorkLockOnMarker, main) {
    CO_BEGIN(main);
    CO_CALL(coMain);
    CO_END;
}

CO_FUNC(cPshWorkLockOnMarker, coMain) {
    CO_BEGIN(coMain);
    {
        QorObjSeq* picture = createObjSeq(kResource, nullptr, 0);
        picture->setDrawPriority(kDrawPriority);
        picture->playSequence(kLockOnMarkerSequence);
        PlayerHandle sound;
        playSePos(sound, kSound, 0.0f, kOrderAction, true);
    }
    for (;;) {
        if (cHitWork* target = mTarget.get()) {
            math::Vector3 aim;
            target->getTargetPos(aim);
            placeAt(aim);
        }
        if (mIsEnd) break;
        CO_SLEEP(0);
    }
    end();
    CO_END;
}
