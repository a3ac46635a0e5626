#include "engine/core/QorLittleEndian.h"
#include "engine/sound/QorSoundMIDIPlayer.h"
#include "engine/sound/QorSoundPlayerImpl.h"

#include <algorithm>

namespace {

// Bank entry fields the voice reads.
constexpr uint32_t kVoiceEntryKind = 8, kVoiceEntryRate = 12, kVoiceEntryChannels = 16, kVoiceEntryBits = 17,
                   kVoiceEntryFlags = 20, kVoiceEntryBlockSize = 24, kVoiceEntryIntro = 28,
                   kVoiceEntryBody = 40;
constexpr float kOutputScale = 0.8421f;

} // namespace

QorSSoundEng::QorPlayer::QorPlayer(uint8_t priority, uint8_t category)
    : mPriority(priority), mCategory(category) {
    QorSSoundEng* engine = QorSSoundEng::getInstance();
    mImpl = new QorImpl(*this, engine ? engine->getAudioOutput() : nullptr);
    mSelf = this;
}

QorSSoundEng::QorPlayer::~QorPlayer() {
    delete mImpl;
    mImpl = nullptr;
}

bool QorSSoundEng::QorPlayer::isPlaying() const {
    if (mImpl && mImpl->mSequence) return mImpl->mSequence->isPlaying();
    return (mFlags.load() & kPlaying) != 0;
}

void QorSSoundEng::QorPlayer::stopVoice() {
    if (platform::AudioVoice* voice = mImpl->getVoice()) voice->stop();
    if (mImpl->mSequence) mImpl->mSequence->stop();
}

void QorSSoundEng::QorPlayer::pauseVoice(bool stop) {
    platform::AudioVoice* voice = mImpl->getVoice();
    if (!voice) return;
    if (stop)
        voice->stop();
    else
        voice->start();
}

void QorSSoundEng::QorPlayer::stopNow() {
    mFadeOutElapsed = mFadeOutTime = mFadeOutDelay = 0.0f;
    stopVoice();
    clearFlags(kPlaying);
    setFlags(kStopping | kFadingOut);
}

void QorSSoundEng::QorPlayer::stop(float fadeTime, float delay) {
    if (getFlags() & kStopping) return;
    mFadeOutTime = fadeTime;
    mFadeOutElapsed = 0.0f;
    mFadeOutDelay = delay;
    if (delay <= 0.0f && fadeTime <= 0.0f) {
        stopVoice();
        clearFlags(kPlaying);
    }
    setFlags(kStopping | kFadingOut);
}

void QorSSoundEng::QorPlayer::pause(bool pause, float fadeTime, float delay) {
    if (getFlags() & kStopping) return;
    if (pause) {
        mFadeOutTime = fadeTime;
        mFadeOutElapsed = 0.0f;
        mFadeOutDelay = delay;
        if (delay <= 0.0f && fadeTime <= 0.0f) stopVoice();
        setFlags(kFadingOut | kPausing);
        return;
    }
    mFadeInTime = fadeTime;
    mFadeInDelay = delay;
    mFadeInElapsed = 0.0f;
    setFlags(kFadingIn);
    if (platform::AudioVoice* voice = mImpl->getVoice()) voice->start();
    clearFlags(kPausing);
}

void QorSSoundEng::QorPlayer::setPan(float x) {
    mLeftGain = std::clamp(int32_t((1.0f - x) * 256.0f), 0, 256);
    mRightGain = std::clamp(int32_t((1.0f + x) * 256.0f), 0, 256);
}

void QorSSoundEng::QorPlayer::setVolume(float volume) {
    mImpl->setVolume(volume);
}

void QorSSoundEng::QorPlayer::setPitch(float frequencyRatio) {
    if (platform::AudioVoice* voice = mImpl->getVoice()) voice->setFrequencyRatio(frequencyRatio);
}

void QorSSoundEng::QorPlayer::setMuted(bool muted) {
    mImpl->mMuted = muted;
    mImpl->setVolume(mImpl->mVolume);
}

void QorSSoundEng::QorPlayer::update() {
    QorSSoundEng* engine = QorSSoundEng::getInstance();
    const float step = engine ? engine->getFrameStep() : 1.0f;
    const uint32_t flags = getFlags();
    if (flags & kFadingOut) {
        if (mFadeOutDelay > 0.0f) {
            mFadeOutDelay -= step;
            return;
        }
        mFadeOutElapsed += step;
        if (mFadeOutElapsed < mFadeOutTime) {
            mFadeGain = 1.0f - mFadeOutElapsed / mFadeOutTime;
            return;
        }
        mFadeOutElapsed = mFadeOutTime;
        mFadeGain = 0.0f;
        if (flags & kStopping) {
            stopVoice();
            clearFlags(kPlaying);
        }
        if (flags & kPausing) stopVoice();
        clearFlags(kFadingOut);
    } else if (flags & kFadingIn) {
        if (mFadeInDelay > 0.0f) {
            mFadeInDelay -= step;
            return;
        }
        mFadeInElapsed += step;
        if (mFadeInElapsed < mFadeInTime) {
            mFadeGain = mFadeInElapsed / mFadeInTime;
            return;
        }
        mFadeInElapsed = mFadeInTime;
        mFadeGain = 1.0f;
        clearFlags(kFadingIn);
    }
}

QorSSoundEng::QorPlayer::QorImpl::QorImpl(QorPlayer& player, platform::AudioOutput* output)
    : mPlayer(player), mOutput(output) {}

QorSSoundEng::QorPlayer::QorImpl::~QorImpl() {
    // Waits for a callback that is running, so the ring may go after it.
    if (platform::AudioVoice* voice = getVoice()) mOutput->destroyVoice(voice);
    mVoice = nullptr;
}

platform::AudioVoice* QorSSoundEng::QorPlayer::QorImpl::getVoice() const {
    // A handle may outlive the engine, whose output destroyed its voices.
    const QorSSoundEng* engine = QorSSoundEng::getInstance();
    return mVoice && engine && engine->getAudioOutput() == mOutput ? mVoice : nullptr;
}

void QorSSoundEng::QorPlayer::QorImpl::setVolume(float volume) {
    mVolume = volume;
    // Category volume, fade gain and pan do not reach a sequence's notes.
    if (mSequence) mSequence->setVolume(mMuted ? 0.0f : mPlayer.mSequenceVolume * volume);
    platform::AudioVoice* voice = getVoice();
    if (!voice) return;
    const float category = QorSSoundEng::getInstance()->getCategory(mPlayer.mCategory).mVolume;
    voice->setVolume(mMuted ? 0.0f : category * mPlayer.mFadeGain * volume * kOutputScale);
    if (!mPlayer.mEntry) return;
    const float levels[2] = {float(mPlayer.mLeftGain) / 256.0f, float(mPlayer.mRightGain) / 256.0f};
    if (mPlayer.mEntry[kVoiceEntryChannels] == 1)
        voice->setOutputMatrix(levels, 2);
    else
        voice->setChannelVolumes(levels, 2);
}

bool QorSSoundEng::QorPlayer::QorImpl::startWave(const uint8_t* entry, float volume, float frequencyRatio,
                                                 float pan) {
    platform::AudioVoiceFormat format;
    format.channels = entry[kVoiceEntryChannels];
    format.sampleRate = loadLE32(entry + kVoiceEntryRate);
    format.bitsPerSample = entry[kVoiceEntryBits];
    mFrameSize = format.bitsPerSample / 8 * format.channels;
    if (!mOutput || (entry[kVoiceEntryKind] != 0 && entry[kVoiceEntryKind] != 3)) return false;
    mVoice = mOutput->createVoice(format, 32.0f, this);
    if (!mVoice) return false;
    // Whole frames per slot, so every slot starts aligned for 16-bit samples.
    mSlotSize = mFrameSize * (format.sampleRate / 60);
    mRing = new QorSharedBuffer(mSlotSize * kSlotCount);
    mSlotIndex = 0;
    for (uint32_t i = 0; i < kSlotCount; ++i) submitNextBuffer();
    mPlayer.setPan(pan);
    setVolume(volume);
    mVoice->setFrequencyRatio(frequencyRatio);
    mVoice->start();
    return true;
}

bool QorSSoundEng::QorPlayer::QorImpl::startSequence(uint32_t loopStartTick,
                                                     const QorSharedBuffer::SPtr& data, const uint8_t* file,
                                                     const QorSharedBuffer::SPtr& instruments,
                                                     const uint8_t* bank, int32_t group) {
    QorSSoundEng* engine = QorSSoundEng::getInstance();
    QorSoundMIDIPlayer* sequencer = engine ? engine->getSequencer() : nullptr;
    if (!sequencer) return false;
    mSequence = sequencer->play(loopStartTick, data, file, instruments, bank, group);
    return true;
}

QorSoundCodecDecoderBase& QorSSoundEng::QorPlayer::QorImpl::decoder() {
    if (mPlayer.mEntry[kVoiceEntryKind] == 3) return mDct;
    return mRange;
}

void QorSSoundEng::QorPlayer::QorImpl::openPart(uint32_t countOffset) {
    const uint8_t* entry = mPlayer.mEntry;
    if (entry[kVoiceEntryKind] == 3) {
        mDct.open(entry + loadLE32(entry + countOffset + 8), loadLE32(entry + countOffset + 4));
        return;
    }
    mRange.open(entry + loadLE32(entry + countOffset + 8), loadLE32(entry + countOffset + 4),
                entry[kVoiceEntryBits], entry[kVoiceEntryChannels], loadLE32(entry + countOffset),
                loadLE32(entry + kVoiceEntryBlockSize));
}

void QorSSoundEng::QorPlayer::QorImpl::submitNextBuffer() {
    if (!mPlayer.isPlaying() || !mVoice) return;
    const uint8_t* entry = mPlayer.mEntry;
    uint32_t wanted = uint32_t(float(mVoice->getFormat().sampleRate) / 60.0f);
    uint8_t* const slot = mRing->getData() + mSlotIndex * mSlotSize;
    uint8_t* destination = slot;
    bool endOfStream = false;
    uint32_t bytes = 0;
    const uint32_t introFrames = loadLE32(entry + kVoiceEntryIntro),
                   bodyFrames = loadLE32(entry + kVoiceEntryBody);
    while (wanted > 0) {
        uint32_t got = 0;
        if (mIntroFramesDone < introFrames) {
            if (!mIntroReady) {
                openPart(kVoiceEntryIntro);
                mIntroReady = true;
            }
            const bool ended = decoder().decode(reinterpret_cast<int16_t*>(destination), wanted, got);
            mIntroFramesDone += got;
            // A damaged intro gives up its remaining frames rather than stall.
            if (ended && got == 0) mIntroFramesDone = introFrames;
        } else {
            if (mBodyFramesDone >= bodyFrames) {
                // A sound with no body ends after its intro.
                endOfStream = bodyFrames == 0;
                break;
            }
            if (!mBodyReady) {
                openPart(kVoiceEntryBody);
                mBodyReady = true;
            }
            const bool ended = decoder().decode(reinterpret_cast<int16_t*>(destination), wanted, got);
            mBodyFramesDone += got;
            if (ended) {
                if ((loadLE32(entry + kVoiceEntryFlags) & 1) && got > 0) {
                    mBodyFramesDone = 0;
                    decoder().reset();
                } else {
                    // A body that yields nothing cannot loop: end it.
                    endOfStream = true;
                    mBodyFramesDone = bodyFrames;
                }
            }
        }
        bytes += got * mFrameSize;
        destination += got * mFrameSize;
        wanted -= got;
        if (endOfStream) break;
    }
    if (bytes == 0) {
        // Nothing left: the end rode on an earlier buffer, or, with none
        // queued, the sound has ended without one.
        if (endOfStream && mVoice->getQueuedBufferCount() == 0) mPlayer.clearFlags(kPlaying);
        return;
    }
    mSlotIndex = uint8_t((mSlotIndex + 1) % kSlotCount);
    if (!mVoice->submit(slot, bytes, endOfStream)) mPlayer.clearFlags(kPlaying);
}
