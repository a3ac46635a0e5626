#pragma once
// The magma: a body of lava that a stage event boots and then drives by
// requests. It hides the lava cells of its block on map layer 7 when it
// starts, then rises (kinds 0 and 2) or flows right (kind 1) towards its end,
// giving the cells back row by row (or column by column) behind its front,
// sizing its attack to the part it has covered, shaking the screen while the
// player stands in its span and throwing lava debris while it is in view.
//
//     coInitialize (64) -> idle
//     "移動開始" -> coActMoveStart -> coActMoveUp / coActMoveRight -> past the end: idle
//         (beside them, in 128: debris, shake, cells and attack rectangles)
//     "移動停止" -> coActMoveStop -> after the pause: coActMoveStart
//     "終了" -> coActDisappear: fades the picture and layer 7 -> idle
//
// Map rows count upward, like y: a rising magma reveals rows of growing index.

#include "engine/core/QorSharedPointer.h"
#include "engine/sound/QorSSoundEng.h"
#include "game/gimmick/cGmkWork.h"
#include "game/work/cObjSeq.h"

#include <cstdint>
#include <vector>

class cGmkWork16 : public cGmkWork {
    GMK_DECLARE_DTI(cGmkWork16)

    static constexpr int32_t kWorkType = 49;
    static constexpr const char* kResourceNames[2] = {"CgAssets_OBJ_Gi_Gi_0201_A_Gi_0201_A_osb",
                                                      "CgAssets_OBJ_Gi_Gi_0201_B_Gi_0201_B_osb"};
    static constexpr const char* kParamTitle = "[GmkzQ16] マグマ";
    static constexpr uint64_t kFlowSound = 0x80006D329917ull;
    static constexpr uint64_t kFlowSoundHighSpeed = 0x8000988C259Aull;
    static constexpr uint64_t kRumbleSound = 0x8000FEA59F82ull;
    static constexpr int32_t kDrawPriority = 210;
    static constexpr int32_t kLavaLayer = 7;
    enum Kind : int32_t { kVertical = 0, kHorizontal = 1, kVerticalHighSpeed = 2 };
    enum Param : int32_t {
        kContactPower,
        kRiseSpeed,
        kRiseSpeedHigh,
        kRightSpeed,
        kShakeMax,
        kShakeMin,
        kShakeMinDistance,
        kDebrisIntervalSecond,
        kDebrisIntervalFirst,
        kFadeOutTime,
        kParamCount
    };

    // Inert: no group, picture, hit or coroutine.
    cGmkWork16() = default;
    cGmkWork16(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t nodeTag);
    ~cGmkWork16() override;
    // The kind table's factory: the point it places the magma at is also its origin.
    static cGmkWork16* createPlaced(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t nodeTag);

    void onAttach() override;
    math::Vector3 getCenterPos() override;
    void requestEventAction(const EventActionParams& params) override;
    // The idle flag: true while the magma rests.
    bool isEventActionBusy() override;
    const char* getParamName() override;
    bool judgeAttack(cHitJudgeBlock& block) override;
    bool acceptNearestJudgeFirst(cHitJudgeBlock& block) override;
    QorTSharedPointer<cSetLayerControlData> createSetLayerControlData() override;
    float getGravity() override;

    static float getParam(int32_t index);
    int32_t kind() const { return mCreateArg0; }
    // The block's first map column.
    int32_t firstColumn() const;
    // Every cell of the block on layer 7 := 0; the saved cells stay.
    void clearCells();
    bool isInView();
    // The first cActWork of the player group, or null.
    static cActWork* findPlayer();

    CO_FUNC_PROTO(coInitialize, );
    CO_FUNC_PROTO(coActMoveStart, );
    CO_FUNC_PROTO(coActMoveStop, float pause = 0.0f;);
    CO_FUNC_PROTO(coActMoveUp, );
    CO_FUNC_PROTO(coActMoveRight, );
    CO_FUNC_PROTO(coActDisappear, );
    CO_FUNC_PROTO(coUpdateCellAndHitRect_Up, );
    CO_FUNC_PROTO(coUpdateCellAndHitRect_Right, );
    CO_FUNC_PROTO(coSubActBootingDebri, );
    CO_FUNC_PROTO(coSubActShake, );

    uint32_t mVariant = 0;
    cObjSeq mPicture;
    math::Vector3 mEndPos;
    math::Vector3 mOrigin;
    // rows x columns copies of the block's cells (low 16 bits), row 0 first.
    std::vector<uint32_t> mSavedCells;
    uint32_t mRows = 0;
    uint32_t mColumns = 0;
    uint8_t mIdle = 0;
    QorTWeakPointer<QorSSoundEng::QorPlayer> mFlowSound;
    QorTWeakPointer<QorSSoundEng::QorPlayer> mRumbleSound;

protected:
    // Seam for the tests: one piece of lava debris.
    virtual void spawnDebris(uint32_t sequence, const math::Vector3& position, const math::Vector3& velocity);

private:
    void setPictureAlpha(float alpha);
    void setLayerColor(float alpha);
    void restartSounds();
    void startMove(float speed, int32_t channel);
    bool pastEnd(float position, float end) const { return end != 0.0f && position > end; }

    // Set by the placement factory: the position the work joins the tree at
    // (the placement point) becomes the origin.
    uint8_t mOriginPending = 0;
};
