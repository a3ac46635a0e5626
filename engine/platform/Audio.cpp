#include "engine/platform/Audio.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <samplerate.h>

namespace platform {

namespace {

constexpr uint32_t kChunk = 512;
constexpr float kMinRatio = 1.0f / 1024;

struct QueuedBuffer {
    const uint8_t* data = nullptr;
    uint32_t frames = 0;
    bool endOfStream = false;
};

float clampVolume(float volume) {
    if (!(volume == volume)) return 0.0f;
    return std::clamp(volume, -16777216.0f, 16777216.0f);
}

} // namespace

struct AudioVoice::Impl {
    AudioVoiceListener* listener = nullptr;
    float maxRatio = 1.0f;
    float ratio = 1.0f;
    float volume = 1.0f;
    float matrix[4] = {1, 1, 1, 1};
    float channelVolumes[2] = {1, 1};
    bool started = false;
    bool doomed = false;
    // The resampler holds frames of the stream (it has been fed since its last flush).
    bool primed = false;
    // The end of the stream has been fed; the resampler's tail is still to come.
    bool draining = false;
    QueuedBuffer queue[kMaxQueuedBuffers];
    uint32_t head = 0;
    uint32_t count = 0;
    uint32_t position = 0; // frames of the head buffer consumed
    SRC_STATE* resampler = nullptr;
    std::vector<float> in;
    std::vector<float> out;

    ~Impl() {
        if (resampler) src_delete(resampler);
    }
};

AudioVoice::AudioVoice(AudioOutput& output, const AudioVoiceFormat& format, float maxRatio,
                       AudioVoiceListener* listener)
    : mOutput(output), mFormat(format), mImpl(std::make_unique<Impl>()) {
    mImpl->listener = listener;
    mImpl->maxRatio = maxRatio;
    if (format.channels == 2) {
        // Each channel to its own side.
        mImpl->matrix[0] = 1;
        mImpl->matrix[1] = 0;
        mImpl->matrix[2] = 0;
        mImpl->matrix[3] = 1;
    }
    mImpl->in.resize(size_t(kChunk) * format.channels);
    mImpl->out.resize(size_t(kChunk) * format.channels);
}

AudioVoice::~AudioVoice() = default;

bool AudioVoice::submit(const void* data, uint32_t bytes, bool endOfStream) {
    const uint32_t frameBytes = mFormat.channels * 2;
    if (!data || bytes == 0 || bytes % frameBytes != 0) return false;
    std::lock_guard lock(mOutput.mMutex);
    Impl& m = *mImpl;
    if (m.count == kMaxQueuedBuffers) return false;
    m.queue[(m.head + m.count) % kMaxQueuedBuffers] = {static_cast<const uint8_t*>(data), bytes / frameBytes,
                                                       endOfStream};
    ++m.count;
    return true;
}

void AudioVoice::start() {
    std::lock_guard lock(mOutput.mMutex);
    if (!mImpl->doomed) mImpl->started = true;
}

void AudioVoice::stop() {
    std::lock_guard lock(mOutput.mMutex);
    mImpl->started = false;
}

bool AudioVoice::isStarted() const {
    std::lock_guard lock(mOutput.mMutex);
    return mImpl->started;
}

uint32_t AudioVoice::getQueuedBufferCount() const {
    std::lock_guard lock(mOutput.mMutex);
    return mImpl->count;
}

void AudioVoice::setVolume(float volume) {
    std::lock_guard lock(mOutput.mMutex);
    mImpl->volume = clampVolume(volume);
}

float AudioVoice::getVolume() const {
    std::lock_guard lock(mOutput.mMutex);
    return mImpl->volume;
}

bool AudioVoice::setOutputMatrix(const float* levels, uint32_t count) {
    if (!levels || count != mFormat.channels * AudioOutput::kChannels) return false;
    std::lock_guard lock(mOutput.mMutex);
    for (uint32_t i = 0; i < count; ++i) mImpl->matrix[i] = clampVolume(levels[i]);
    return true;
}

bool AudioVoice::setChannelVolumes(const float* volumes, uint32_t count) {
    if (!volumes || count != mFormat.channels) return false;
    std::lock_guard lock(mOutput.mMutex);
    for (uint32_t i = 0; i < count; ++i) mImpl->channelVolumes[i] = clampVolume(volumes[i]);
    return true;
}

void AudioVoice::setFrequencyRatio(float ratio) {
    std::lock_guard lock(mOutput.mMutex);
    if (!(ratio >= kMinRatio)) ratio = kMinRatio;
    mImpl->ratio = std::min(ratio, mImpl->maxRatio);
}

float AudioVoice::getFrequencyRatio() const {
    std::lock_guard lock(mOutput.mMutex);
    return mImpl->ratio;
}

AudioOutput::AudioOutput() = default;

AudioOutput::~AudioOutput() {
    closeDevice();
    for (AudioVoice* voice : mVoices) delete voice;
}

bool AudioOutput::openDevice(std::string& error, bool* driverFailed) {
    if (driverFailed) *driverFailed = false;
    if (mDevice) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (driverFailed) *driverFailed = true;
        error = SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = int(kSampleRate);
    want.format = AUDIO_F32SYS;
    want.channels = uint8_t(kChannels);
    want.samples = 512;
    want.callback = deviceCallback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware plays.
    mDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!mDevice) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(mDevice, 0);
    return true;
}

void AudioOutput::closeDevice() {
    if (!mDevice) return;
    // Returns once the device's thread has left the callback.
    SDL_CloseAudioDevice(mDevice);
    mDevice = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::deviceCallback(void* self, uint8_t* stream, int length) {
    static_cast<AudioOutput*>(self)->render(reinterpret_cast<float*>(stream),
                                            uint32_t(length) / (kChannels * sizeof(float)));
}

AudioVoice* AudioOutput::createVoice(const AudioVoiceFormat& format, float maxFrequencyRatio,
                                     AudioVoiceListener* listener) {
    if (format.channels < 1 || format.channels > 2 || format.bitsPerSample != 16) return nullptr;
    if (format.sampleRate < 1000 || format.sampleRate > 200000) return nullptr;
    if (!(maxFrequencyRatio >= kMinRatio && maxFrequencyRatio <= 1024.0f)) return nullptr;
    int status = 0;
    SRC_STATE* resampler = src_new(SRC_SINC_FASTEST, int(format.channels), &status);
    if (!resampler) return nullptr;
    auto* voice = new AudioVoice(*this, format, maxFrequencyRatio, listener);
    voice->mImpl->resampler = resampler;
    std::lock_guard lock(mMutex);
    mVoices.push_back(voice);
    return voice;
}

void AudioOutput::destroyVoice(AudioVoice* voice) {
    if (!voice) return;
    // Taken only between render passes (or by the rendering thread itself).
    std::lock_guard lock(mMutex);
    auto it = std::find(mVoices.begin(), mVoices.end(), voice);
    if (it == mVoices.end() || voice->mImpl->doomed) return;
    if (mRendering) {
        voice->mImpl->doomed = true;
        voice->mImpl->started = false;
        mDoomed.push_back(voice);
        return;
    }
    mVoices.erase(it);
    delete voice;
}

void AudioOutput::setMasterVolume(float volume) {
    std::lock_guard lock(mMutex);
    mMasterVolume = clampVolume(volume);
}

float AudioOutput::getMasterVolume() const {
    std::lock_guard lock(mMutex);
    return mMasterVolume;
}

void AudioOutput::finishHead(AudioVoice& voice) {
    AudioVoice::Impl& m = *voice.mImpl;
    const bool endOfStream = m.queue[m.head].endOfStream;
    m.head = (m.head + 1) % AudioVoice::kMaxQueuedBuffers;
    --m.count;
    m.position = 0;
    if (endOfStream && m.primed) m.draining = true;
    if (!m.listener) return;
    m.listener->onBufferEnd();
    if (endOfStream && !m.doomed && m.listener) m.listener->onStreamEnd();
}

void AudioOutput::mixVoice(AudioVoice& voice, float* out, uint32_t frames) {
    AudioVoice::Impl& m = *voice.mImpl;
    const uint32_t channels = voice.mFormat.channels;
    uint32_t done = 0;
    while (done < frames && m.started) {
        const uint32_t want = std::min(frames - done, kChunk);
        uint32_t made = 0;
        const bool haveBuffer = m.count > 0;
        if (!haveBuffer && !m.draining) break;
        const QueuedBuffer* buffer = haveBuffer ? &m.queue[m.head] : nullptr;
        const uint32_t available = haveBuffer ? buffer->frames - m.position : 0;
        const uint32_t take = std::min(available, kChunk);
        // Little-endian 16-bit samples at any alignment.
        if (haveBuffer) {
            const uint8_t* p = buffer->data + size_t(m.position) * channels * 2;
            for (uint32_t i = 0; i < take * channels; ++i)
                m.in[i] = float(int16_t(uint16_t(p[2 * i] | p[2 * i + 1] << 8))) / 32768.0f;
        }
        if (voice.mFormat.sampleRate == kSampleRate && m.ratio == 1.0f && !m.primed) {
            // Recorded at the output's rate and pitch: the samples as they are.
            made = std::min(want, take);
            std::copy(m.in.begin(), m.in.begin() + made * channels, m.out.begin());
            m.position += made;
        } else {
            SRC_DATA data{};
            data.data_in = m.in.data();
            data.input_frames = long(take);
            data.data_out = m.out.data();
            data.output_frames = long(want);
            data.end_of_input = haveBuffer ? 0 : 1;
            const double ratio = double(kSampleRate) / (double(voice.mFormat.sampleRate) * double(m.ratio));
            data.src_ratio = std::clamp(ratio, 1.0 / 256, 256.0);
            if (src_process(m.resampler, &data) != 0) {
                data.input_frames_used = 0;
                data.output_frames_gen = 0;
            }
            if (haveBuffer) m.primed = true;
            m.position += uint32_t(data.input_frames_used);
            made = uint32_t(data.output_frames_gen);
            if (!haveBuffer && made == 0) {
                // The tail of the stream has played: ready for the next one.
                src_reset(m.resampler);
                m.primed = false;
                m.draining = false;
            }
            if (data.input_frames_used == 0 && made == 0) {
                if (haveBuffer && available == 0) finishHead(voice);
                if (haveBuffer) break;
                continue;
            }
        }
        float gains[2][2];
        for (uint32_t d = 0; d < kChannels; ++d)
            for (uint32_t c = 0; c < channels; ++c)
                gains[d][c] = m.volume * m.channelVolumes[c] * m.matrix[d * channels + c];
        float* target = out + size_t(done) * kChannels;
        for (uint32_t f = 0; f < made; ++f) {
            const float* frame = &m.out[size_t(f) * channels];
            for (uint32_t d = 0; d < kChannels; ++d) {
                float sum = 0;
                for (uint32_t c = 0; c < channels; ++c) sum += frame[c] * gains[d][c];
                target[f * kChannels + d] += sum;
            }
        }
        done += made;
        if (haveBuffer && m.position >= buffer->frames) finishHead(voice);
    }
}

void AudioOutput::render(float* out, uint32_t frames) {
    std::memset(out, 0, size_t(frames) * kChannels * sizeof(float));
    std::lock_guard lock(mMutex);
    mRendering = true;
    for (size_t index = 0; index < mVoices.size(); ++index) mixVoice(*mVoices[index], out, frames);
    for (uint32_t i = 0; i < frames * kChannels; ++i) out[i] *= mMasterVolume;
    mRendering = false;
    for (AudioVoice* voice : mDoomed) {
        mVoices.erase(std::find(mVoices.begin(), mVoices.end(), voice));
        delete voice;
    }
    mDoomed.clear();
}

} // namespace platform
