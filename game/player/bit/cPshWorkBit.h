#pragma once
// The visible body of the player's weapon bits and the holder of their one
// running command. The player makes it with the creation values (0, 8, 0, 0)
// (8 bits), picks its bit type every frame and orders commands:
//
//     bit->changeCmd(PlBit::Cmnd::CreateInfo(4, 0, {93, 83, 0, 0}));
//     // the old command ends; the Nexus command runs; the EX-weapon cue plays
//
// First form: the command switch and the event operations; the bit
// controller, its formations and the bits' pictures come with the bits.

#include "game/player/bit/cPlBitCmdBase.h"
#include "game/player/shot/cPshWork.h"

class cPshWorkBit : public cPshWork {
    WORK_DECLARE_DTI(cPshWorkBit)
    using SPtr = QorTSharedPointer<cPshWorkBit>;

    static constexpr uint64_t kExWeaponCue = 0x8000E72D9FE3ull;

    cPshWorkBit() : cPshWorkBit(0, 8, 0, 0) {}
    cPshWorkBit(int32_t a, int32_t b, int32_t c, int32_t d);
    ~cPshWorkBit() override;

    // Ends the running command, then makes the info's kind (nothing for 11
    // or more); an EX-weapon kind plays its cue.
    void changeCmd(const PlBit::Cmnd::CreateInfo& info);
    // The running command's end flag is set and the reference dropped.
    void endCmd();
    void onPlRevive() { endCmd(); }
    void onPlWarp() { endCmd(); }
    // Shown as given; the task walk passes the bit by until resumed.
    void pauseByEvent(bool endCommand, bool visible);
    void resumeByEvent(bool endCommand);

    // The second creation value.
    uint32_t mBitCount = 0;
    QorTWeakPointer<cWork> mOwner;
    cPlBitCmdBase::SPtr mCommand;
    // The bit type: the player's EX-weapon index, 7 during its special skill.
    uint8_t mSelectedWeapon = 0;
    bool mSilhouette = false;
};
