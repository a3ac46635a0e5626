#include "game/sound/cSoundSEController.h"

#include "engine/core/QorDTI.h"
#include "game/sound/SoundApplicationLink.h"
#include "game/sound/cSoundManager.h"

#include <algorithm>

QOR_DEFINE_DTI(cSoundSEControllerBase, cSoundControllerBase)
QOR_DEFINE_DTI(cSoundSEController, cSoundSEControllerBase)

namespace {

constexpr uint64_t kNoSeSound = ~0ull;
constexpr uint32_t kSweepInterval = 10;
constexpr uint32_t kExceptReason = 2;

} // namespace

cSoundSEControllerBase::cSoundSEControllerBase() = default;
cSoundSEControllerBase::~cSoundSEControllerBase() = default;

cSoundSEController::cSoundSEController() = default;
cSoundSEController::~cSoundSEController() = default;

void (*cSoundSEController::sPlayObserver)(const PlayParams& params) = nullptr;

cSoundSEController::Handle cSoundSEController::play(const PlayParams& params) {
    if (sPlayObserver) sPlayObserver(params);
    sweepFinished();
    Handle handle;
    if (params.code == kNoSeSound) return handle;
    const auto category = uint8_t(params.code >> 32);
    QorSSoundEng* sound = QorSSoundEng::getInstance();
    if (category < QorSSoundEng::kCategoryCount && sound)
        sound->play(handle, category, uint8_t(params.code >> 40), uint32_t(params.code), params.volume,
                    params.pitch, 0.0f, int32_t(params.group), params.context);
    mEntries.push_back({params.code, handle, 0});
    ++mEntryCount;
    return handle;
}

cSoundSEController::Handle cSoundSEController::play(const PlayParams& params, int32_t) {
    return play(params);
}

cSoundSEController::Handle cSoundSEController::play(const PlayParams& params, float) {
    return play(params);
}

void cSoundSEController::sweepFinished() {
    if (++mPlayCounter <= kSweepInterval) return;
    mPlayCounter = 0;
    for (auto it = mEntries.begin(); it != mEntries.end();) {
        if (it->player && it->player->isPlaying()) {
            ++it;
            continue;
        }
        it = mEntries.erase(it);
        --mEntryCount;
    }
}

void cSoundSEController::setPause(uint32_t reason, bool on, float fadeTime, float delay) {
    const uint32_t mask = 1u << (reason % 32);
    for (Entry& entry : mEntries) {
        if (!entry.player) continue;
        if (on) {
            entry.pauseReasons |= mask;
            entry.player->pause(true, fadeTime, delay);
            continue;
        }
        entry.pauseReasons &= ~mask;
        if (entry.pauseReasons == 0) entry.player->pause(false, fadeTime, delay);
    }
}

void cSoundSEController::pauseAllExcept(const std::vector<uint64_t>& keep, float fadeTime, float delay) {
    for (Entry& entry : mEntries) {
        if (!entry.player || std::find(keep.begin(), keep.end(), entry.code) != keep.end()) continue;
        entry.pauseReasons |= 1u << kExceptReason;
        entry.player->pause(true, fadeTime, delay);
    }
}

cSoundSEController::Handle cSoundSEController::findPlayer(uint64_t code) const {
    for (const Entry& entry : mEntries)
        if (entry.code == code) return entry.player;
    return Handle();
}

CO_FUNC(cSoundSEController, coInit) {
    CO_BEGIN(coInit);
    CO_END;
}

CO_FUNC(cSoundSEController, coMain) {
    CO_BEGIN(coMain);
    for (;;) {
        CO_SLEEP(0);
    }
    CO_END;
}

void stopAllSounds() {
    if (QorSSoundEng* sound = QorSSoundEng::getInstance()) sound->stopAll();
}

void setSEPause(uint32_t reason, bool on, float fadeTime) {
    cSoundManager* manager = getApplicationSoundManager(getSoundCurrentApplication());
    if (!manager) return;
    if (auto* controller = QorDTI::castTo<cSoundSEController>(manager->getSEController()))
        controller->setPause(reason, on, fadeTime, 0.0f);
}
