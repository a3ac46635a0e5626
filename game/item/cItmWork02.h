#pragma once
// The panel pickup: the four panels A to D of a mission (letter = kind & 3;
// kinds 0 to 3 placed, 4 to 7 dropped). Touching one sets its bit in the game
// manager's panel flags, counts it in the kudos, lets the navigator tell how
// many are held, and plays the show: the get motion, three effects flying to
// the cockpit's panel display and the HUD's panel-get animation. In hard mode
// a panel ends at its start-up and, with b = 1, leaves a 1UP in its place.

#include "game/item/cItmWork.h"
#include "game/work/cObjSeq.h"

class cItmWork02 : public cItmWork {
    WORK_DECLARE_DTI(cItmWork02)

    static constexpr const char* kParamTitle = "[Itm02] zoreパネル";
    static constexpr int32_t kDrawPriority = 104;
    static constexpr int32_t kEffectDrawPriority = 212;
    static constexpr uint64_t kGetSound = 0x8000E9A44067ull;
    static constexpr uint64_t kCompleteSound = 0x80001CBC0C62ull;
    static constexpr uint64_t kAppearSound = 0x80006508FC60ull;
    // Spawn sound modes: none, at the start, at the first landing.
    enum : uint8_t { kSoundNone = 0, kSoundAtStart = 1, kSoundAtLanding = 2 };

    cItmWork02() = default;
    cItmWork02(int32_t kind, int32_t b, int32_t c, int32_t d, int32_t placementTag);
    ~cItmWork02() override;

    // The set layer's 7:2 placement (sound mode 0).
    static cItmWork02* createPlaced(const math::Vector3& point, int32_t a, int32_t b, int32_t c, int32_t d,
                                    int32_t placementTag);
    // Values (kind, 1, 0, 0, 0) at the point.
    static cItmWork02* createAt(const math::Vector3& point, int32_t kind, uint8_t soundMode);
    // Values (kind, b, 0, 0, 0) at the point.
    static cItmWork02* create(const math::Vector3& point, int32_t kind, int32_t b, uint8_t soundMode);
    // The fourteen definitions of the panel's set.
    static void registerParams();

    void onGet() override;
    bool co_initialize(QorTask::QorContext& coContext, QorTask::Stack& coStack) override;
    CO_FUNC_PROTO(co_CheckLand, );
    CO_FUNC_PROTO(co_disappear, );
    // Size 0 small, 1 middle, 2 large.
    CO_FUNC_PROTO(co_effUpdate, int32_t size = 0;);

    int32_t getItemKind() const { return mItemKind; }
    int32_t getLetter() const { return mItemKind & 3; }

    cObjSeq mSeq;
    uint8_t mSpawnSoundMode = 0;
    int32_t mItemKind = 0;
    int32_t mLeavesOneUp = 0;
};
