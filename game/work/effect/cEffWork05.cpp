#include "game/work/effect/cEffWork05.h"

#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"

namespace {

const uint32_t kCutSequence = calcNameHash("切断フィニッシュエフェクト");
const uint32_t kSparkSequence = calcNameHash("切断フィニッシュスパーク");

// Scaled by the sprite's scale, moved by its offset; then its sequence, at
// its priority, with the effect shader.
void startCutPicture(cObjSeq& picture, const cEffWork05::CreateParams::Sprite& sprite, uint32_t sequence) {
    QorObjSeq* seq = picture.mSeq;
    seq->mLocalMatrix.setScaling(sprite.scale.x, sprite.scale.y, sprite.scale.z);
    seq->mLocalMatrix.setPosition(sprite.offset);
    seq->playSequence(sequence, picture.mName, 0, 0.0f);
    seq->setDrawPriority(sprite.drawPriority);
    cEffWork::setEffectShader(seq);
}

// A picture with a life runs for it; one without, until its animation ends.
bool isCutPictureRunning(bool timed, float life, float elapsed, const cObjSeq& picture) {
    return timed ? elapsed < life : !cEffWork::isSequenceEnded(picture);
}

} // namespace

WORK_DEFINE_DTI(cEffWork05, cEffWork)

cEffWork05::CreateParams::CreateParams(const math::Vector3& position, uint8_t cutFlipX, uint8_t sparkFlipX,
                                       float sparkSize)
    : position(position) {
    cut.scale = {cutFlipX == 1 ? -1.0f : 1.0f, 1.0f, 1.0f};
    spark.scale = {sparkFlipX == 1 ? -sparkSize : sparkSize, sparkSize, 1.0f};
}

cEffWork05::cEffWork05(int32_t variant, int32_t b, int32_t c, int32_t d) : cEffWork(variant, b, c, d) {
    mCut.mSeq = createObjSeq(kCommonResource, this, 0);
    mCut.mSeq->setDrawPriority(kCutPriority);
    mSpark.mSeq = createObjSeq(kCommonResource, this, 0);
    mSpark.mSeq->setDrawPriority(kSparkPriority);
    mInheritFlags &= uint16_t(~(kInheritModColor | kInheritAddColor));
}

cEffWork05::~cEffWork05() = default;

void cEffWork05::setup(const CreateParams& params) {
    placeAt(params.position);
    if ((mCreateArg0 == 0 || mCreateArg0 == 1) && mCut.mSeq) {
        mCutLife = params.cut.life;
        mCutRunning = 1;
        startCutPicture(mCut, params.cut, kCutSequence);
    }
    if ((mCreateArg0 == 0 || mCreateArg0 == 2) && mSpark.mSeq) {
        mSparkLife = params.spark.life;
        mSparkRunning = 1;
        startCutPicture(mSpark, params.spark, kSparkSequence);
    }
    CHANGE_ACTION(co_Update);
}

CO_FUNC(cEffWork05, co_Update) {
    struct QorCoLocalImpl : QorCoLocal {
        float elapsed = 0.0f;
        bool cutTimed = false;
        bool sparkTimed = false;
        bool done = false;
    };
    CO_BEGIN(co_Update);
    coLocal.cutTimed = mCutRunning && mCutLife != 0.0f;
    coLocal.sparkTimed = mSparkRunning && mSparkLife != 0.0f;
    while (!coLocal.done) {
        if (mCutRunning || mSparkRunning) {
            coLocal.elapsed += getTimeScale();
            if (mCutRunning)
                mCutRunning = isCutPictureRunning(coLocal.cutTimed, mCutLife, coLocal.elapsed, mCut);
            if (mSparkRunning)
                mSparkRunning = isCutPictureRunning(coLocal.sparkTimed, mSparkLife, coLocal.elapsed, mSpark);
        } else {
            coLocal.done = true;
        }
        CO_SLEEP(0);
    }
    end();
    CO_END;
}

namespace Eff {

QorTSharedPointer<cEffWork05> createEffWork05(const cEffWork05::CreateParams& params) {
    int32_t variant = 0;
    if (params.cut.enabled && params.spark.enabled)
        variant = 0;
    else if (params.cut.enabled)
        variant = 1;
    else if (params.spark.enabled)
        variant = 2;
    else
        return nullptr;
    QorTSharedPointer<cEffWork05> effect(new cEffWork05(variant, 0, 0, 0));
    effect->setup(params);
    effect->placeOnLayer(int32_t(params.layer));
    return effect;
}

} // namespace Eff
