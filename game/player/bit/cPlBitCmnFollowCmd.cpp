#include "game/player/bit/cPlBitCmnFollowCmd.h"

#include "game/player/bit/cPlBitCtrl.h"
#include "game/work/cWork.h"

#include <algorithm>
#include <cmath>
#include <numbers>

QOR_DEFINE_DTI(cPlBitCmnFollowCmd, cPlBitCmdBase)
QOR_DEFINE_DTI(cPlBitCmnFollowFMSeq, cPlBitFMSeqBase)

namespace {

constexpr float kFollowBlendTime = 6.0f;
constexpr uint32_t kFollowCoGroup = 1;
// Samples further back than these stay as pushed.
constexpr uint32_t kFollowSmoothCount = 12;
// The trailed point lies between the slots 11 and 12 samples back.
constexpr uint32_t kFollowTrailOffset = 4;

uint32_t followSlot(uint32_t index) {
    return index % cPlBitCmnFollowFMSeq::kHistorySize;
}

} // namespace

cPlBitCmnFollowCmd::~cPlBitCmnFollowCmd() = default;
cPlBitCmnFollowFMSeq::~cPlBitCmnFollowFMSeq() = default;

cPlBitCmdBase::SPtr cPlBitCmnFollowCmd::create(cPlBitCtrl* ctrl, const PlBit::Cmnd::CreateInfo& info) {
    SPtr command(new cPlBitCmnFollowCmd());
    command->begin(ctrl, info);
    return command;
}

void cPlBitCmnFollowCmd::begin(cPlBitCtrl* ctrl, const PlBit::Cmnd::CreateInfo& info) {
    cPlBitCmdBase::begin(ctrl, info);
    if (ctrl) {
        cPlBitFMSeqCtrl& seqCtrl = ctrl->mFMSeqCtrl;
        if (cPlBitFMSeqBase* current = seqCtrl.getFMSeq()) {
            QorTSharedPointer<cPlBitFMSeqCmnSpread> spread(new cPlBitFMSeqCmnSpread());
            cPlBitParams* params = current->mParams;
            cWork* bitWork = params ? params->getBitWork() : nullptr;
            spread->setup(params, bitWork ? bitWork->getCenterPos() : math::Vector3());
            seqCtrl.setFMSeq(spread.get(), info.mMode == 1 ? 0.0f : kFollowBlendTime);
        }
        cPlBitCmnFollowFMSeq::SPtr seq(new cPlBitCmnFollowFMSeq());
        seq->setParams(&ctrl->mParams);
        cWork* player = ctrl->mParams.getPlayer();
        seq->pushTargetPos(player ? player->getCenterPos() : math::Vector3());
        seqCtrl.setFMSeq(seq.get(), kFollowBlendTime);
    }
    startCoroutine(&cPlBitCmnFollowCmd::coMain, new QorCoArgscoMain(), kFollowCoGroup);
    startCoroutine(&cPlBitCmnFollowCmd::coFMSeqMove, new QorCoArgscoFMSeqMove(), kFollowCoGroup);
}

CO_FUNC(cPlBitCmnFollowCmd, coMain) {
    CO_BEGIN(coMain);
    for (;;) CO_SLEEP(0);
    CO_CLEANUP;
    end();
    CO_END;
}

CO_FUNC(cPlBitCmnFollowCmd, coFMSeqMove) {
    CO_BEGIN(coFMSeqMove);
    for (;;) {
        if (mBitCtrl) {
            cPlBitFMSeqBase* current = mBitCtrl->mFMSeqCtrl.getFMSeq();
            if (current && current->getDTI()->isKindOf(&cPlBitCmnFollowFMSeq::sMyDTI))
                static_cast<cPlBitCmnFollowFMSeq*>(current)->pushTargetPos(mRenewInfo.mPlCenterPos);
        }
        CO_SLEEP(0);
    }
    CO_END;
}

void cPlBitCmnFollowFMSeq::setParams(cPlBitParams* params) {
    cPlBitFMSeqBase::setParams(params);
    mHistoryReset = 1;
}

void cPlBitCmnFollowFMSeq::pushTargetPos(const math::Vector3& pos) {
    if (mHistoryReset) {
        mPosHistory.fill(pos);
        mHistoryReset = 0;
        return;
    }
    if (mSampleWait > 0.001f) return;
    mPosHistory[mHistoryWrite] = pos;
    mSampleWait = 1.0f;
    mHistoryWrite = followSlot(mHistoryWrite + 1);
    uint32_t c = mHistoryWrite;
    for (uint32_t k = 0; k < kFollowSmoothCount; ++k) {
        const uint32_t older = followSlot(c + kHistorySize - 1);
        const math::Vector3& newer = mPosHistory[c];
        math::Vector3& slot = mPosHistory[older];
        slot = {0.5f * newer.x + 0.5f * slot.x, 0.5f * newer.y + 0.5f * slot.y, 0.5f * newer.z + 0.5f * slot.z};
        c = older;
    }
}

math::Vector3 cPlBitCmnFollowFMSeq::calcCenter() const {
    const math::Vector3& b = mPosHistory[followSlot(mHistoryWrite + kFollowTrailOffset)];
    const math::Vector3& a = mPosHistory[followSlot(mHistoryWrite + kFollowTrailOffset + kHistorySize - 1)];
    return {b.x + (a.x - b.x) * mSampleWait, b.y + (a.y - b.y) * mSampleWait, b.z + (a.z - b.z) * mSampleWait};
}

float cPlBitCmnFollowFMSeq::calcSpeedUp(const float& d, const float& w) {
    if (!(w > 0.0f)) return 1.0f;
    const float rate = d / w;
    if (!(rate > 3.0f)) return 1.0f;
    return std::clamp(1.0f + (rate - 3.0f) * 0.375f, 1.0f, 4.0f);
}

float cPlBitCmnFollowFMSeq::updateSeq(const float& step) {
    const math::Vector3 center = calcCenter();
    cWork* bitWork = mParams ? mParams->getBitWork() : nullptr;
    const uint8_t facing = bitWork ? bitWork->mFlips[0] : mFlip;
    constexpr float kPi = std::numbers::pi_v<float>;
    const float v = mOrbitTime;
    if (mParams) {
        cPlBitParams::Blocks& blocks = mParams->mBlocks;
        for (uint32_t i = 0; i < kBitCount && i < blocks.size(); ++i) {
            const uint32_t q = i / 2 + 4 * (i % 2);
            const float theta = 2.0f * kPi * std::fmod(v / 280.0f, 1.0f) + kPi / 2.0f + float(q) * kPi / 4.0f;
            const float x0 = kOrbitRadius * std::cos(theta);
            const float y0 = kOrbitRadius * std::sin(theta);
            const float phi =
                2.0f * kPi * (std::fmod(v / 1120.0f, 1.0f) + float(q) / 8.0f + float(i % 2) / 2.0f);
            const float y1 = y0 * std::cos(phi);
            const float z1 = -y0 * std::sin(phi);
            const float psi = float(i) * kPi / 4.0f;
            const float x2 = x0 * std::cos(psi) - z1 * std::sin(psi);
            const float z2 = z1 * std::cos(psi) + x0 * std::sin(psi);
            cPlBitParams::Block& block = blocks[i];
            block.mPos = {center.x + x2, center.y + y1, center.z + z2};
            block.mFlip = facing;
            block.mColorMode = 0;
            block.mColor = QorColor();
        }
    }
    float speedUp = 1.0f;
    if (bitWork) {
        const math::Vector3& b = mPosHistory[followSlot(mHistoryWrite + kFollowTrailOffset)];
        const math::Vector3& a = mPosHistory[followSlot(mHistoryWrite + kFollowTrailOffset + kHistorySize - 1)];
        const float d = std::max(std::fabs(b.x - a.x), std::fabs(b.y - a.y));
        speedUp = calcSpeedUp(d, bitWork->getTimeScale());
    }
    mOrbitTime += step * speedUp;
    if (mSampleWait > 0.0f) mSampleWait = std::max(0.0f, mSampleWait - step);
    return step;
}
