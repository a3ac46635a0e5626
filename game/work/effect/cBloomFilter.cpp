#include "game/work/effect/cBloomFilter.h"

#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"
#include "game/effect/ShaderEffectUniformParam.h"
#include "game/frame/cRenderingInfo.h"
#include "game/work/cWork.h"

#include <numbers>

namespace {

constexpr uint32_t kShaderResource = 0x8654F6DDu;
const uint32_t kRootNode = calcNameHash("Root");
const uint32_t kParam = calcNameHash("PARAM");
const uint32_t kWeight = calcNameHash("WEIGHT");
const uint32_t kObjBloom = calcNameHash("ObjBloom");
const uint32_t kObjBloomCut = calcNameHash("ObjBloomCut");
// The node channels of the two four-float constant groups.
constexpr uint32_t kFirstConstantChannel = 18;

void endSequence(QorObjSeq*& seq) {
    if (!seq) return;
    seq->mEnded = 1;
    seq = nullptr;
}

// The scene's post-update sits below the effects: it updates a rendering
// info's bloom filter through this hook.
[[maybe_unused]] const bool kBloomUpdateHookInstalled = [] {
    cRenderingInfo::sUpdateBloomFilter = [](QorObject* filter) {
        if (auto* bloom = QorDTI::castTo<cBloomFilter>(filter)) bloom->update();
    };
    return true;
}();

} // namespace

QOR_DEFINE_DTI(cBloomFilter, QorObject)
QOR_DEFINE_DTI(cBloomObjSeq, QorObject)

cBloomFilter::~cBloomFilter() {
    release();
}

void cBloomFilter::update() {
    if (!mSeq) return;
    const int32_t taps = int32_t(mTapCount);
    float sum = 0.0f;
    for (uint32_t i = 0; i < 16; ++i) {
        mWeights[i] = i < uint32_t(taps) ? 1.0f / (mBase + float(i) * mStep) : 0.0f;
        sum += mWeights[i];
    }
    // A count below 1 leaves an all-zero table: no division by its zero sum.
    if (sum != 0.0f)
        for (float& weight : mWeights) weight /= sum;
    const float param[4] = {1.0f / 480.0f, 1.0f / 270.0f, mIntensity, mTapCount};
    ShaderEffect::storeNodeUniform(mSeq, kRootNode, kParam, param, 4);
    ShaderEffect::storeNodeUniform(mSeq, kRootNode, kWeight, mWeights, 16);
}

void cBloomFilter::release() {
    endSequence(mSeq);
}

cBloomObjSeq::~cBloomObjSeq() {
    release();
}

void cBloomObjSeq::create(uint32_t resourceHash, cWork* work, int32_t drawPriority) {
    release();
    mSeq = work->createObjSeq(resourceHash, work, 0);
    if (mSeq) mSeq->setDrawPriority(drawPriority);
}

void cBloomObjSeq::release() {
    endSequence(mSeq);
}

void cBloomObjSeq::play(uint32_t animationHash, bool cut) {
    if (!mSeq) return;
    mSeq->playSequence(animationHash, mSeqName, 0, 0.0f);
    if (QorObjSeq::QorNode* root = mSeq->findNode(kRootNode))
        root->setShaderSet(kShaderResource, cut ? kObjBloomCut : kObjBloom);
}

void cBloomObjSeq::apply() {
    if (!mSeq) return;
    QorMatrix& matrix = mSeq->mLocalMatrix;
    matrix.setScaling(mScaleX, mScaleY, mScaleZ);
    if (mRotation != 0.0f) matrix.rotateZ(mRotation * std::numbers::pi_v<float> / 180.0f);
    matrix.translate(mX, mY, mZ);
    QorObjSeq::QorNode* root = mSeq->findNode(kRootNode);
    if (!root) return;
    for (uint32_t i = 0; i < 8; ++i) {
        root->mChannels[kFirstConstantChannel + i] = mConstants[i / 4][i % 4];
        root->mChangedChannels |= 1u << (kFirstConstantChannel + i);
    }
}

void cBloomObjSeq::setPosition(float x, float y, float z) {
    mX = x;
    mY = y;
    mZ = z;
}

void cBloomObjSeq::setScale(float x, float y, float z) {
    mScaleX = x;
    mScaleY = y;
    mScaleZ = z;
}

void cBloomObjSeq::setDrawPriority(int32_t priority) {
    if (mSeq) mSeq->setDrawPriority(priority);
}
