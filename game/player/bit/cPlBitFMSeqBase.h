#pragma once
// Formation-move sequences: each step writes where the eight bits should be
// (position, facing, tint) into the blocks of the cPlBitParams it is
// attached to. A command makes one, attaches it, files its connection lines,
// sets its first phase and hands it to the formation-sequence controller:
//
//     QorTSharedPointer<cPlBitFMSeqCmnSpread> seq(new cPlBitFMSeqCmnSpread);
//     seq->setup(&ctrl->mParams, center);
//     fmSeqCtrl.setFMSeq(seq.get(), 6.0f);
//
// The bit work reads the display flag, the ray rate and the queue of new
// connection lines of the current sequence.

#include "engine/core/QorObject.h"
#include "engine/math/Vector.h"
#include "engine/runtime/QorColor.h"
#include "game/player/bit/cPlBitParams.h"

#include <cstdint>
#include <map>
#include <vector>

class cPlBitFMSeqBase : public QorObject {
    QOR_DECLARE_DTI(cPlBitFMSeqBase)
    using SPtr = QorTSharedPointer<cPlBitFMSeqBase>;

    // One line between two bits; its display holds it weakly and ends with it.
    class ConnectLineBlock : public QorObject {
        QOR_DECLARE_DTI(ConnectLineBlock)
        using SPtr = QorTSharedPointer<ConnectLineBlock>;

        ConnectLineBlock() = default;
        ~ConnectLineBlock() override;

        uint32_t mFromBit = 0;
        uint32_t mToBit = 0;
        float mWidth = 1.0f;
        // Before the hue tint.
        QorColor mColor{1.0f, 1.0f, 1.0f, 1.0f};
    };
    // From-bit, then to-bit: one line per ordered pair.
    using ConnectLineBlockMap = std::map<uint32_t, std::map<uint32_t, ConnectLineBlock::SPtr>>;

    static constexpr uint32_t kBitCount = 8;

    cPlBitFMSeqBase() = default;
    ~cPlBitFMSeqBase() override;

    // Attaches the sequence; the player's horizontal flip is copied when the
    // set names one, else the facing stays.
    void setParams(cPlBitParams* params);
    // Files a line under (from, to), replacing the pair's old one, and queues
    // it for the bit work.
    ConnectLineBlock* addConnectLineBlock(const uint32_t& fromBit, const uint32_t& toBit, const float& width,
                                          const QorColor& color);
    ConnectLineBlock* findConnectLineBlock(const uint32_t& fromBit, const uint32_t& toBit) const;

    // One sub-step of the given length in frames: writes position, facing
    // and tint of the eight blocks; returns the elapsed time. Must not
    // allocate.
    virtual float updateSeq(const float& step);
    // An unforced call with the current phase does nothing.
    virtual void setPhase(const int32_t& phase, const bool& force);

    // The colour tinted by a hue cycle of six colours at the phase (any
    // value; reduced to [0, 1)).
    static QorColor calcLineColor(const QorColor& color, const float& phase);
    // x and y pulled toward the target by a factor running linearly from
    // pullNear at zNear to pullFar at zFar (clamped); z kept.
    static math::Vector3 calcDepthPullPos(const math::Vector3& point, const math::Vector2& target,
                                          const float& zNear, const float& zFar, const float& pullNear,
                                          const float& pullFar);

    // Not owned.
    cPlBitParams* mParams = nullptr;
    ConnectLineBlockMap mConnectLineBlockMap;
    // Lines filed since the bit work last took them.
    std::vector<ConnectLineBlock::SPtr> mNewConnectLineBlocks;
    // A phase name's hash, chosen by the command.
    int32_t mPhase = 0;
    uint8_t mBitDisp = 1;
    // Fraction of each ray trail drawn.
    float mBitRayRate = 1.0f;
    uint8_t mFlip = 0;
};

// The common base of the EX weapons' sequences.
class cPlBitFMSeq_ExW_Base : public cPlBitFMSeqBase {
    QOR_DECLARE_DTI(cPlBitFMSeq_ExW_Base)
    cPlBitFMSeq_ExW_Base() = default;
    ~cPlBitFMSeq_ExW_Base() override;
};

// Throws every bit out to the sphere of radius 512 around a centre, along
// the direction it had from the centre at set-up. A starting command hands
// it over and supersedes it at once, so it is only ever blended out.
class cPlBitFMSeqCmnSpread : public cPlBitFMSeqBase {
    QOR_DECLARE_DTI(cPlBitFMSeqCmnSpread)
    static constexpr float kRadius = 512.0f;

    cPlBitFMSeqCmnSpread() = default;
    ~cPlBitFMSeqCmnSpread() override;

    // Attaches, fixes the centre and copies the set's current blocks.
    void setup(cPlBitParams* params, const math::Vector3& center);
    float updateSeq(const float& step) override;

    float mTime = 0.0f;
    math::Vector3 mCenter;
    // Only the positions are read.
    cPlBitParams::Blocks mStartBlocks;
};
