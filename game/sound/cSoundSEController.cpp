#include "game/sound/cSoundSEController.h"

QOR_DEFINE_DTI(cSoundSEController, QorTaskNode)

QorTSharedPointer<QorSSoundEng::QorPlayer> cSoundSEController::play(const PlayParams& params) {
    sweepFinished();
    QorTSharedPointer<QorSSoundEng::QorPlayer> handle;
    if (params.code == kNoSound) return handle;
    const auto category = uint8_t(params.code >> 32);
    const auto priority = uint8_t(params.code >> 40);
    QorSSoundEng* engine = QorSSoundEng::getInstance();
    if (engine && category < QorSSoundEng::kCategoryCount)
        engine->play(handle, category, priority, uint32_t(params.code), params.volume, params.pitch, 0.0f,
                     int32_t(params.group), params.context);
    mEntries.push_back(Entry{params.code, handle, 0});
    return handle;
}

void cSoundSEController::sweepFinished() {
    if (++mPlayCounter <= 10) return;
    mPlayCounter = 0;
    mEntries.remove_if(
        [](const Entry& entry) { return entry.player.isNull() || !entry.player->isPlaying(); });
}
