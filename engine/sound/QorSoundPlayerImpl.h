#pragma once
// The voice part of a player: its output voice and a ring of four PCM slots
// of 1/60 second that the audio thread refills as each one is consumed.

#include "engine/platform/Audio.h"
#include "engine/sound/QorSSoundEng.h"
#include "engine/sound/QorSoundCodecDecoderDCT.h"
#include "engine/sound/QorSoundCodecDecoderRange.h"
#include "engine/sound/QorSoundMIDIPlayer.h"

class QorSSoundEng::QorPlayer::QorImpl : public platform::AudioVoiceListener {
public:
    static constexpr uint32_t kSlotCount = 4;

    QorImpl(QorPlayer& player, platform::AudioOutput* output);
    ~QorImpl() override;

    void setVolume(float volume);
    bool startWave(const uint8_t* entry, float volume, float frequencyRatio, float pan);
    // Starts the sequence of a sequence sound and keeps its handle; false
    // without a sequence player.
    bool startSequence(uint32_t loopStartTick, const QorSharedBuffer::SPtr& data, const uint8_t* file,
                       const QorSharedBuffer::SPtr& instruments, const uint8_t* bank, int32_t group);
    void submitNextBuffer();

    void onBufferEnd() override { submitNextBuffer(); }
    void onStreamEnd() override { mPlayer.clearFlags(kPlaying); }

    // Null without a voice, or once the engine's output has gone before the player.
    platform::AudioVoice* getVoice() const;
    float getVolume() const { return mVolume; }
    // The sequence of a sequence sound; null for a wave.
    QorSoundMIDIPlayer::QorPlayer* getSequence() const { return mSequence.get(); }

private:
    friend class QorSSoundEng;
    friend class QorSSoundEng::QorPlayer;
    void openPart(uint32_t countOffset);
    // The decoder of the entry's kind: 0 Range, 3 DCT.
    QorSoundCodecDecoderBase& decoder();

    QorPlayer& mPlayer;
    QorSoundCodecDecoderRange mRange;
    QorSoundCodecDecoderDCT mDct;
    platform::AudioOutput* mOutput;
    platform::AudioVoice* mVoice = nullptr;
    uint32_t mFrameSize = 0;
    float mVolume = 1.0f;
    uint32_t mIntroFramesDone = 0;
    uint32_t mBodyFramesDone = 0;
    QorSharedBuffer::SPtr mRing;
    QorTSharedPointer<QorSoundMIDIPlayer::QorPlayer> mSequence;
    uint32_t mSlotSize = 0;
    uint8_t mSlotIndex = 0;
    bool mIntroReady = false;
    bool mBodyReady = false;
    bool mMuted = false;
};
