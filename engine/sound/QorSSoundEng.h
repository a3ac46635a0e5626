#pragma once
// The sound engine: plays registered sounds through players in sixteen
// categories, bounded by instance-limit groups.

#include "engine/core/QorAtomic.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/runtime/QorSingleton.h"

#include <cstdint>
#include <map>
#include <vector>

namespace platform {
class AudioOutput;
}
class QorSoundMIDIPlayer;

class QorSSoundEng : public QorTSingleton<QorSSoundEng> {
public:
    class QorPlayer;
    class QorImpl;
    class QorResSound; // QorResSound.h
    // A play waiting for the bank that holds its sound.
    struct QorPlayRequest;

    static constexpr uint32_t kCategoryCount = 16;
    // The name hash of the empty name: a limit key that names no group.
    static constexpr uint32_t kNoLimitKey = 0xCDE723A5u;

    // Lets a caller change the limit key a play is counted under.
    class QorSoundContext : public QorTSharedInstanceAtomic<QorSoundContext> {
    public:
        virtual void remapLimitKey(const uint8_t* entry, uint32_t& key) = 0;
    };

    // An instance-limit group: the key and maximum words an archive record
    // covers, then the playing instances ordered by priority.
    struct QorLimitGroup {
        uint32_t mParams[2] = {0, 64};
        std::multimap<uint32_t, QorTSharedPointer<QorPlayer>> mInstances;
        uint32_t getMaximum() const { return mParams[1] & 0xFFu; }
    };

    struct QorCategory {
        int32_t mAudibleLimit = -1;
        float mVolume = 1.0f;
        float mFadeTarget = 1.0f;
        float mFadeStart = 1.0f;
        float mFadeDuration = 0.0f;
        float mFadeElapsed = 0.0f;
    };

    struct QorSoundRef {
        const uint8_t* mEntry = nullptr;
        QorSharedBuffer::SPtr mBank;
    };

    QorSSoundEng();
    ~QorSSoundEng() override;

    // A category of 16 or more leaves the handle empty.
    void play(QorTSharedPointer<QorPlayer>& handle, uint8_t category, uint8_t priority, uint32_t soundId,
              float volume = 1.0f, float frequencyRatio = 1.0f, float pan = 0.0f, int32_t group = -1,
              QorSoundContext* context = nullptr);
    void update();
    const uint8_t* startSound(QorPlayer* player, uint32_t soundId, float volume, float frequencyRatio,
                              float pan, int32_t group);
    void limitInstances(QorPlayer* player, const uint8_t* entry);
    // Checks the bank against its size; a bank that fails registers nothing.
    bool registerBank(QorSharedBuffer* bank);
    void queueBankRelease(QorSharedBuffer* bank);
    void stopAll();
    void stopCategory(uint8_t category, float fadeTime);
    void stopInstancesByKey(uint32_t key);
    void setMasterVolume(float volume);

    // The group of the key, made with its defaults when missing.
    QorLimitGroup& getLimitGroup(uint32_t key) { return mLimitGroups[key]; }
    // Gives the key's group (made when missing) the key and maximum, under the player list lock.
    void setLimitGroup(uint32_t key, uint32_t maximum);
    // Null when the key has no group.
    const QorLimitGroup* findLimitGroup(uint32_t key) const;
    const std::map<uint32_t, QorLimitGroup>& getLimitGroups() const { return mLimitGroups; }

    // Deciphers a stored ".bisar" archive in place and copies each entry, up to
    // the two words, over its group's key and maximum, later entries winning;
    // a group made for an entry starts at maximum 64 and a group that exists
    // keeps its instances. An archive whose header or entries leave the
    // buffer, or whose entries are shorter than a key, changes nothing and
    // gives false.
    bool registerArchive(QorSharedBuffer* buffer);
    // Reads the archive at the storage path plus ".bisar" from the common
    // resource folder; a file that does not open is skipped quietly. Null
    // does nothing.
    void loadSoundArchive(const char* name);

    // The engine changes no category after construction; callers may.
    QorCategory& getCategory(uint8_t category) { return mCategories[category % kCategoryCount]; }
    // Players of a category, lowest priority first.
    std::vector<QorPlayer*> getPlayers(uint8_t category) const;
    const uint8_t* findEntry(uint32_t soundId) const;
    // Plays waiting for their banks or holding the bank of a sound that plays.
    size_t getPendingCount() const;

    // The application's frame step: 1 for one frame at 60 frames a second.
    void setFrameStep(float step) { mFrameStep = step; }
    float getFrameStep() const { return mFrameStep; }
    // Null when the output failed to start.
    platform::AudioOutput* getAudioOutput() const;
    // The sequence player, whose thread runs while the engine exists.
    QorSoundMIDIPlayer* getSequencer() const;

private:
    void removeFromList(QorPlayer* player);
    void sweepInstances();

    QorImpl* mImpl = nullptr;
    std::map<uint32_t, QorLimitGroup> mLimitGroups;
    QorTSharedPointer<QorPlayer> mListHeads[kCategoryCount];
    QorCategory mCategories[kCategoryCount];
    std::map<uint32_t, QorSoundRef> mSounds;
    std::vector<QorSharedBuffer::SPtr> mBankReleaseQueue;
    float mFrameStep = 1.0f;
};

class QorSSoundEng::QorPlayer : public QorTSharedInstanceAtomic<QorSSoundEng::QorPlayer> {
public:
    class QorImpl;
    // Holds one play request in the engine's pending list.
    class QorGroupLoader;
    enum : uint32_t { kPlaying = 1, kStopping = 2, kPausing = 4, kFadingIn = 8, kFadingOut = 16 };

    QorPlayer(uint8_t priority, uint8_t category);
    ~QorPlayer() override;
    QorPlayer(const QorPlayer&) = delete;
    QorPlayer& operator=(const QorPlayer&) = delete;

    // A sequence sound plays while its sequence does.
    bool isPlaying() const;
    void stop(float fadeTime, float delay);
    void pause(bool pause, float fadeTime, float delay);
    void setPan(float x);
    void setVolume(float volume);
    void setPitch(float frequencyRatio);
    void setMuted(bool muted);
    void stopVoice();
    void pauseVoice(bool stop);
    // The fade step, once a frame.
    void update();

    uint32_t getFlags() const { return mFlags.load(); }
    float getFadeGain() const { return mFadeGain; }
    float getFadeOutTime() const { return mFadeOutTime; }
    int32_t getLeftGain() const { return mLeftGain; }
    int32_t getRightGain() const { return mRightGain; }
    uint8_t getPriority() const { return mPriority; }
    uint8_t getCategory() const { return mCategory; }
    const uint8_t* getEntry() const { return mEntry; }
    uint32_t getSoundId() const { return mSoundId; }
    QorImpl* getImpl() const { return mImpl; }

private:
    friend class QorSSoundEng;
    friend struct QorSSoundEng::QorPlayRequest;
    friend class QorSoundMIDIPlayer;
    void setFlags(uint32_t bits) { mFlags.fetchOr(bits); }
    void clearFlags(uint32_t bits) { mFlags.fetchAnd(~bits); }
    void stopNow();

    QorImpl* mImpl = nullptr;
    QorTSharedPointer<QorSoundContext> mContext;
    QorSharedBuffer::SPtr mBank;
    QorTSharedPointer<QorPlayer> mSelf;
    QorPlayer* mPrev = this;
    QorPlayer* mNext = this;
    const uint8_t* mEntry = nullptr;
    uint32_t mSoundId = 0;
    float mSequenceVolume = 1.0f;
    float mFadeGain = 1.0f;
    float mFadeInElapsed = 0.0f, mFadeInTime = 0.0f, mFadeInDelay = 0.0f;
    float mFadeOutElapsed = 0.0f, mFadeOutTime = 0.0f, mFadeOutDelay = 0.0f;
    int32_t mLeftGain = 256;
    int32_t mRightGain = 256;
    uint8_t mPriority;
    uint8_t mCategory;
    QorAtomic<uint32_t> mFlags{kPlaying};
};
