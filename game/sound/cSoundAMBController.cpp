#include "game/sound/cSoundAMBController.h"

#include "engine/resource/QorResKindHandler.h"
#include "engine/resource/QorSFileEng.h"
#include "engine/resource/QorSResPool.h"
#include "game/data/FileLoading.h"
#include "game/sound/SoundApplicationLink.h"
#include "game/sound/SoundSettings.h"

#include <algorithm>
#include <cmath>

QOR_DEFINE_DTI(cSoundAMBController, cSoundControllerBase)

namespace {

using cZone = cAMBResUpdater::cResATB::cZone;

constexpr float kLeaveFadeFrames = 30.0f;
constexpr float kDuckingFrames = 6.0f;
constexpr float kAmbMasterSpan = 0.59999996f;

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

struct ZoneMix {
    float k = 1.0f, p = 0.0f, m = 1.0f;
};

ZoneMix mixOf(const cZone& zone, float x, float y) {
    const float t = (x - zone.x0) / (zone.x1 - zone.x0);
    const float s = (x - zone.x1) / (zone.x0 - zone.x1);
    const float a = (y - zone.y1) / (zone.y0 - zone.y1);
    const float b = (y - zone.y0) / (zone.y1 - zone.y0);
    const ZoneMix left{clamp01(t), t - 1.0f}, right{clamp01(s), 1.0f - s};
    switch (zone.kind) {
    case 1:
        return left;
    case 2:
        return right;
    case 3:
        return {1.0f, 0.0f, clamp01(a)};
    case 4:
        return {1.0f, 0.0f, clamp01(b)};
    case 5:
        return {left.k, left.p, clamp01(a)};
    case 6:
        return {left.k, left.p, clamp01(b)};
    case 7:
        return {right.k, right.p, clamp01(a)};
    case 8:
        return {right.k, right.p, clamp01(b)};
    default:
        return {};
    }
}

// Moves value toward target by step, never past it.
float approach(float value, float target, float step) {
    return value < target ? std::min(value + step, target) : std::max(value - step, target);
}

} // namespace

cSoundAMBController::cListener::~cListener() = default;

cSoundAMBController::cSoundAMBController() {
    if (QorSFileEng* files = QorSFileEng::getInstance())
        files->registerHandler("atb", makeResKindHandler<cAMBResUpdater>());
}

cSoundAMBController::~cSoundAMBController() = default;

void cSoundAMBController::setAmbienceData(uint32_t nameHash, uint32_t) {
    if (nameHash == 0) return;
    QorSResPool* pool = QorSResPool::getInstance();
    QorRes* res = pool ? pool->find(nameHash) : nullptr;
    mTable = dynamic_cast<cAMBResUpdater::cResATB*>(res);
}

void cSoundAMBController::stopAll(float fadeTime) {
    for (auto& [code, entry] : mPlaying)
        if (entry.player && entry.player->isPlaying()) entry.player->stop(fadeTime, 0.0f);
    mPlaying.clear();
    mTable.reset();
}

void cSoundAMBController::setListener(cListener* listener) {
    mListener = listener;
}

void cSoundAMBController::setVolume(float target, float frames) {
    mVolumeTarget = target;
    if (frames <= 0.0f)
        mVolume = target;
    else
        mVolumeStep = (target - mVolume) / frames;
}

float cSoundAMBController::getSoundVolume(uint64_t code) const {
    const auto it = mPlaying.find(code);
    return it == mPlaying.end() ? 0.0f : it->second.volumeScale;
}

void cSoundAMBController::setSoundVolume(uint64_t code, float scale) {
    const auto it = mPlaying.find(code);
    if (it != mPlaying.end()) it->second.volumeScale = scale;
}

float cSoundAMBController::getOutputVolume() const {
    const float master = float(int32_t(getSoundSettings().getMasterLevel()) - 1);
    return mVolume * mDuckingLevel * (0.3f + kAmbMasterSpan * master / 9.0f);
}

void cSoundAMBController::stepLevels() {
    mRateChanged = false;
    const float rate = getSoundTimeRate();
    if (rate != mTimeRate) {
        mTimeRate = rate;
        mRateChanged = true;
    }
    mDuckingLevel = approach(mDuckingLevel, mDuckingTarget, getFrameStep() / kDuckingFrames);
    // The step's sign was fixed when the change was asked for; it only moves
    // the volume toward its target.
    mVolume = approach(mVolume, mVolumeTarget, std::fabs(mVolumeStep));
}

void cSoundAMBController::playZone(const cZone& zone, float x, float y, float output) {
    auto found = mPlaying.find(zone.code);
    if (found == mPlaying.end()) {
        Entry entry;
        const auto category = uint8_t(zone.code >> 32);
        QorSSoundEng* sound = QorSSoundEng::getInstance();
        if (category < QorSSoundEng::kCategoryCount && sound)
            sound->play(entry.player, category, uint8_t(zone.code >> 40), uint32_t(zone.code), 0.0f,
                        mTimeRate, 0.0f, 0, nullptr);
        found = mPlaying.emplace(zone.code, entry).first;
    }
    Entry& entry = found->second;
    entry.touched = true;
    if (!entry.player) return;
    const ZoneMix mix = mixOf(zone, x, y);
    entry.player->setVolume(clamp01(mix.k * output * mix.m) * entry.volumeScale);
    entry.player->setPan(mix.p);
    if (mRateChanged) entry.player->setPitch(mTimeRate);
}

void cSoundAMBController::updateZones() {
    if (!mTable) return;
    float position[3] = {};
    {
        QorTSharedPointer<cListener> listener = mListener.lock();
        if (!listener) return;
        listener->getPosition(position);
    }
    for (auto& [code, entry] : mPlaying) entry.touched = false;
    const float output = getOutputVolume();
    // A reference of our own: a listener may change the table while we walk it.
    QorTSharedPointer<cAMBResUpdater::cResATB> table(mTable);
    for (const cZone& zone : table->mZones)
        if (zone.contains(position[0], position[1])) playZone(zone, position[0], position[1], output);
    for (auto it = mPlaying.begin(); it != mPlaying.end();) {
        if (it->second.touched) {
            ++it;
            continue;
        }
        if (it->second.player && it->second.player->isPlaying())
            it->second.player->stop(kLeaveFadeFrames, 0.0f);
        it = mPlaying.erase(it);
    }
}

CO_FUNC(cSoundAMBController, main) {
    CO_BEGIN(main);
    for (;;) {
        if (!isFileEngineLoading()) {
            stepLevels();
            updateZones();
        }
        CO_SLEEP(0);
    }
    CO_END;
}
