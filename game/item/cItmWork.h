#pragma once
// The base of every collectable item. An item lives on drawing layer 10 and
// runs, in group 64, its start-up (co_initializeItm: a placed item that was
// collected before ends at once when the set layer re-creates it, then the
// subclass's co_initialize), its collection test (co_main: touch or break,
// then onGet once) and its life time (co_checkLifeTime: blinking from the
// blink start, gone at 0; -1 never expires). co_drop is the shared hop and
// fall with bounces, in the action group 128:
//
//     auto* core = new cItmWork01(0, 0, 0, 0, 0);
//     core->setLifeTime(-2.0f);   // the parameter set's life time
//     core->startDropRandom();
//
// The placement tag (the set layer's identifier, 0 for spawned items) is the
// node word mNodeType; the node's user word carries the item tag 7.

#include "game/work/cActWork.h"

#include <cstdint>

namespace Hit {
struct AttackParams;
}

class cItmWork : public cActWork {
    WORK_DECLARE_DTI(cItmWork)

    enum : uint32_t { kOrderItem = 64, kFlagCollected = 2 };
    static constexpr int32_t kLayer = 10;
    static constexpr uint32_t kItemNodeTag = 7;
    static constexpr uint32_t kResourceHash = 0xF092B739;
    static constexpr const char* kResourceName = "CgAssets_OBJ_Eff_Ef_all1_Ef_all1_osb";
    static constexpr const char* kParamTitle = "[Itm] アイテム基底";

    cItmWork();
    cItmWork(int32_t a, int32_t b, int32_t c, int32_t d, int32_t placementTag);
    ~cItmWork() override;

    // Applies the item once it is collected; nothing here.
    virtual void onGet();
    // Prepares the item before it can be collected; may wait frames.
    CO_ARGS(co_initialize, );
    virtual bool co_initialize(QorTask::QorContext& coContext, QorTask::Stack& coStack);

    CO_FUNC_PROTO(co_initializeItm, );
    CO_FUNC_PROTO(co_main, );
    CO_FUNC_PROTO(co_checkLifeTime, );
    CO_FUNC_PROTO(co_blinkDisappear, );
    CO_FUNC_PROTO(co_drop, float vx = 0.0f; float vy = 0.0f;);

    // 0 touch (first party on), 1 break (second party on); others only stored.
    void setCollectMode(uint8_t mode);
    // -2 takes the parameter set's life time.
    void setLifeTime(float frames);
    static float getDefaultLifeTime();
    // co_drop as the main action; the z velocity is not used.
    void startDrop(float vx, float vy, float vz);
    // A hop of x in [-2.5, 2.5] and y in [3, 5]; (0, 0) without a scene.
    void startDropRandom();
    // The first player work within 960 x 540 of the item's centre, or null.
    cActWork* findPlayerInRange();

    QorTSharedPointer<cSetLayerControlData> createSetLayerControlData() override;
    void storeSetLayerControlData(cSetLayerControlData& record) override;

    // The three definitions of the base set.
    static void registerParams();
    // The attack record every item shares: preset 0/31 with no extra
    // attribute bits and all reaction bits.
    static const Hit::AttackParams& getAttackParams();
    // Hit kind 8 with the attack rows and the "DUMMY" record's gauges
    // (gauge kind 0 or 1 kept, else 0), then collect mode 0.
    void initItemHit(const Hit::AttackParams* attacks, int32_t count);
    // The adjustment record the items pass: defaults with the box, the mode
    // and the last option byte.
    static AdjustInitializeParams makeAdjustParams(int32_t centreY, int32_t width, int32_t height,
                                                   int32_t mode, int8_t lastOption);
    // Position and previous position; the adjuster forgets its contacts.
    void placeAt(const math::Vector3& point);
    // A sequence's motion is over: no sequence, no player or a finished one.
    static bool isMotionOver(const QorObjSeq* seq);
    int32_t getPlacementTag() const { return static_cast<int32_t>(mNodeType); }

    uint8_t mCollectMode = 0;
    float mLifeTime = -1.0f;
    uint32_t mItemFlags = 0;

private:
    enum class DropStep { kFalling, kRest, kFellOut };
    // One frame of the falling state after the limit and the contacts.
    DropStep stepDrop(float limit);
};
