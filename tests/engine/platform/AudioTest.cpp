#include "engine/platform/Audio.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::AudioOutput;
using platform::AudioVoice;
using platform::AudioVoiceFormat;
using platform::AudioVoiceListener;

constexpr double kPi = 3.14159265358979323846;

std::vector<int16_t> sine(double frequency, uint32_t rate, uint32_t frames, double amplitude = 12000) {
    std::vector<int16_t> samples(frames);
    for (uint32_t i = 0; i < frames; ++i)
        samples[i] = int16_t(std::lround(amplitude * std::sin(2 * kPi * frequency * i / rate)));
    return samples;
}

std::vector<float> renderFrames(AudioOutput& output, uint32_t frames, uint32_t step = 512) {
    std::vector<float> out(size_t(frames) * 2);
    for (uint32_t done = 0; done < frames; done += step)
        output.render(out.data() + size_t(done) * 2, std::min(step, frames - done));
    return out;
}

// The frequency of the strongest component of one channel, in 25 Hz steps.
double peakFrequency(const std::vector<float>& stereo, int channel) {
    double best = 0, bestFrequency = 0;
    const size_t frames = stereo.size() / 2;
    for (double f = 25; f < 6000; f += 25) {
        // Goertzel: the power at one frequency without a transform.
        const double coefficient = 2 * std::cos(2 * kPi * f / AudioOutput::kSampleRate);
        double s1 = 0, s2 = 0;
        for (size_t i = 0; i < frames; ++i) {
            const double s0 = stereo[2 * i + channel] + coefficient * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
        if (power > best) {
            best = power;
            bestFrequency = f;
        }
    }
    return bestFrequency;
}

struct Recorder : AudioVoiceListener {
    std::vector<std::string> events;
    void onBufferEnd() override { events.push_back("buffer"); }
    void onStreamEnd() override { events.push_back("stream"); }
};

TEST(AudioOutput, VoicesPlayAtTheirRateAndPitch) {
    const std::vector<int16_t> tone = sine(1000, 22050, 22050 * 2);
    for (float ratio : {1.0f, 2.0f}) {
        AudioOutput output;
        AudioVoice* voice = output.createVoice({1, 22050, 16}, 32, nullptr);
        ASSERT_TRUE(voice);
        ASSERT_TRUE(voice->submit(tone.data(), uint32_t(tone.size() * 2), true));
        voice->setFrequencyRatio(ratio);
        voice->start();
        const std::vector<float> out = renderFrames(output, 48000);
        EXPECT_EQ(peakFrequency(out, 0), 1000 * ratio);
        EXPECT_EQ(peakFrequency(out, 1), 1000 * ratio);
    }
}

TEST(AudioOutput, MonoMatrixAndStereoChannelVolumesPlaceTheSound) {
    AudioOutput output;
    const std::vector<int16_t> mono(4800, 16384);
    AudioVoice* left = output.createVoice({1, 48000, 16}, 32, nullptr);
    const float matrix[] = {1.0f, 0.0f};
    EXPECT_FALSE(left->setOutputMatrix(matrix, 4));
    ASSERT_TRUE(left->setOutputMatrix(matrix, 2));
    left->submit(mono.data(), 9600, false);
    left->start();
    std::vector<float> out = renderFrames(output, 1000);
    for (size_t i = 0; i < 1000; ++i) {
        ASSERT_EQ(out[2 * i], 0.5f) << i;
        ASSERT_EQ(out[2 * i + 1], 0.0f) << i;
    }
    output.destroyVoice(left);

    std::vector<int16_t> stereo(2000);
    for (size_t i = 0; i < stereo.size(); i += 2) stereo[i] = stereo[i + 1] = 16384;
    AudioVoice* both = output.createVoice({2, 48000, 16}, 32, nullptr);
    const float volumes[] = {0.5f, 1.0f};
    ASSERT_TRUE(both->setChannelVolumes(volumes, 2));
    both->setVolume(0.5f);
    output.setMasterVolume(2.0f);
    both->submit(stereo.data(), 4000, false);
    both->start();
    out = renderFrames(output, 500);
    EXPECT_EQ(out[0], 0.25f);
    EXPECT_EQ(out[1], 0.5f);
}

TEST(AudioOutput, QueuedBuffersPlayBackToBackAndTheLastEndsTheStream) {
    // Four buffers of a constant level: no sample between them drops out,
    // straight through and through the resampler.
    for (uint32_t rate : {48000u, 22050u}) {
        AudioOutput output;
        Recorder recorder;
        AudioVoice* voice = output.createVoice({1, rate, 16}, 32, &recorder);
        std::vector<int16_t> level(800, 8192);
        for (int i = 0; i < 4; ++i) ASSERT_TRUE(voice->submit(level.data(), 1600, i == 3));
        voice->start();
        const std::vector<float> out = renderFrames(output, 48000 * 3200 / rate + 200, 300);
        const size_t played = size_t(3200) * 48000 / rate;
        const size_t settle = rate == 48000 ? 0 : 64;
        for (size_t i = settle; i < played - settle; ++i)
            ASSERT_NEAR(out[2 * i], 0.25f, 0.01f) << rate << " " << i;
        EXPECT_EQ(recorder.events,
                  (std::vector<std::string>{"buffer", "buffer", "buffer", "buffer", "stream"}))
            << rate;
        EXPECT_EQ(voice->getQueuedBufferCount(), 0u);
        EXPECT_FLOAT_EQ(out[out.size() - 2], 0.0f);
    }
}

TEST(AudioOutput, StoppedVoicesKeepTheirPlaceAndBadInputIsRefused) {
    AudioOutput output;
    EXPECT_FALSE(output.createVoice({3, 48000, 16}, 32, nullptr));
    EXPECT_FALSE(output.createVoice({1, 48000, 8}, 32, nullptr));
    EXPECT_FALSE(output.createVoice({1, 500, 16}, 32, nullptr));
    AudioVoice* voice = output.createVoice({2, 48000, 16}, 32, nullptr);
    ASSERT_TRUE(voice);
    std::vector<int16_t> ramp(400);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = int16_t(i * 64);
    EXPECT_FALSE(voice->submit(ramp.data(), 3, false));
    EXPECT_FALSE(voice->submit(nullptr, 4, false));
    ASSERT_TRUE(voice->submit(ramp.data(), 800, false));
    voice->start();
    std::vector<float> out = renderFrames(output, 10);
    voice->stop();
    EXPECT_EQ(renderFrames(output, 10), std::vector<float>(20, 0.0f));
    voice->start();
    out = renderFrames(output, 1);
    EXPECT_EQ(out[0], float(20 * 64) / 32768);
    voice->setFrequencyRatio(100.0f);
    EXPECT_EQ(voice->getFrequencyRatio(), 32.0f);
    voice->setFrequencyRatio(std::nanf(""));
    EXPECT_EQ(voice->getFrequencyRatio(), 1.0f / 1024);
    for (int i = 0; i < 64; ++i) voice->submit(ramp.data(), 4, false);
    EXPECT_EQ(voice->getQueuedBufferCount(), AudioVoice::kMaxQueuedBuffers);
}

struct SlowListener : AudioVoiceListener {
    std::atomic<bool> entered{false};
    std::atomic<bool> returned{false};
    void onBufferEnd() override {
        entered = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        returned = true;
    }
};

TEST(AudioOutput, DestroyingAVoiceWaitsForItsRunningCallback) {
    AudioOutput output;
    auto* listener = new SlowListener;
    AudioVoice* voice = output.createVoice({1, 48000, 16}, 32, listener);
    std::vector<int16_t> samples(64, 100);
    voice->submit(samples.data(), 128, false);
    voice->start();
    std::thread renderer([&] { renderFrames(output, 256); });
    while (!listener->entered) std::this_thread::yield();
    output.destroyVoice(voice);
    EXPECT_TRUE(listener->returned);
    // The listener may go as soon as its voice has.
    delete listener;
    renderer.join();
}

struct SelfDestroying : AudioVoiceListener {
    AudioOutput* output = nullptr;
    AudioVoice* voice = nullptr;
    int calls = 0;
    void onBufferEnd() override {
        ++calls;
        output->destroyVoice(voice);
    }
};

TEST(AudioOutput, AVoiceDestroyedFromItsCallbackGoesAfterThePass) {
    AudioOutput output;
    SelfDestroying listener;
    listener.output = &output;
    listener.voice = output.createVoice({1, 48000, 16}, 32, &listener);
    std::vector<int16_t> samples(64, 100);
    listener.voice->submit(samples.data(), 128, false);
    listener.voice->submit(samples.data(), 128, true);
    listener.voice->start();
    renderFrames(output, 512);
    renderFrames(output, 512);
    EXPECT_EQ(listener.calls, 1);
}

TEST(AudioOutput, TheDummyDeviceOpensAndCloses) {
    AudioOutput output;
    std::string error;
    ASSERT_TRUE(output.openDevice(error)) << error;
    EXPECT_TRUE(output.hasDevice());
    output.closeDevice();
    EXPECT_FALSE(output.hasDevice());
}

} // namespace
