#pragma once
// Steps the current formation sequence in sub-steps and fades retiring ones
// into it. A sequence handed over retires into an OldFMSeqBlock with a
// private copy of the per-bit state (its lines vanish at once) and is
// blended out over the given time:
//
//     ctrl.setFMSeq(spread.get(), 0.0f);
//     ctrl.setFMSeq(own.get(), 6.0f);    // the spread blends out over 6 frames
//     ctrl.update(step, 24);             // mStepBlocks[0]: the frame's last sub-step
//
// After an update with n sub-steps, mStepBlocks[n - 1] holds the first
// sub-step and mStepBlocks[0] the last; the entries above keep older data.

#include "game/player/bit/cPlBitFMSeqBase.h"
#include "game/player/bit/cPlBitParams.h"

#include <cstdint>
#include <list>
#include <vector>

class cPlBitFMSeqCtrl {
public:
    static constexpr uint32_t kStepBlockCount = 32;

    // A retiring sequence, writing its own set until its blend time is spent.
    class OldFMSeqBlock : public QorObject {
        QOR_DECLARE_DTI(OldFMSeqBlock)
        using SPtr = QorTSharedPointer<OldFMSeqBlock>;

        OldFMSeqBlock();
        // Takes the sequence (null: only an empty set), clears its lines and
        // points it at the block's set of count blocks.
        OldFMSeqBlock(cWork* bitWork, cWork* player, const uint32_t& count, cPlBitFMSeqBase* seq,
                      const float& blendTime);
        // A sequence that someone else still holds is detached from the set.
        ~OldFMSeqBlock() override;

        const cPlBitParams& getParams() const { return mParams; }

        cPlBitFMSeqBase::SPtr mFMSeq;

    private:
        friend class cPlBitFMSeqCtrl;
        cPlBitParams mParams;

    public:
        float mBlendTime = 0.0f;
        float mBlendLeft = 0.0f;
    };

    cPlBitFMSeqCtrl();
    // The sub-step blocks go first, then the retiring blocks, then the
    // current sequence.
    virtual ~cPlBitFMSeqCtrl();
    cPlBitFMSeqCtrl(const cPlBitFMSeqCtrl&) = delete;
    cPlBitFMSeqCtrl& operator=(const cPlBitFMSeqCtrl&) = delete;

    // The current sequence retires with the blend time; seq (may be null)
    // becomes current. The caller has attached seq to its set.
    void setFMSeq(cPlBitFMSeqBase* seq, const float& blendTime);
    // Advances every sequence by step in count sub-steps (at most 32) and
    // stores each sub-step's blocks.
    void update(const float& step, const uint32_t& count);
    cPlBitFMSeqBase* getFMSeq() const { return mFMSeq.get(); }

    cPlBitFMSeqBase::SPtr mFMSeq;
    // Oldest first.
    std::list<OldFMSeqBlock::SPtr> mOldFMSeqBlocks;
    // kStepBlockCount entries, allocated once and never resized; each entry
    // grows once to the bit count.
    std::vector<cPlBitParams::Blocks> mStepBlocks;
};
