#include "game/gimmick/cGmkWork25Sound.h"

#include "game/frame/cTaskCamera.h"

#include <algorithm>
#include <cmath>

namespace {

// The current positional sound; it does not keep the sound alive.
QorTWeakPointer<cGmkWork25Sound>& currentAreaSound() {
    static QorTWeakPointer<cGmkWork25Sound> current;
    return current;
}

} // namespace

const cGmkWork25Sound::AreaTable* cGmkWork25Sound::sAreaTable = nullptr;

bool cGmkWork25Sound::AreaRect::contains(float x, float y) const {
    return std::fabs(x - centreX) <= width * 0.5f && std::fabs(y - centreY) <= height * 0.5f;
}

// The attenuation start and range are cWork's, read from the same table.
cGmkWork25Sound::cGmkWork25Sound(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t nodeTag)
    : cGmkWork(a, b, c, d, nodeTag) {}

cGmkWork25Sound::~cGmkWork25Sound() {
    if (!mSound.isNull() && mSound->isPlaying()) mSound->stop(kDestroyFade, 0.0f);
    mAreaSwitches.clear();
    mSound = PlayerHandle();
}

bool cGmkWork25Sound::main(QorContext& coContext, Stack& coStack) {
    CO_BEGIN(main);
    for (;;) {
        updateAreas();
        CO_SLEEP(0);
    }
    CO_END;
}

void cGmkWork25Sound::attachAreas() {
    mAreas = sAreaTable;
    mAreaSwitches.resize(mAreas ? mAreas->size() : 0, 1);
}

int32_t cGmkWork25Sound::findArea(float x, float y) const {
    if (!mAreas) return -1;
    for (size_t i = 0; i < mAreas->size(); ++i)
        if ((*mAreas)[i].contains(x, y)) return int32_t(i);
    return -1;
}

void cGmkWork25Sound::setAreaSwitch(int32_t index, uint8_t value) {
    if (index >= 0 && size_t(index) < mAreaSwitches.size()) mAreaSwitches[size_t(index)] = value;
}

uint8_t cGmkWork25Sound::getAreaSwitch(int32_t index) const {
    return index >= 0 && size_t(index) < mAreaSwitches.size() ? mAreaSwitches[size_t(index)] : 0;
}

void cGmkWork25Sound::setCurrent(cGmkWork25Sound* sound) {
    currentAreaSound() = sound;
}

QorTSharedPointer<cGmkWork25Sound> cGmkWork25Sound::getCurrent() {
    return currentAreaSound().lock();
}

void cGmkWork25Sound::updateAreas() {
    if (!mAreas) return;
    const cTaskCamera* camera = getCamera();
    if (!camera) return;
    const float listenerX = camera->mPos.x;
    const float listenerY = camera->mPos.y;
    const float range = mAttenuationRange;
    uint32_t inReach = 0;
    float total = 0.0f;
    float panSum = 0.0f;
    // Switches shorter than the table (a table installed after the attach) leave the rest off.
    const size_t count = std::min(mAreas->size(), mAreaSwitches.size());
    for (size_t i = 0; i < count; ++i) {
        if (mAreaSwitches[i] == 0) continue;
        const AreaRect& area = (*mAreas)[i];
        const float dx = area.centreX - listenerX;
        const float dy = area.centreY - listenerY;
        const float fx = (std::fabs(dx) - mAttenuationStart - area.width * 0.5f) / range;
        const float fy = (std::fabs(dy) - mAttenuationStart - area.height * 0.5f) / range;
        const float weight = (1.0f - std::clamp(fy, 0.0f, 1.0f)) * (1.0f - std::clamp(fx, 0.0f, 1.0f));
        if (!(weight > 0.0f)) continue;
        ++inReach;
        total += weight;
        const float side = dx >= 0.0f ? 1.0f : -1.0f;
        panSum += side * std::clamp((std::fabs(dx) - area.width * 0.5f) / kPanDistance, 0.0f, 1.0f);
    }
    if (inReach == 0) {
        if (!mSound.isNull()) {
            mSound->stop(kStopFade, 0.0f);
            mSound = PlayerHandle();
        }
        return;
    }
    const float volume = std::clamp(optionFactor(kSoundEffect) * total, 0.0f, 1.0f);
    const float pan = panSum / float(inReach);
    if (mSound.isNull() || !mSound->isPlaying()) {
        PlayerHandle started;
        playSe(started, kAmbientSound, 0.0f, kOrderAction, true);
        mSound = started;
    }
    if (mSound.isNull()) return;
    mSound->setVolume(volume);
    mSound->setPan(pan);
}
