#pragma once
// The bits' resting behaviour (command kind 0): they circle the player on
// eight tilted orbits of radius 84 around a point that trails the player's
// centre by eleven to twelve samples, turning faster while that point moves
// fast. The bit work falls back to it whenever it has no command:
//
//     cPlBitCmdBase::SPtr follow = cPlBitCmnFollowCmd::create(&bitCtrl, PlBit::Cmnd::CreateInfo(0, 0, {}));
//     // each frame: follow->renew(info) with the player's centre

#include "game/player/bit/cPlBitCmdBase.h"
#include "game/player/bit/cPlBitFMSeqBase.h"

#include <array>

class cPlBitCmnFollowCmd : public cPlBitCmdBase {
    QOR_DECLARE_DTI(cPlBitCmnFollowCmd)
    using SPtr = QorTSharedPointer<cPlBitCmnFollowCmd>;

    cPlBitCmnFollowCmd() = default;
    ~cPlBitCmnFollowCmd() override;

    // Constructs and begins; entry 0 of the bit work's command table.
    static cPlBitCmdBase::SPtr create(cPlBitCtrl* ctrl, const PlBit::Cmnd::CreateInfo& info);
    // Hands a current sequence over through a spread (blend 6, 0 in mode 1),
    // then its own sequence seeded with the player's centre (blend 6).
    void begin(cPlBitCtrl* ctrl, const PlBit::Cmnd::CreateInfo& info);

    // Yields for ever; when stopped from outside, ends the command.
    CO_FUNC_PROTO(coMain, );
    // Feeds the player's centre to the current sequence while it is ours.
    CO_FUNC_PROTO(coFMSeqMove, );
};

class cPlBitCmnFollowFMSeq : public cPlBitFMSeqBase {
    QOR_DECLARE_DTI(cPlBitCmnFollowFMSeq)
    using SPtr = QorTSharedPointer<cPlBitCmnFollowFMSeq>;
    static constexpr uint32_t kHistorySize = 16;
    static constexpr float kOrbitRadius = 84.0f;

    cPlBitCmnFollowFMSeq() = default;
    ~cPlBitCmnFollowFMSeq() override;

    // The base's attach; the next pushed position then fills the whole history.
    void setParams(cPlBitParams* params);
    // Takes a sample unless the last one is too recent (mSampleWait above
    // 0.001), then smooths the twelve newest slots backwards.
    void pushTargetPos(const math::Vector3& pos);
    float updateSeq(const float& step) override;

    // The trailed point the bits circle.
    math::Vector3 calcCenter() const;
    // The orbit speed factor (1 to 4) for a trail step of d units at time scale w.
    static float calcSpeedUp(const float& d, const float& w);

    float mOrbitTime = 0.0f;
    std::array<math::Vector3, kHistorySize> mPosHistory{};
    uint32_t mHistoryWrite = 0;
    float mSampleWait = 0.0f;
    uint8_t mHistoryReset = 0;
};
