#pragma once
// The player's sound options as the save data keeps them, five bytes: the
// master, music, effect and voice levels (1 to 10, 8 by default) and the
// voice language (the voice column played, 0 or 1). The factors derived from
// the levels scale everything the game plays.

#include <cstdint>

struct SoundSettings {
    uint8_t mMasterLevel = 8;
    uint8_t mMusicLevel = 8;
    uint8_t mSeLevel = 8;
    uint8_t mVoiceLevel = 8;
    uint8_t mVoiceLanguage = 0;

    // The four levels back to 8; the language stays.
    void reset();

    uint8_t getMasterLevel() const { return mMasterLevel; }
    uint8_t getMusicLevel() const { return mMusicLevel; }
    uint8_t getSeLevel() const { return mSeLevel; }
    uint8_t getVoiceLevel() const { return mVoiceLevel; }
    uint8_t getVoiceLanguage() const { return mVoiceLanguage; }
    void setMasterLevel(uint8_t level) { mMasterLevel = level; }
    void setMusicLevel(uint8_t level) { mMusicLevel = level; }
    void setSeLevel(uint8_t level) { mSeLevel = level; }
    void setVoiceLevel(uint8_t level) { mVoiceLevel = level; }
    void setVoiceLanguage(uint8_t language) { mVoiceLanguage = language; }

    // low at level 1, high at level 10.
    static float levelToRange(uint8_t level, float low, float high);
    // 0.3 at level 1 to 0.9 at 10.
    float getMasterFactor() const;
    // 0.4 to 1.0 by the level, times the master factor.
    float getMusicFactor() const;
    float getSeFactor() const;
    float getVoiceFactor() const;
};
static_assert(sizeof(SoundSettings) == 5, "the settings are five bytes of the save data");

// The settings in the save manager's system record; without a save manager,
// a record of defaults of its own.
SoundSettings& getSoundSettings();
