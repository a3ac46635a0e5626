#include "game/player/bit/cPlBitFMSeqCtrl.h"

#include "game/work/cWork.h"

#include <algorithm>

QOR_DEFINE_DTI(cPlBitFMSeqCtrl::OldFMSeqBlock, QorObject)

cPlBitFMSeqCtrl::OldFMSeqBlock::OldFMSeqBlock() : mParams(nullptr, nullptr, 0) {}

cPlBitFMSeqCtrl::OldFMSeqBlock::OldFMSeqBlock(cWork* bitWork, cWork* player, const uint32_t& count,
                                              cPlBitFMSeqBase* seq, const float& blendTime)
    : mFMSeq(seq), mParams(bitWork, player, count), mBlendTime(blendTime), mBlendLeft(blendTime) {
    if (!seq) return;
    seq->mConnectLineBlockMap.clear();
    seq->mParams = &mParams;
}

cPlBitFMSeqCtrl::OldFMSeqBlock::~OldFMSeqBlock() {
    // The set dies with the block; a sequence held elsewhere must not keep
    // pointing at it.
    if (mFMSeq && mFMSeq->mParams == &mParams) mFMSeq->mParams = nullptr;
}

cPlBitFMSeqCtrl::cPlBitFMSeqCtrl() : mStepBlocks(kStepBlockCount) {}

cPlBitFMSeqCtrl::~cPlBitFMSeqCtrl() {
    mStepBlocks.clear();
    mOldFMSeqBlocks.clear();
    mFMSeq.reset();
}

void cPlBitFMSeqCtrl::setFMSeq(cPlBitFMSeqBase* seq, const float& blendTime) {
    if (mFMSeq) {
        const cPlBitParams* params = mFMSeq->mParams;
        cWork* bitWork = params ? params->getBitWork() : nullptr;
        cWork* player = params ? params->getPlayer() : nullptr;
        const uint32_t count = params ? uint32_t(params->mBlocks.size()) : 0;
        mOldFMSeqBlocks.push_back(
            OldFMSeqBlock::SPtr(new OldFMSeqBlock(bitWork, player, count, mFMSeq.get(), blendTime)));
    }
    mFMSeq = seq;
}

void cPlBitFMSeqCtrl::update(const float& step, const uint32_t& count) {
    // The count is read anew before every pass; the table caps it.
    const auto passes = [&count] { return std::min(count, kStepBlockCount); };
    if (passes() == 0) return;
    const float h = step / float(passes());
    for (uint32_t i = 0; i < passes(); ++i) {
        cPlBitParams::Blocks& out = mStepBlocks[passes() - 1 - i];
        bool have = false;
        if (mFMSeq) {
            mFMSeq->updateSeq(h);
            if (mFMSeq->mParams) cPlBitParams::copyBlocks(mFMSeq->mParams->mBlocks, out);
            have = true;
        }
        for (auto it = mOldFMSeqBlocks.begin(); it != mOldFMSeqBlocks.end();) {
            OldFMSeqBlock& block = **it;
            // Spent (a NaN time counts as spent, so no block lingers).
            if (!(block.mBlendLeft > 0.0f)) {
                it = mOldFMSeqBlocks.erase(it);
                continue;
            }
            if (block.mFMSeq) block.mFMSeq->updateSeq(h);
            if (have) {
                const float rate = 1.0f - block.mBlendLeft / block.mBlendTime;
                cPlBitParams::blendBlocks(block.mParams.mBlocks, out, rate, out);
            } else {
                cPlBitParams::copyBlocks(block.mParams.mBlocks, out);
                have = true;
            }
            block.mBlendLeft -= h;
            ++it;
        }
    }
}
