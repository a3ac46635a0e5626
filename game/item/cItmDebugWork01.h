#pragma once
// A breakable box for trying the items out: break mode with a durability of
// its own; when the player's attacks use it up it releases the items of its
// content kind a (2, 3 cores worth a set amount, 4 a super core, 5 orbs, 6 a
// 1UP, 7 to 10 the panels A to D), opens and vanishes. Made by class name only.

#include "game/item/cItmWork.h"
#include "game/work/cObjSeq.h"

class cItmDebugWork01 : public cItmWork {
    WORK_DECLARE_DTI(cItmDebugWork01)

    static constexpr const char* kParamTitle = "[ItmDebug01] アイテムボックス";
    static constexpr int32_t kDrawPriority = 40;
    static constexpr uint64_t kOpenSound = 0x80009C020E5Eull;

    cItmDebugWork01() = default;
    cItmDebugWork01(int32_t kind, int32_t b, int32_t c, int32_t d, int32_t placementTag);
    ~cItmDebugWork01() override;

    // 24 units above the position.
    void getVitalGaugePos(math::Vector3& out) override;
    // Not brought back once broken (flag 0).
    QorTSharedPointer<cSetLayerControlData> createSetLayerControlData() override;
    void storeSetLayerControlData(cSetLayerControlData& record) override;
    void onGet() override;
    CO_FUNC_PROTO(co_open, );

    int32_t getContentKind() const { return mContentKind; }

    cObjSeq mSeq;
    int32_t mContentKind = 0;

private:
    void releaseContent();
};
