#pragma once
// The weapon bit's commands: one task at a time decides what the bits do.
// The bit work makes a command of a CreateInfo's kind, runs its begin and
// keeps it until it ends (its task end flag) or is replaced; the player
// renews its view of the player every frame.
//
// Every command's own begin calls this base's begin first and then starts
// its coroutines in group 1. Kinds 1-10 are still first forms here: each
// records its kind and takes its values from the CreateInfo.

#include "engine/runtime/QorTask.h"
#include "game/player/bit/PlBitCmnd.h"

class cPlBitCtrl;

class cPlBitCmdBase : public QorTask {
    QOR_DECLARE_DTI(cPlBitCmdBase)
    using SPtr = QorTSharedPointer<cPlBitCmdBase>;

    cPlBitCmdBase() = default;
    ~cPlBitCmdBase() override;

    // Attaches the command under task root 4 of the current scene context
    // (unattached without one) and records kind and controller; mode 1
    // places the bits around the camera.
    void begin(cPlBitCtrl* ctrl, const PlBit::Cmnd::CreateInfo& info);
    void renew(const PlBit::Cmnd::RenewInfo& info) { mRenewInfo = info; }
    // Bit i at i x 45 degrees on the circle of radius 304 around the camera
    // centre ((0, 0, 0) without scene or camera), facing 0, no tint.
    void placeBitsAroundCamera();
    // The bit work's world time scale times the application speed; 1
    // without a controller.
    float getTimeScale();
    cPlBitCtrl* getBitCtrl() const { return mBitCtrl; }
    const PlBit::Cmnd::RenewInfo& getRenewInfo() const { return mRenewInfo; }
    static const QorDTI* getStaticDTI() { return &sMyDTI; }

    int32_t mCmdKind = -1;
    // Not owned: it lives in the bit work.
    cPlBitCtrl* mBitCtrl = nullptr;
    PlBit::Cmnd::RenewInfo mRenewInfo;

protected:
    // Waits mWaitTime frames counted in getTimeScale steps; the caller goes
    // on in the step in which the wait is spent (at once for 0).
    CO_FUNC_PROTO(coWaitProc, float mWaitTime = 0.0f;);
};

#define PL_BIT_COMMAND(Class)                                                                                \
    class Class : public cPlBitCmdBase {                                                                     \
        QOR_DECLARE_DTI(Class)                                                                               \
        ~Class() override;                                                                                   \
    };

PL_BIT_COMMAND(cPlBitCmnZaruModeStartCmd)
PL_BIT_COMMAND(cPlBitCmnZaruMode_A_Cmd)
PL_BIT_COMMAND(cPlBitCmnZaruMode_D_Cmd)
PL_BIT_COMMAND(cPlBitExW_G_SquallCmd)
PL_BIT_COMMAND(cPlBitExW_R_RiperCmd)
PL_BIT_COMMAND(cPlBitExW_O_RoundCmd)

#undef PL_BIT_COMMAND

// Words 1 and 2: the draw priorities of its effect works' front and back
// sequences.
class cPlBitExW_A_NexusCmd : public cPlBitCmdBase {
    QOR_DECLARE_DTI(cPlBitExW_A_NexusCmd)
    ~cPlBitExW_A_NexusCmd() override;
    void begin(cPlBitCtrl* ctrl, const PlBit::Cmnd::CreateInfo& info);

    int32_t mPriority = 0;
    int32_t mBackPriority = 0;
};

// Word 3: the rotor's draw priority.
class cPlBitExW_S_ChopperCmd : public cPlBitCmdBase {
    QOR_DECLARE_DTI(cPlBitExW_S_ChopperCmd)
    ~cPlBitExW_S_ChopperCmd() override;
    void begin(cPlBitCtrl* ctrl, const PlBit::Cmnd::CreateInfo& info);

    int32_t mRotorPriority = 0;
};

// Word 4: the charging shot's draw priority.
class cPlBitExW_M_BurstCmd : public cPlBitCmdBase {
    QOR_DECLARE_DTI(cPlBitExW_M_BurstCmd)
    ~cPlBitExW_M_BurstCmd() override;
    void begin(cPlBitCtrl* ctrl, const PlBit::Cmnd::CreateInfo& info);

    int32_t mChargeShelPriority = 0;
};

// The link: the player's delaying time, handed on to its screen work.
class cPlBitExW_T_FrizerCmd : public cPlBitCmdBase {
    QOR_DECLARE_DTI(cPlBitExW_T_FrizerCmd)
    ~cPlBitExW_T_FrizerCmd() override;
    void begin(cPlBitCtrl* ctrl, const PlBit::Cmnd::CreateInfo& info);

    QorTWeakPointer<cPlDelayingTime> mDelayingTime;
};

// Makes the command of the info's kind and runs its begin; null for a kind
// outside 0-10.
cPlBitCmdBase::SPtr createPlBitCmd(cPlBitCtrl* ctrl, const PlBit::Cmnd::CreateInfo& info);
