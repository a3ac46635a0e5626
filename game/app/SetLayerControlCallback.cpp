#include "game/app/SetLayerControlCallback.h"

#include "engine/scene/QorSetLayer.h"
#include "game/frame/cRestartPoint.h"
#include "game/work/cHitWork.h"

namespace {

// Only hit-capable works keep records.
cHitWork* asHitWork(QorWorkBase* work) {
    return work ? QorDTI::castTo<cHitWork>(work) : nullptr;
}

} // namespace

bool setLayerControlCallback(int32_t kind, void* user, QorWorkBase* work, QorSetLayer*, uint32_t index,
                             const uint8_t*) {
    auto* control = static_cast<cSetLayerControl*>(user);
    if (!control) return true;
    auto& records = control->mControlData;
    QorTSharedPointer<cSetLayerControlData> record;
    if (auto found = records.find(index); found != records.end()) record = found->second;
    cHitWork* hitWork = asHitWork(work);

    switch (kind) {
    case QorSetLayer::kCodeCreated:
        if (!hitWork) break;
        if (!record) {
            record = hitWork->createSetLayerControlData();
            if (!record) break;
            record->mValue = int32_t(index);
            records[index] = record;
        }
        hitWork->mSetLayerControlData = QorTWeakPointer<cSetLayerControlData>(record.get());
        break;
    case QorSetLayer::kCodeNear:
        if (!record) break;
        if (!work || (hitWork && hitWork->isVitalEmpty())) record->setDead();
        break;
    case QorSetLayer::kCodeRelease:
        if (!record) break;
        if (!work) {
            record->setDead();
        } else if (hitWork) {
            if (hitWork->isVitalEmpty())
                record->setDead();
            else
                hitWork->storeSetLayerControlData(*record);
        }
        break;
    case QorSetLayer::kCodeCreate:
        if (record && record->mDead == 1) return record->mFlag != 0;
        break;
    default:
        break;
    }
    return true;
}
