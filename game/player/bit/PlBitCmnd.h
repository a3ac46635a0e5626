#pragma once
// The records between the player and its weapon bit's commands. A
// CreateInfo lives only for the call that hands it to the bit; the new
// command copies what it needs (its own link included):
//
//     PlBit::Cmnd::CreateInfo info(7, 0, {}, player.mDelayingTime.get());
//     bit->changeCmd(info);   // the Frizer keeps its own link to the record
//
// A RenewInfo is what the running command gets from the player every frame.

#include "engine/math/Vector.h"
#include "game/player/cPlDelayingTime.h"

#include <array>
#include <cstdint>

class cWork;

namespace PlBit::Cmnd {

// Kinds 0-3 follow the player or serve the partner's modes; 4-10 are the EX
// weapons, in the order of the status's EX-weapon entries.
enum CmdKind : int32_t {
    kFollow = 0,
    kZaruModeStart = 1,
    kZaruModeA = 2,
    kZaruModeD = 3,
    kNexus = 4,
    kChopper = 5,
    kBurst = 6,
    kFrizer = 7,
    kSquall = 8,
    kRiper = 9,
    kRound = 10,
    kCmdKindCount = 11,
};

bool isExWeaponCmdKind(int32_t kind);

class CreateInfo {
public:
    CreateInfo() = default;
    CreateInfo(int32_t kind, uint8_t mode, const std::array<int32_t, 4>& args,
               cPlDelayingTime* target = nullptr)
        : mCmdKind(kind), mMode(mode), mArgs(args), mTargetLink(target) {}
    virtual ~CreateInfo();

    // -1: none.
    int32_t mCmdKind = -1;
    // 1: the bits start on a circle around the camera centre.
    uint8_t mMode = 0;
    // Words 1-4: the Nexus reads 1 and 2, the Chopper 3, the Burst 4.
    std::array<int32_t, 4> mArgs = {};
    // The Frizer's delaying time; not owned.
    QorTWeakPointer<cPlDelayingTime> mTargetLink;
};

class RenewInfo {
public:
    // Every field 0, both links empty.
    RenewInfo();
    // Both parts as units; the links join their targets' rings.
    RenewInfo(const RenewInfo& other);
    RenewInfo& operator=(const RenewInfo& other);
    virtual ~RenewInfo();

    // The player part.
    QorTWeakPointer<cWork> mTarget;
    math::Vector3 mPlPos;
    math::Vector3 mPlCenterPos;
    uint8_t mPlFlip = 0;
    math::Vector3 mZaruPos;
    uint32_t mPlFlags = 0;
    // The EX-weapon part: only the running command's kind is filled.
    QorTWeakPointer<cWork> mNexusTarget;
    math::Vector3 mNexusTargetPos;
    float mNexusTargetAngle = 0.0f;
    uint8_t mNexusDashHold = 0;
    uint8_t mNexusAltLook = 0;
    uint8_t mSpinChopperState[2] = {};
    float mBurstScale = 0.0f;
    uint8_t mFrizerFlag = 0;
};

} // namespace PlBit::Cmnd
