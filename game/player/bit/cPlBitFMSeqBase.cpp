#include "game/player/bit/cPlBitFMSeqBase.h"

#include "game/work/cWork.h"

#include <algorithm>
#include <cmath>

QOR_DEFINE_DTI(cPlBitFMSeqBase, QorObject)
QOR_DEFINE_DTI(cPlBitFMSeqBase::ConnectLineBlock, QorObject)
QOR_DEFINE_DTI(cPlBitFMSeq_ExW_Base, cPlBitFMSeqBase)
QOR_DEFINE_DTI(cPlBitFMSeqCmnSpread, cPlBitFMSeqBase)

namespace {

constexpr float kFMSeqHueSixth = 0.16666667f;

// Red, blue, green, yellow, magenta, cyan.
constexpr math::Vector3 kFMSeqHueCycle[6] = {
    {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f},
    {1.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 1.0f},
};

constexpr float kFMSeqHueWeight = 0.125f;

} // namespace

cPlBitFMSeqBase::ConnectLineBlock::~ConnectLineBlock() = default;

// The queue goes before the map (declaration order reversed).
cPlBitFMSeqBase::~cPlBitFMSeqBase() = default;

cPlBitFMSeq_ExW_Base::~cPlBitFMSeq_ExW_Base() = default;

cPlBitFMSeqCmnSpread::~cPlBitFMSeqCmnSpread() = default;

void cPlBitFMSeqBase::setParams(cPlBitParams* params) {
    mParams = params;
    if (!params) return;
    if (const cWork* player = params->getPlayer()) mFlip = player->mFlips[0];
}

cPlBitFMSeqBase::ConnectLineBlock* cPlBitFMSeqBase::addConnectLineBlock(const uint32_t& fromBit,
                                                                        const uint32_t& toBit,
                                                                        const float& width,
                                                                        const QorColor& color) {
    ConnectLineBlock::SPtr block(new ConnectLineBlock());
    block->mFromBit = fromBit;
    block->mToBit = toBit;
    block->mWidth = width;
    block->mColor = color;
    mConnectLineBlockMap[fromBit][toBit] = block;
    mNewConnectLineBlocks.push_back(block);
    return block.get();
}

cPlBitFMSeqBase::ConnectLineBlock* cPlBitFMSeqBase::findConnectLineBlock(const uint32_t& fromBit,
                                                                         const uint32_t& toBit) const {
    const auto from = mConnectLineBlockMap.find(fromBit);
    if (from == mConnectLineBlockMap.end()) return nullptr;
    const auto to = from->second.find(toBit);
    return to == from->second.end() ? nullptr : to->second.get();
}

float cPlBitFMSeqBase::updateSeq(const float&) {
    return 0.0f;
}

void cPlBitFMSeqBase::setPhase(const int32_t& phase, const bool& force) {
    if (!force && phase == mPhase) return;
    mPhase = phase;
}

QorColor cPlBitFMSeqBase::calcLineColor(const QorColor& color, const float& phase) {
    float p = phase - std::floor(phase);
    // A tiny negative phase rounds up to 1; a non-finite one has no place on
    // the cycle.
    if (!(p >= 0.0f && p < 1.0f)) p = 0.0f;
    const int32_t k = std::min(int32_t(p * 6.0f), 5);
    const int32_t next = (k + 1) % 6;
    const float f = (p - float(k) * kFMSeqHueSixth) / kFMSeqHueSixth;
    const math::Vector3& a = kFMSeqHueCycle[k];
    const math::Vector3& b = kFMSeqHueCycle[next];
    const float keep = 1.0f - kFMSeqHueWeight;
    return {(a.x * (1.0f - f) + b.x * f) * kFMSeqHueWeight + color.r * keep,
            (a.y * (1.0f - f) + b.y * f) * kFMSeqHueWeight + color.g * keep,
            (a.z * (1.0f - f) + b.z * f) * kFMSeqHueWeight + color.b * keep, color.a};
}

math::Vector3 cPlBitFMSeqBase::calcDepthPullPos(const math::Vector3& point, const math::Vector2& target,
                                                const float& zNear, const float& zFar, const float& pullNear,
                                                const float& pullFar) {
    float k = 0.0f;
    if (zFar == zNear) {
        // No depth range: a step at zNear.
        k = point.z < zNear ? 0.0f : 1.0f;
    } else {
        k = std::clamp((point.z - zNear) / (zFar - zNear), 0.0f, 1.0f);
    }
    const float f = pullNear + k * (pullFar - pullNear);
    return {point.x * (1.0f - f) + target.x * f, point.y * (1.0f - f) + target.y * f, point.z};
}

void cPlBitFMSeqCmnSpread::setup(cPlBitParams* params, const math::Vector3& center) {
    setParams(params);
    mCenter = center;
    mTime = 0.0f;
    if (params) cPlBitParams::copyBlocks(params->mBlocks, mStartBlocks);
}

float cPlBitFMSeqCmnSpread::updateSeq(const float& step) {
    if (mParams) {
        const size_t count = std::min({size_t(kBitCount), mParams->mBlocks.size(), mStartBlocks.size()});
        for (size_t i = 0; i < count; ++i) {
            const math::Vector3& start = mStartBlocks[i].mPos;
            math::Vector3 dir =
                math::normalize(math::Vector3{start.x - mCenter.x, start.y - mCenter.y, start.z - mCenter.z});
            // A bit on the centre has no direction of its own.
            if (math::lengthSq(dir) == 0.0f) dir = {1.0f, 0.0f, 0.0f};
            cPlBitParams::Block& block = mParams->mBlocks[i];
            block.mPos = {mCenter.x + kRadius * dir.x, mCenter.y + kRadius * dir.y,
                          mCenter.z + kRadius * dir.z};
            block.mFlip = mFlip;
            block.mColorMode = 0;
            block.mColor = {};
        }
    }
    mTime += step;
    return mTime;
}
