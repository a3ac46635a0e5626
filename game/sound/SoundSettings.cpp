#include "game/sound/SoundSettings.h"

#include "game/data/SaveManager.h"

#include <new>

namespace {

// The master span is the float just below 0.6, the level span 0.6 itself; the
// order of the operations is part of the result.
constexpr float kMasterSpan = 0.59999996f;
constexpr float kLevelSpan = 0.6f;

float levelFactor(uint8_t level, float masterFactor) {
    return (0.4f + float(int32_t(level) - 1) / 9.0f * kLevelSpan) * masterFactor;
}

} // namespace

void SoundSettings::reset() {
    mMasterLevel = mMusicLevel = mSeLevel = mVoiceLevel = 8;
}

float SoundSettings::levelToRange(uint8_t level, float low, float high) {
    return low + float(int32_t(level) - 1) / 9.0f * (high - low);
}

float SoundSettings::getMasterFactor() const {
    return 0.3f + float(int32_t(mMasterLevel) - 1) / 9.0f * kMasterSpan;
}

float SoundSettings::getMusicFactor() const {
    return levelFactor(mMusicLevel, getMasterFactor());
}

float SoundSettings::getSeFactor() const {
    return levelFactor(mSeLevel, getMasterFactor());
}

float SoundSettings::getVoiceFactor() const {
    return levelFactor(mVoiceLevel, getMasterFactor());
}

SoundSettings& getSoundSettings() {
    if (Save::cManager* save = Save::cManager::getInstance())
        return *std::launder(
            reinterpret_cast<SoundSettings*>(save->getSystemData() + Save::cManager::kSoundSettingsOffset));
    static SoundSettings defaults;
    return defaults;
}
