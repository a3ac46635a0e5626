#pragma once
// The ice block: a solid block of the icy stages, 64 wide and 110 high
// standing on its position (lying: 112 wide and 64 high, its centre 32
// below the position). Attacks wear it down: at half life it cracks, at
// none it shatters into six shards, or melts when the last blow was of kind
// 10 to 13. Blocks come in stacks: when a lower block goes, the upper one
// shakes a while and drops; a blow of kind 0 or 6 on an upper block topples
// both sideways. Falling and toppling blocks hurt what they meet and break
// the map cells they land on. Variant 2 holds a frozen common enemy 02 that
// its breaking frees; the B blocks (6 to 8) can only be melted.
//
//     co_ActionWait --lower partner gone--> co_ActionFall --landing/hit--> co_ActionBreak
//     co_ActionWait --topple request, lower partner found--> co_ActionCollapse (both blocks)
//     co_ActionCollapse --landing/hit--> co_ActionBreak
//     any --break or melt request (co_Main)--> co_ActionBreak / co_ActionDissolve --> end
//
// Every tuning value is read from the parameter table at each use.

#include "game/gimmick/cGmkWork.h"
#include "game/hit/OzrcCollEx.h"
#include "game/work/cObjSeq.h"

#include <cstdint>

class cGmkWork08 : public cGmkWork {
    GMK_DECLARE_DTI(cGmkWork08)

    static constexpr int32_t kWorkType = 41;
    static constexpr const char* kResourceA = "CgAssets_OBJ_Gi_Gi_0008_A_Gi_0008_A_osb";
    static constexpr const char* kResourceB = "CgAssets_OBJ_Gi_Gi_0008_B_Gi_0008_B_osb";
    static constexpr const char* kEnemyResource = "CgAssets_OBJ_Zk_Zk02_Zk02_osb";
    static constexpr const char* kParamTitle = "[GMzQ08] 氷ブロック";
    static constexpr uint64_t kCrackSound = 0x8000E06AE265ull;
    static constexpr uint64_t kFallWarningSound = 0x8000050EE994ull;
    static constexpr uint64_t kToppleSound = 0x8000CEFA6AEBull;
    static constexpr uint64_t kShatterSound = 0x800039293622ull;
    static constexpr uint64_t kMeltSound = 0x8000038CE9FBull;
    static constexpr int32_t kDrawPriority = 40;
    static constexpr uint32_t kGroupWatch = 112;

    enum Variant : int32_t {
        kVertical,
        kUp,
        kUpEnemy,
        kLow,
        kLeft,
        kRight,
        kVerticalB,
        kLeftB,
        kRightB,
    };
    enum Flag : uint32_t {
        kFlagUp = 0x1,
        kFlagLow = 0x2,
        kFlagCracked = 0x4,
        kFlagToppleRequested = 0x8,
        kFlagBreakRequested = 0x20,
        kFlagLanded = 0x40,
        kFlagDissolveRequested = 0x80,
    };
    enum Param : int32_t {
        kFallPower,
        kTopplePower,
        kWarningFrames,
        kWarningAmplitude,
        kFallAcceleration,
        kFallTopSpeed,
        kToppleAcceleration,
        kToppleTopSpeed,
        kLandingShake,
        kSplitShake,
        kParamCount
    };
    enum Picture : int32_t { kMainPicture, kSecondPicture, kEnemyPicture, kPictureCount };

    cGmkWork08() = default;
    cGmkWork08(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t nodeTag);
    ~cGmkWork08() override;

    math::Vector3 getCenterPos() override;
    const char* getParamName() override;
    void setDamageColor() override;
    bool judgeAttack(cHitJudgeBlock& block) override;
    bool judgeDefense(cHitJudgeBlock& block) override;
    void onDefenseResultDamage(cHitResult::Params& entry) override;
    bool isHitAlive() override;
    QorTSharedPointer<cSetLayerControlData> createSetLayerControlData() override;

    static float getParam(int32_t index);
    static uint32_t getResourceHash(bool bBlock);

    int32_t variant() const { return mCreateArg0; }
    bool isLying() const;
    bool isBBlock() const;
    bool isUpper() const { return (mFlags & kFlagUp) != 0; }
    bool isLower() const { return (mFlags & kFlagLow) != 0; }
    float getAngle() const;

    void startCollapse(float direction);
    void startFallIfWaiting();
    math::Vector3 getCentreOffset() const;
    math::Vector3 getRotatedCentreOffset() const;
    // 2 melted, 1 toppled onto the ground, 0 otherwise.
    int32_t getPieceKind() const;
    void scatterDebris(const math::Vector3& point, float side, int32_t type);
    void spawnLandingSmoke(bool afterTopple);
    void spawnMeltSparkle(const math::Vector3& point);
    bool isInViewWindow();
    // The first block of the gimmick group strictly within 32 in x: of
    // variant 3 for the lower partner, of variant 1 or 2 for the upper one.
    cGmkWork08* findPartner(bool lower);
    void setHitRects(int32_t set);
    void initHit();

    CO_FUNC_PROTO(co_OnCreate, );
    CO_FUNC_PROTO(co_Main, );
    CO_FUNC_PROTO(co_ActionWait, );
    CO_FUNC_PROTO(co_ActionFall, );
    CO_FUNC_PROTO(co_ActionCollapse, );
    CO_FUNC_PROTO(co_ActionBreak, );
    CO_FUNC_PROTO(co_ActionDissolve, );

    cObjSeq mPictures[kPictureCount];
    float mCollapseDir = 0.0f;
    uint32_t mFlags = 0;

protected:
    // Seams for the tests: the map cells broken and the shards made.
    virtual void breakCells(const OzrcCollEx::Rect& rect);
    virtual void spawnPiece(const math::Vector3& point, int32_t kind, int32_t index, uint32_t resource,
                            float angle);

private:
    void showCrack(bool shown);
    void setPictureTranslationX(float x);
    void setAddColor(float level);
    void leaveSolid();
    void hitOff();
    void freeEnemy();
    void shakeCameraBy(float value);
    void playPosSound(uint64_t cue);
    void playMotion(int32_t picture, uint32_t motion);
    void landAfterTopple();
};
