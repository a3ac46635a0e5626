#pragma once
// A sound engine rendered by hand (no device thread mixes behind a test's
// back) with a bank of long tones, an application frame that steps the task
// tree and then the sound engine, and sound codes built from their parts.

#include "engine/core/QorSharedBuffer.h"
#include "engine/platform/Audio.h"
#include "engine/runtime/QorSApplication.h"
#include "engine/runtime/QorTask.h"
#include "engine/sound/QorSSoundEng.h"
#include "engine/sound/QorSoundPlayerImpl.h"
#include "tools/SoundBankWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using SoundHandle = QorTSharedPointer<QorSSoundEng::QorPlayer>;

constexpr uint64_t soundCode(uint32_t id, uint32_t category = 0, uint32_t priority = 0) {
    return uint64_t(id) | uint64_t(category) << 32 | uint64_t(priority) << 40;
}

struct SoundFixture : ::testing::Test {
    // Long enough to play through any test.
    static constexpr uint32_t kToneFrames = 48000;

    void SetUp() override {
        sound = QorSSoundEng::create();
        ASSERT_NE(sound->getAudioOutput(), nullptr);
        sound->getAudioOutput()->closeDevice();
        std::vector<tools::SoundBankEntry> entries;
        for (uint32_t id = 1; id <= 8; ++id) {
            tools::SoundBankEntry e;
            e.wave.soundId = id;
            e.wave.body.assign(kToneFrames, 4000);
            entries.push_back(e);
        }
        const std::string bytes = tools::writeSoundBank(entries);
        bank = QorSharedBuffer::SPtr(QorSharedBuffer::createCopy(bytes.data(), uint32_t(bytes.size())));
        ASSERT_TRUE(sound->registerBank(bank.get()));
        app = QorSApplication::create();
        root = app->rootTask.get();
    }
    void TearDown() override {
        QorSApplication::destroy();
        bank.reset();
        QorSSoundEng::destroy();
    }
    // One frame: the task walk, then the sound engine's step.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) app->update();
    }
    static float volumeOf(const SoundHandle& h) { return h->getImpl()->getVolume(); }

    QorSSoundEng* sound = nullptr;
    QorSharedBuffer::SPtr bank;
    QorSApplication* app = nullptr;
    QorTask* root = nullptr;
};
