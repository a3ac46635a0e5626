#pragma once
// Sound output: a mixer of source voices into 48 kHz stereo float, played
// through an SDL audio device or rendered without one. Voices take 16-bit PCM
// in queued buffers, resampled per voice to follow their rate and pitch.
//
// Voice callbacks run on the thread that renders (the device's audio thread).
// They may submit, start and stop voices, but must take no lock that a thread
// holds while it destroys a voice: destruction waits for a running callback.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

class AudioOutput;

class AudioVoiceListener {
public:
    virtual ~AudioVoiceListener() = default;
    // A queued buffer has been consumed.
    virtual void onBufferEnd() {}
    // The buffer that carried the end-of-stream flag has been consumed; comes
    // right after its onBufferEnd.
    virtual void onStreamEnd() {}
};

struct AudioVoiceFormat {
    uint32_t channels = 1;       // 1 or 2
    uint32_t sampleRate = 48000; // 1000 to 200000
    uint32_t bitsPerSample = 16; // 16 only
};

class AudioVoice {
public:
    static constexpr uint32_t kMaxQueuedBuffers = 64;

    // Queues `bytes` bytes of whole frames; the bytes must stay valid until the
    // buffer has ended. False when the queue is full or the size is not whole frames.
    bool submit(const void* data, uint32_t bytes, bool endOfStream);
    // Stopping keeps the queued buffers and the place in them.
    void start();
    void stop();
    bool isStarted() const;
    uint32_t getQueuedBufferCount() const;

    void setVolume(float volume);
    float getVolume() const;
    // Levels from each source channel to the left and right outputs, in
    // output-major order (left from channel 0, left from 1, right from 0, ...):
    // `count` must be channels x 2.
    bool setOutputMatrix(const float* levels, uint32_t count);
    // One volume per source channel.
    bool setChannelVolumes(const float* volumes, uint32_t count);
    // Pitch as a ratio of the recorded rate, kept within 1/1024 and the
    // voice's maximum.
    void setFrequencyRatio(float ratio);
    float getFrequencyRatio() const;

    const AudioVoiceFormat& getFormat() const { return mFormat; }

private:
    friend class AudioOutput;
    struct Impl;
    AudioVoice(AudioOutput& output, const AudioVoiceFormat& format, float maxRatio,
               AudioVoiceListener* listener);
    ~AudioVoice();

    AudioOutput& mOutput;
    AudioVoiceFormat mFormat;
    std::unique_ptr<Impl> mImpl;
};

class AudioOutput {
public:
    static constexpr uint32_t kSampleRate = 48000;
    static constexpr uint32_t kChannels = 2;

    AudioOutput();
    // Closes the device and destroys the voices left.
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Opens the default device and starts its callback, which renders. False,
    // with the reason in `error`, when there is no device; `driverFailed` (may
    // be null) tells whether the audio driver itself failed to start.
    bool openDevice(std::string& error, bool* driverFailed = nullptr);
    void closeDevice();
    bool hasDevice() const { return mDevice != 0; }

    // Null for a format it cannot play. `maxFrequencyRatio` is at most 1024.
    AudioVoice* createVoice(const AudioVoiceFormat& format, float maxFrequencyRatio,
                            AudioVoiceListener* listener);
    // Waits until a callback of the voice that is running has returned. Called
    // from a callback, the voice goes when the render pass ends.
    void destroyVoice(AudioVoice* voice);

    void setMasterVolume(float volume);
    float getMasterVolume() const;

    // Mixes `frames` stereo frames into `out` (overwritten), calling the voices'
    // callbacks as their buffers end.
    void render(float* out, uint32_t frames);

private:
    friend class AudioVoice;
    static void deviceCallback(void* self, uint8_t* stream, int length);
    void mixVoice(AudioVoice& voice, float* out, uint32_t frames);
    // Drops the voice's consumed head buffer and calls its listener.
    void finishHead(AudioVoice& voice);

    mutable std::recursive_mutex mMutex;
    std::vector<AudioVoice*> mVoices;
    std::vector<AudioVoice*> mDoomed;
    bool mRendering = false;
    float mMasterVolume = 1.0f;
    uint32_t mDevice = 0;
};

} // namespace platform
