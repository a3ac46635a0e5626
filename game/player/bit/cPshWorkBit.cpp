#include "game/player/bit/cPshWorkBit.h"

#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"
#include "engine/runtime/QorSApplication.h"
#include "engine/runtime/QorTween.h"
#include "engine/scene/QorWorkBase.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

PSH_DEFINE_WORK(cPshWorkBit, cPshWork)

namespace {

constexpr int32_t kBitCueGroup = 128;
constexpr uint16_t kBitSeqInheritCleared =
    QorObjParams::kInheritScale | QorObjParams::kInheritAddColor | QorObjParams::kInheritSpeed;

// By bit type: the bit's motion and its afterimage.
const std::array<uint32_t, cPshWorkBit::kBitTypeCount> kBitMotions = {
    calcNameHash("ビット　アンカー2"),   calcNameHash("ビット　チョッパー2"),
    calcNameHash("ビット　メギド2"),     calcNameHash("ビット　フリーザー2"),
    calcNameHash("ビット　ガトリング2"), calcNameHash("ビット　リッパー2"),
    calcNameHash("ビット　オプティック2"), calcNameHash("ビット　トリガー2"),
};
const std::array<uint32_t, cPshWorkBit::kBitTypeCount> kBitRayMotions = {
    calcNameHash("ビット　アンカー残像"),   calcNameHash("ビット　チョッパー残像"),
    calcNameHash("ビット　メギド残像"),     calcNameHash("ビット　フリーザー残像"),
    calcNameHash("ビット　ガトリング残像"), calcNameHash("ビット　リッパー残像"),
    calcNameHash("ビット　オプティック残像"), calcNameHash("ビット　トリガー残像"),
};
const uint32_t kBitSilhouetteMotion = calcNameHash("ビット　アンカー2シルエット");
const uint32_t kBitLineMotion = calcNameHash("ビット　ライン");
const uint32_t kBitRayNode = calcNameHash("Root");

constexpr float kBitRayWidth = 3.0f;
// Lines longer than this leave half of it free at each end.
constexpr float kBitLineGap = 8.0f;

struct BitGlowRow {
    float low;
    float high;
    float period;
};
// Glow levels 1 to 4.
constexpr BitGlowRow kBitGlowRows[4] = {{0.0f, 0.25f, 16.0f}, {0.25f, 0.5f, 12.0f}, {0.5f, 1.0f, 8.0f}, {1.0f, 1.0f, 0.0f}};

float bitFacingSign(uint8_t flip) {
    return flip == 1 ? -1.0f : 1.0f;
}

// A type beyond the table shows the first one.
uint32_t bitTableIndex(uint8_t type) {
    return type < cPshWorkBit::kBitTypeCount ? type : 0;
}

void prepareBitSequence(QorObjSeq& seq, uint32_t motion) {
    seq.setDrawPriority(cPshWorkBit::kSequencePriority);
    seq.playSequence(motion);
    seq.mInheritFlags = uint16_t(seq.mInheritFlags & ~kBitSeqInheritCleared);
}

} // namespace

cPshWorkBit::cPshWorkBit(int32_t a, int32_t b, int32_t c, int32_t d)
    : cPshWork(a, b, c, d), mBitCount(b > 0 ? uint32_t(b) : 0), mBitCtrl(this, mBitCount), mDispInfos(mBitCount) {}

cPshWorkBit::~cPshWorkBit() = default;

cPshWorkBit::SPtr cPshWorkBit::create(cWork* owner, uint8_t bitType) {
    SPtr bit(new cPshWorkBit(0, 8, 0, 0));
    QorWorkBase::setLayer(bit.get(), kLayer);
    bit->mRayParams.mParentParams = bit->mParentParams;
    bit->setPlayer(owner);
    bit->mBitType = bitType;
    return bit;
}

void cPshWorkBit::setPlayer(cWork* owner) {
    mOwner = owner;
    mBitCtrl.mParams.mPlayer = owner;
}

void cPshWorkBit::changeCmd(const PlBit::Cmnd::CreateInfo& info) {
    endCmd();
    mCommand = createPlBitCmd(&mBitCtrl, info);
    if (PlBit::Cmnd::isExWeaponCmdKind(info.mCmdKind)) {
        PlayerHandle handle;
        playSe(handle, kExWeaponCue, 0.0f, kBitCueGroup, true);
    }
}

void cPshWorkBit::endCmd() {
    if (mCommand) mCommand->end();
    mCommand.reset();
}

void cPshWorkBit::pauseByEvent(bool endCommand, bool visible) {
    mVisible = visible ? 1 : 0;
    setDispCoroutines(visible);
    if (endCommand) endCmd();
    mSkip = 1;
}

void cPshWorkBit::resumeByEvent(bool endCommand) {
    mVisible = 1;
    setDispCoroutines(true);
    if (endCommand) endCmd();
    mSkip = 0;
}

void cPshWorkBit::setDispCoroutines(bool on) {
    if (on == mDispRunning) return;
    mRayParams.mVisible = on ? 1 : 0;
    if (on) {
        for (uint32_t i = 0; i < mBitCount; ++i) {
            startCoroutine(&cPshWorkBit::coDispBit, new QorCoArgscoDispBit({i}), kDispGroup);
            startCoroutine(&cPshWorkBit::coDispBitRay, new QorCoArgscoDispBitRay({i}), kDispGroup);
        }
    } else {
        stopCoroutines(kDispGroup);
    }
    mDispRunning = on;
}

uint32_t cPshWorkBit::calcStepCount(int32_t kind, float speed) {
    float base = float(cPlBitFMSeqCtrl::kStepBlockCount);
    if (kind == PlBit::Cmnd::kFollow) base = 24.0f;
    if (kind == PlBit::Cmnd::kZaruModeStart) base = 12.0f;
    if (kind == PlBit::Cmnd::kZaruModeA || kind == PlBit::Cmnd::kZaruModeD) base = 20.0f;
    const float count = base * speed;
    if (!(count > 0.0f)) return 0;
    return std::min(uint32_t(count), cPlBitFMSeqCtrl::kStepBlockCount);
}

int32_t cPshWorkBit::calcDrawPriority(const cPlBitParams::Block& block) {
    return (block.mPos.z > 0.0f ? 72 : 96) + block.mDrawOrder;
}

int32_t cPshWorkBit::calcLinePriority(const cPlBitParams::Block& from, const cPlBitParams::Block& to,
                                      const math::Vector3& reference) {
    const bool fromLower = !(to.mPos.z < from.mPos.z);
    const cPlBitParams::Block& low = fromLower ? from : to;
    const cPlBitParams::Block& high = fromLower ? to : from;
    const math::Vector3& l = low.mPos;
    const math::Vector3& h = high.mPos;
    bool behindLow = false;
    if (l.z * h.z >= 0.0f) {
        behindLow = l.z < 0.0f;
    } else {
        const float d = (l.x - h.x) * (l.x - reference.x) + (l.y - h.y) * (l.y - reference.y) +
                        (l.z - h.z) * (l.z - reference.z);
        behindLow = d > 0.0f;
    }
    return behindLow ? calcDrawPriority(low) - 1 : calcDrawPriority(high);
}

QorColor cPshWorkBit::calcGlow(uint8_t level, const QorColor& color, float& timer, float step) {
    if (level == 0) return {};
    if (level > 4) {
        timer = 0.0f;
        return {};
    }
    const BitGlowRow& row = kBitGlowRows[level - 1];
    timer += step;
    if (timer >= row.period) timer = 0.0f;
    if (!(row.period > 0.0f)) return color;
    const float factor = std::sin(timer * std::numbers::pi_v<float> / row.period) * (row.high - row.low) + row.low;
    return {color.r * factor, color.g * factor, color.b * factor, 0.0f};
}

float cPshWorkBit::frameStep() {
    return getTimeScale();
}

CO_FUNC(cPshWorkBit, main) {
    CO_BEGIN(main);
    CO_CALL(coMain);
    CO_END;
}

CO_FUNC(cPshWorkBit, coMain) {
    struct QorCoLocalImpl : QorCoLocal {
        float lineTimer = 0.0f;
    };
    CO_BEGIN(coMain);
    setDispCoroutines(true);
    for (;;) {
        stepFrame(coLocal.lineTimer);
        CO_SLEEP(0);
    }
    CO_END;
}

void cPshWorkBit::stepFrame(float& lineTimer) {
    const float step = frameStep();
    if (mCommand && mCommand->mEnd) mCommand.reset();
    if (!mCommand || mCommand->mCmdKind == -1) changeCmd(PlBit::Cmnd::CreateInfo(PlBit::Cmnd::kFollow, 0, {}));
    if (cWork* owner = mOwner.get()) {
        placeAt(owner->getPos());
        setFlip(0, owner->mFlips[0]);
    }
    const QorSApplication* app = QorSApplication::getInstance();
    mStepCount = calcStepCount(getCmdKind(), app ? app->speed : 1.0f);
    mBitCtrl.update(step, mStepCount);

    if (mCommand && mBitCtrl.mFMSeqCtrl.getFMSeq()) {
        startConnectLines();
        mVisible = 1;
    } else {
        mVisible = 0;
    }

    const cPlBitParams::Blocks& newest = mBitCtrl.mFMSeqCtrl.mStepBlocks[0];
    const float z = getPos().z;
    for (uint32_t i = 0; i < newest.size() && i < mBitCount && i < mDispInfos.size(); ++i) {
        const cPlBitParams::Block& block = newest[i];
        DispInfo& disp = mDispInfos[i];
        disp.mX = block.mPos.x;
        disp.mY = block.mPos.y;
        disp.mZ = z;
        disp.mDrawPriority = calcDrawPriority(block);
        disp.mFlip = block.mFlip;
        disp.mColorMode = block.mColorMode;
        disp.mColor = block.mColor;
    }

    const int32_t kind = getCmdKind();
    const bool partnerMode = kind >= PlBit::Cmnd::kZaruModeStart && kind <= PlBit::Cmnd::kZaruModeD;
    mRayParams.mModColor.a = (partnerMode ? 0.75f : 0.4375f) * mModColor.a;

    lineTimer += step;
    if (lineTimer > kLineCycle) lineTimer -= kLineCycle;
    mLinePhase = lineTimer / kLineCycle;
}

void cPshWorkBit::startConnectLines() {
    cPlBitFMSeqBase* seq = mBitCtrl.mFMSeqCtrl.getFMSeq();
    const uint32_t count = uint32_t(seq->mNewConnectLineBlocks.size());
    for (uint32_t n = 0; n < count; ++n) {
        QorTSharedPointer<QorCoArgscoDispConnectLine> args(new QorCoArgscoDispConnectLine());
        args->mBlock = seq->mNewConnectLineBlocks[n].get();
        args->mLineIndex = n;
        args->mLineCount = count;
        startCoroutine(&cPshWorkBit::coDispConnectLine, args.get(), kDispGroup);
    }
    seq->mNewConnectLineBlocks.clear();
}

CO_FUNC(cPshWorkBit, coDispBit) {
    struct QorCoLocalImpl : QorCoLocal {
        QorTWeakPointer<QorObjSeq> seq;
        uint32_t motion = 0;
        float glowTimer = 0.0f;
    };
    CO_BEGIN(coDispBit);
    {
        QorObjSeq* seq = createObjSeq(kResource, nullptr, 0);
        seq->mParentParams = mParentParams;
        coLocal.motion = kBitMotions[bitTableIndex(mBitType)];
        prepareBitSequence(*seq, coLocal.motion);
        coLocal.seq = seq;
    }
    for (;;) {
        if (QorObjSeq* seq = coLocal.seq.get(); seq && coArgs.mIndex < mDispInfos.size()) {
            const DispInfo& disp = mDispInfos[coArgs.mIndex];
            const QorTween& tween = getTween();
            const float sx = std::fabs(tween.getChannel(QorTween::kScaleX)) * bitFacingSign(disp.mFlip);
            const float sy = tween.getChannel(QorTween::kScaleY);
            const float sz = tween.getChannel(QorTween::kScaleZ);
            const uint32_t motion = mSilhouette ? kBitSilhouetteMotion : kBitMotions[bitTableIndex(mBitType)];
            if (motion != coLocal.motion) {
                coLocal.motion = motion;
                seq->playSequence(motion);
            }
            QorMatrix& matrix = seq->mLocalMatrix;
            if (sx == 1.0f && sy == 1.0f && sz == 1.0f)
                matrix.setIdentity();
            else
                matrix.setScaling(sx, sy, sz);
            if (disp.mX != 0.0f || disp.mY != 0.0f || disp.mZ != 0.0f) matrix.translate(disp.mX, disp.mY, disp.mZ);
            seq->setDrawPriority(disp.mDrawPriority);
            seq->mAddColor = calcGlow(disp.mColorMode, disp.mColor, coLocal.glowTimer, frameStep());
            const cPlBitFMSeqBase* current = mBitCtrl.mFMSeqCtrl.getFMSeq();
            seq->mVisible = current && current->mBitDisp ? mVisible : 0;
        }
        CO_SLEEP(0);
    }
    CO_CLEANUP;
    if (QorObjSeq* seq = coLocal.seq.get()) seq->mVisible = 0;
    CO_END;
}

CO_FUNC(cPshWorkBit, coDispBitRay) {
    struct QorCoLocalImpl : QorCoLocal {
        QorTWeakPointer<QorObjSeq> seq;
        uint8_t type = 0;
        // The trail before this frame's rewrite.
        std::vector<math::Vector3> old;
    };
    CO_BEGIN(coDispBitRay);
    {
        QorObjSeq* seq = createObjSeq(kResource, &mRayParams, 0);
        coLocal.type = mBitType;
        prepareBitSequence(*seq, kBitRayMotions[bitTableIndex(coLocal.type)]);
        if (QorObjSeq::QorNode* root = seq->findNode(kBitRayNode)) root->mFlags &= ~QorObjSeq::QorNode::kTrailOn;
        coLocal.seq = seq;
    }
    for (;;) {
        if (QorObjSeq* seq = coLocal.seq.get(); seq && coArgs.mIndex < mDispInfos.size()) {
            if (mBitType != coLocal.type) {
                coLocal.type = mBitType;
                seq->playSequence(kBitRayMotions[bitTableIndex(coLocal.type)]);
            }
            const DispInfo& disp = mDispInfos[coArgs.mIndex];
            seq->mLocalMatrix.setTranslation(disp.mX, disp.mY, disp.mZ);
            seq->setDrawPriority(disp.mDrawPriority);
            seq->mVisible = mVisible;
            stepRay(*seq, coArgs.mIndex, coLocal.old);
        }
        CO_SLEEP(0);
    }
    CO_CLEANUP;
    if (QorObjSeq* seq = coLocal.seq.get()) seq->mEnded = 1;
    CO_END;
}

CO_FUNC(cPshWorkBit, coDispConnectLine) {
    struct QorCoLocalImpl : QorCoLocal {
        QorTWeakPointer<QorObjSeq> seq;
        float phaseOffset = 0.0f;
    };
    CO_BEGIN(coDispConnectLine);
    {
        QorObjSeq* seq = createObjSeq(kResource, nullptr, 0);
        seq->mParentParams = mParentParams;
        prepareBitSequence(*seq, kBitLineMotion);
        coLocal.seq = seq;
        coLocal.phaseOffset = coArgs.mLineCount ? float(coArgs.mLineIndex) / float(coArgs.mLineCount) : 0.0f;
    }
    while (coArgs.mBlock.get()) {
        if (QorObjSeq* seq = coLocal.seq.get()) drawConnectLine(*seq, *coArgs.mBlock.get(), coLocal.phaseOffset);
        CO_SLEEP(0);
    }
    if (QorObjSeq* seq = coLocal.seq.get()) seq->mVisible = 0;
    CO_CLEANUP;
    if (QorObjSeq* seq = coLocal.seq.get()) seq->mEnded = 1;
    CO_END;
}

void cPshWorkBit::stepRay(QorObjSeq& seq, uint32_t index, std::vector<math::Vector3>& old) {
    QorObjSeq::QorNode* root = seq.findNode(kBitRayNode);
    if (!root) return;
    // The node may be built only once the resource has come: the trail is
    // ours, not the node's own.
    root->mFlags &= ~QorObjSeq::QorNode::kTrailOn;
    root->mModColor.a = mRayParams.mModColor.a * seq.mModColor.a;
    root->mTrailWidth = kBitRayWidth;
    std::vector<QorObjSeq::QorNode::QorTrailPoint>& points = root->mTrailPoints;
    const uint32_t n = uint32_t(points.size());
    if (n <= 1) return;
    uint32_t v = n;
    if (const cPlBitFMSeqBase* current = mBitCtrl.mFMSeqCtrl.getFMSeq()) {
        const float visible = std::floor(float(n) * current->mBitRayRate);
        if (visible >= 0.0f && visible < float(n)) v = uint32_t(visible);
    }
    old.resize(n);
    for (uint32_t k = 0; k < n; ++k) old[k] = {points[k].position[0], points[k].position[1], points[k].position[2]};
    const auto put = [&points](uint32_t k, const math::Vector3& p) {
        points[k].position[0] = p.x;
        points[k].position[1] = p.y;
        points[k].position[2] = p.z;
    };
    const math::Vector3 tail = old[v > 0 ? v - 1 : 0];
    for (uint32_t k = v; k < n; ++k) put(k, tail);
    const uint32_t f = mStepCount;
    for (uint32_t k = f; k < v; ++k) put(k, old[k - f]);
    const std::vector<cPlBitParams::Blocks>& history = mBitCtrl.mFMSeqCtrl.mStepBlocks;
    for (uint32_t k = 0; k < std::min(f, v) && k < history.size(); ++k) {
        if (index < history[k].size()) {
            const math::Vector3& p = history[k][index].mPos;
            put(k, {p.x, p.y, 0.0f});
        }
    }
}

void cPshWorkBit::drawConnectLine(QorObjSeq& seq, const cPlBitFMSeqBase::ConnectLineBlock& block,
                                  float phaseOffset) {
    seq.mVisible = mVisible && mBitCtrl.mFMSeqCtrl.mOldFMSeqBlocks.empty() ? 1 : 0;
    seq.mModColor = cPlBitFMSeqBase::calcLineColor(block.mColor, mLinePhase + phaseOffset);
    if (block.mFromBit >= mDispInfos.size() || block.mToBit >= mDispInfos.size()) return;
    const DispInfo& a = mDispInfos[block.mFromBit];
    const DispInfo& b = mDispInfos[block.mToBit];
    float length = std::hypot(b.mX - a.mX, b.mY - a.mY, b.mZ - a.mZ);
    const float angle = length > 0.0f ? std::atan2(b.mY - a.mY, b.mX - a.mX) : 0.0f;
    math::Vector3 start{a.mX, a.mY, a.mZ};
    if (length > kBitLineGap) {
        length -= kBitLineGap;
        start.x += kBitLineGap * 0.5f * std::cos(angle);
        start.y += kBitLineGap * 0.5f * std::sin(angle);
    }
    const float sx = length / kBitLineGap;
    const float sy = block.mWidth / 16.0f;
    QorMatrix& matrix = seq.mLocalMatrix;
    if (sx == 1.0f && sy == 1.0f)
        matrix.setIdentity();
    else
        matrix.setScaling(sx, sy, 1.0f);
    if (angle != 0.0f) matrix.rotateZ(angle);
    if (start.x != 0.0f || start.y != 0.0f || start.z != 0.0f) matrix.translate(start.x, start.y, start.z);

    const cPlBitParams::Blocks& blocks = mBitCtrl.mParams.mBlocks;
    if (block.mFromBit >= blocks.size() || block.mToBit >= blocks.size()) return;
    cWork* owner = mOwner.get();
    const math::Vector3 reference = owner ? owner->getCenterPos() : start;
    seq.setDrawPriority(calcLinePriority(blocks[block.mFromBit], blocks[block.mToBit], reference));
}
