#include "game/gimmick/cGmkWork32.h"

#include "engine/core/QorNameHash.h"
#include "engine/core/QorSharedInstance.h"
#include "engine/objseq/QorObjSeq.h"
#include "engine/runtime/QorColor.h"
#include "game/frame/cApplication.h"
#include "game/frame/cTaskCamera.h"
#include "game/sound/cSoundSEController.h"

#include <algorithm>
#include <cmath>

namespace {

uint32_t blizzardResource() {
    static const uint32_t hash = calcNameHash(cGmkWork32::kResourceName);
    return hash;
}

// 0 inside [low, high], else the distance to the nearer edge in fade distances.
float blizzardOutside(float value, float low, float high) {
    if (value >= low && value <= high) return 0.0f;
    return std::fabs(value - (value < low ? low : high)) / cGmkWork32::kFadeDistance;
}

void blizzardReleaseSound(QorTSharedPointer<QorSSoundEng::QorPlayer>& sound) {
    QorSharedInstanceLock lock;
    sound.reset();
}

} // namespace

GMK_DEFINE_DTI(cGmkWork32, cGmkWork)

cGmkWork32::cGmkWork32(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t) : cGmkWork(a, b, c, d, 0) {
    static const char* const kLayerNames[2][2] = {{"blizzard_layer1", "blizzard_layer2"},
                                                  {"blizzard_layer1_flip", "blizzard_layer2_flip"}};
    const int32_t priorities[2] = {kLayer1Priority, kLayer2Priority};
    for (int k = 0; k < 2; ++k) {
        QorObjSeq* seq = createObjSeq(blizzardResource(), getCamera(), 0);
        mLayers[k].mSeq = seq;
        if (!seq) continue;
        seq->setDrawPriority(priorities[k]);
        for (QorObjSeq* sub : seq->getSubSequences())
            if (sub) sub->setDrawPriority(priorities[k]);
        // Values other than 0 and 1 lie outside the tables: no layer plays.
        if (a == 0 || a == 1) seq->playSequence(calcNameHash(kLayerNames[a][k]), mLayers[k].mName);
        seq->mModColor.a = 0.0f;
    }
}

cGmkWork32::~cGmkWork32() = default;

void cGmkWork32::setBlinkColor(const QorColor& color) {
    if (QorObjSeq* seq = mLayers[1].mSeq) {
        seq->mModColor.r = color.r;
        seq->mModColor.g = color.g;
        seq->mModColor.b = color.b;
    }
}

void cGmkWork32::startSound() {
    cSoundSEController::Handle handle;
    if (const std::shared_ptr<cApplication> application = getCurrentApplication())
        if (cSoundSEController* controller = application->getSEController()) {
            cSoundSEController::PlayParams params;
            params.code = kStormSound;
            handle = controller->play(params);
        }
    QorSharedInstanceLock lock;
    mSound = handle;
}

void cGmkWork32::updateLayers() {
    const math::Vector3 c = getCameraPos();
    const float speed = getTimeScale();
    const bool inside = mArea[0] <= c.x && c.x <= mArea[2] && mArea[1] <= c.y && c.y <= mArea[3];
    if (QorObjSeq* layer = mLayers[0].mSeq) {
        const float step = speed * (1.0f / 60.0f);
        float& alpha = layer->mModColor.a;
        alpha = std::clamp(inside ? alpha + step : alpha - step, 0.0f, 1.0f);
        layer->mVisible = alpha > 0.0f;
    }
    const float dx = blizzardOutside(c.x, mArea[0], mArea[2]);
    const float dy = blizzardOutside(c.y, mArea[1], mArea[3]);
    const float alpha2 = std::clamp(1.0f - dy, 0.0f, 1.0f) * std::clamp(1.0f - dx, 0.0f, 1.0f);
    if (QorObjSeq* layer = mLayers[1].mSeq) {
        layer->mModColor.a = alpha2;
        layer->mVisible = alpha2 > 0.0f;
    }
    if (alpha2 != 0.0f) {
        if (!mSound) startSound();
        if (mSound) {
            mSound->setVolume(alpha2);
            if (speed != mTimeFactor) {
                mTimeFactor = speed;
                mSound->setPitch(mTimeFactor);
            }
        }
    } else if (mSound) {
        if (!(mSound->getFlags() & QorSSoundEng::QorPlayer::kStopping)) mSound->stop(0.0f, 0.0f);
        blizzardReleaseSound(mSound);
    }
    for (cObjSeq& layer : mLayers)
        if (layer.mSeq) layer.mSeq->mSpeed = mTimeFactor;
}

bool cGmkWork32::main(QorContext& coContext, Stack& coStack) {
    CO_BEGIN(main);
    for (;;) {
        updateLayers();
        CO_SLEEP(0);
    }
    CO_END;
}

void cGmkWork32::onEnd() {
    // Removed: a playing storm fades out.
    if (mSound && mSound->isPlaying() && !(mSound->getFlags() & QorSSoundEng::QorPlayer::kStopping))
        mSound->stop(kEndFade, 0.0f);
    cGmkWork::onEnd();
}
