#pragma once
// The gate: a shutter that blocks the way. Closed it is a solid box that
// takes hits; open it is neither solid nor hittable. Events open and close it
// by its identifier (creation value b); by its kind (creation value a) it also
// opens for the player walking up to it, or closes behind a player who has
// passed through. Enough hits break it into its damaged look, and further
// hits throw debris, at most once every 15 frames. Its open or closed state
// and its broken look survive its re-creation by the set layer. Kind 4 is the
// lamp variant, with a picture of its own, which opens only when the save
// data's flag block is complete and never closes again by a movement.

#include "game/gimmick/cGmkShutterWork.h"
#include "game/work/cObjSeq.h"
#include "game/work/effect/cEffWork02.h"

class cGmkWork12 : public cGmkShutterWork {
    GMK_DECLARE_DTI(cGmkWork12)

    static constexpr int32_t kWorkType = 45;
    enum State : int32_t { kOpen = 0, kOpening = 1, kClosed = 2, kClosing = 3 };
    // Flags: opens for the player; closes behind the player; the player is
    // inside the trigger box; the gate has closed behind the player.
    enum Flag : int32_t {
        kFlagAutoOpen = 0,
        kFlagAutoClose = 1,
        kFlagPlayerInside = 2,
        kFlagClosedBehind = 3
    };
    // Approach settings (creation value c): where the player may come from.
    enum Approach : int32_t { kEitherSide = 0, kFromRight = 1, kFromLeft = 2, kNeitherSide = 3 };

    static constexpr const char* kResourceName = "CgAssets_OBJ_Gi_Gi_0012_Gi_0012_osb";
    static constexpr const char* kLampResourceName = "CgAssets_OBJ_Gi_Gi_1201_Gi_1201_osb";
    static constexpr uint64_t kOpenSound = 0x8000555B25ACull;
    static constexpr uint64_t kCloseSound = 0x8000972378DEull;
    static constexpr uint64_t kBreakSound = 0x80004E201048ull;
    static constexpr float kLampOpenFrames = 90.0f;
    static constexpr float kDebrisPauseFrames = 15.0f;
    // The trigger box around the centre, and how far past the centre a
    // player must go before the gate closes behind it.
    static constexpr float kBoxHalfWidth = 28.0f;
    static constexpr float kBoxHalfHeight = 40.0f;
    static constexpr float kPassDistance = 20.0f;

    cGmkWork12() = default;
    cGmkWork12(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t nodeTag);
    ~cGmkWork12() override;

    bool main(QorContext& coContext, Stack& coStack) override;
    math::Vector3 getCenterPos() override;
    void setDamageColor() override;
    bool judgeDefense(cHitJudgeBlock& block) override;
    void onDefenseResultDamage(cHitResult::Params& entry) override;
    QorTSharedPointer<cSetLayerControlData> createSetLayerControlData() override;
    void storeSetLayerControlData(cSetLayerControlData& record) override;
    bool isVitalEmpty() override;
    int32_t getShutterId() override;
    void requestOpen(const Request& request) override;
    void requestClose(const Request& request) override;
    bool isStill() override;
    bool checkFlag() override;
    void skipMove() override;

    // Stage and boss events switch the automatic behaviour of gates they
    // booted on (it then runs whatever the kind) and off.
    void setIdle(bool on);

    CO_FUNC_PROTO(co_getLayerControlData, );
    CO_FUNC_PROTO(co_Idie, );
    CO_FUNC_PROTO(co_reqOpen, );
    CO_FUNC_PROTO(co_reqClose, );
    CO_FUNC_PROTO(co_reqOpenSkip, );
    CO_FUNC_PROTO(co_reqCloseSkip, );
    CO_FUNC_PROTO(co_bootPieceTimer, );

    bool testFlag(int32_t flag) const { return mFlags[flag] != 0; }
    int32_t getState() const { return mState; }

    cObjSeq mPicture;
    int32_t mState = kClosed;
    int32_t mApproach = 0;
    uint8_t mFlags[4] = {};
    uint8_t mBroken = 0;
    uint8_t mLamp = 0;
    uint8_t mLampComplete = 0;
    uint8_t mDebrisReady = 1;
    // The side the player entered the box from: +1 from the left, -1 from the right.
    float mEntrySide = 0.0f;
    // The last open or close sound, kept so that a skip can stop it.
    PlayerHandle mSound;

protected:
    // Throws one debris piece; a seam for the tests.
    virtual void throwPiece(const cEffWork02::PieceParams& piece);

private:
    enum Motion : int32_t { kWaitClose, kOpenMotion, kWaitOpen, kCloseMotion };
    void playMotion(Motion motion);
    bool isMotionEnded() const;
    // The end states, as an immediate request sets them.
    void setOpenNow();
    void setClosedNow();
    void setSolid(bool on);
    void playKeptSound(uint64_t cue);
    void stopKeptSound();
    void throwDebris(bool leftSide);
};
