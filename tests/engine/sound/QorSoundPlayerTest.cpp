#include "engine/platform/Audio.h"
#include "engine/runtime/QorEngineMain.h"
#include "engine/sound/QorSSoundEng.h"
#include "engine/sound/QorSoundPlayerImpl.h"
#include "tools/LittleEndian.h"
#include "tools/SoundBankWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Player = QorSSoundEng::QorPlayer;
using Handle = QorTSharedPointer<Player>;
using tools::SoundBankEntry;

constexpr float kScale = 0.8421f;
constexpr uint32_t kSlotFrames = 800;

SoundBankEntry playerWave(uint32_t id, uint32_t frames, uint8_t channels = 1, int16_t level = 8000) {
    SoundBankEntry e;
    e.wave.soundId = id;
    e.wave.channels = channels;
    e.wave.body.assign(size_t(frames) * channels, level);
    return e;
}

QorSharedBuffer::SPtr playerBuffer(const std::string& bytes) {
    return QorSharedBuffer::SPtr(QorSharedBuffer::createCopy(bytes.data(), uint32_t(bytes.size())));
}

struct QorSoundPlayerTest : ::testing::Test {
    void SetUp() override {
        sound = QorSSoundEng::create();
        // Rendered by hand: no device thread mixes behind the test's back.
        ASSERT_NE(sound->getAudioOutput(), nullptr);
        sound->getAudioOutput()->closeDevice();
    }
    void TearDown() override {
        bank.reset();
        QorSSoundEng::destroy();
    }
    void registerBank(const std::vector<SoundBankEntry>& entries) {
        bank = playerBuffer(tools::writeSoundBank(entries));
        ASSERT_TRUE(sound->registerBank(bank.get()));
    }
    Handle play(uint32_t id, uint8_t category = 0, uint8_t priority = 0, float volume = 1.0f,
                float pan = 0.0f) {
        Handle handle;
        sound->play(handle, category, priority, id, volume, 1.0f, pan);
        return handle;
    }
    std::vector<float> render(uint32_t frames) {
        std::vector<float> out(size_t(frames) * 2);
        sound->getAudioOutput()->render(out.data(), frames);
        return out;
    }
    void updates(int count) {
        for (int i = 0; i < count; ++i) sound->update();
    }
    static float voiceVolume(const Handle& h) { return h->getImpl()->getVoice()->getVolume(); }

    QorSSoundEng* sound = nullptr;
    QorSharedBuffer::SPtr bank;
};

TEST_F(QorSoundPlayerTest, GainIsCategoryFadeVolumeAndScaleAndZeroWhenMuted) {
    registerBank({playerWave(1, 4000)});
    Handle h = play(1, 3, 0, 0.5f);
    ASSERT_TRUE(h->isPlaying());
    EXPECT_FLOAT_EQ(voiceVolume(h), 0.5f * kScale);
    sound->getCategory(3).mVolume = 0.5f;
    h->stop(4, 0);
    updates(1);
    EXPECT_FLOAT_EQ(voiceVolume(h), 0.5f * 0.75f * 0.5f * kScale);
    h->setMuted(true);
    EXPECT_EQ(voiceVolume(h), 0.0f);
}

TEST_F(QorSoundPlayerTest, PanGainsAndTheirRouteForMonoAndStereo) {
    const struct {
        float x;
        int32_t left, right;
    } pans[] = {{0.0f, 256, 256}, {0.5f, 128, 256}, {-1.0f, 256, 0}, {2.0f, 0, 256}};
    registerBank({playerWave(1, 4000, 1), playerWave(2, 4000, 2)});
    for (const auto& p : pans) {
        Handle h = play(1);
        h->setPan(p.x);
        EXPECT_EQ(h->getLeftGain(), p.left) << p.x;
        EXPECT_EQ(h->getRightGain(), p.right) << p.x;
        h->stop(0, 0);
    }
    updates(1);
    for (uint32_t id : {1u, 2u}) {
        Handle h = play(id, 0, 0, 1.0f, -1.0f);
        const std::vector<float> out = render(400);
        EXPECT_GT(std::fabs(out[200 * 2]), 0.05f) << "left of sound " << id;
        EXPECT_EQ(out[200 * 2 + 1], 0.0f) << "right of sound " << id;
        h->stop(0, 0);
        updates(1);
    }
}

TEST_F(QorSoundPlayerTest, StopFadesOverItsFramesAfterItsDelayAndASecondStopIsIgnored) {
    registerBank({playerWave(1, 48000)});
    Handle faded = play(1);
    faded->stop(8, 0);
    updates(1);
    EXPECT_FLOAT_EQ(faded->getFadeGain(), 7.0f / 8.0f);
    EXPECT_FLOAT_EQ(voiceVolume(faded), 7.0f / 8.0f * kScale);
    faded->stop(1, 0);
    updates(6);
    EXPECT_TRUE(faded->isPlaying()) << "the second stop was ignored";
    EXPECT_TRUE(faded->getImpl()->getVoice()->isStarted());
    updates(1);
    EXPECT_EQ(faded->getFadeGain(), 0.0f);
    EXPECT_FALSE(faded->isPlaying());
    EXPECT_FALSE(faded->getImpl()->getVoice()->isStarted());
    EXPECT_TRUE(sound->getPlayers(0).empty());

    Handle delayed = play(1);
    delayed->stop(0, 3);
    updates(3);
    EXPECT_TRUE(delayed->isPlaying());
    updates(1);
    EXPECT_FALSE(delayed->isPlaying());
}

TEST_F(QorSoundPlayerTest, PauseFadesOutAndResumeFadesBackFromWhereItStopped) {
    registerBank({playerWave(1, 48000)});
    Handle h = play(1);
    h->pause(true, 6, 0);
    updates(6);
    platform::AudioVoice* voice = h->getImpl()->getVoice();
    EXPECT_FALSE(voice->isStarted());
    EXPECT_TRUE(h->isPlaying());
    const uint32_t queued = voice->getQueuedBufferCount();
    const std::vector<float> silent = render(1600);
    EXPECT_EQ(silent[800 * 2], 0.0f);
    EXPECT_EQ(voice->getQueuedBufferCount(), queued) << "nothing was consumed while paused";
    h->pause(false, 6, 0);
    EXPECT_TRUE(voice->isStarted());
    updates(3);
    EXPECT_FLOAT_EQ(h->getFadeGain(), 0.5f);
    updates(3);
    EXPECT_FLOAT_EQ(h->getFadeGain(), 1.0f);
    EXPECT_FLOAT_EQ(voiceVolume(h), kScale);
}

TEST_F(QorSoundPlayerTest, AShortSoundEndsInItsFirstBufferAndItsHandleOutlivesIt) {
    registerBank({playerWave(1, 100)});
    Handle h = play(1);
    Player* player = h.get();
    EXPECT_EQ(player->getImpl()->getVoice()->getQueuedBufferCount(), 1u);
    QorTWeakPointer<Player> weak(player);
    render(200);
    EXPECT_FALSE(h->isPlaying());
    EXPECT_EQ(sound->getPlayers(0).size(), 1u);
    updates(1);
    EXPECT_TRUE(sound->getPlayers(0).empty());
    EXPECT_FALSE(h->isPlaying());
    h.reset();
    EXPECT_TRUE(weak.isNull()) << "the last handle took the player";
}

TEST_F(QorSoundPlayerTest, ASoundWithOnlyAnIntroEndsAfterIt) {
    SoundBankEntry introOnly = playerWave(1, 0);
    introOnly.wave.intro.assign(1000, 8000);
    registerBank({introOnly});
    Handle h = play(1);
    EXPECT_TRUE(h->isPlaying());
    render(kSlotFrames * 3);
    EXPECT_FALSE(h->isPlaying());
}

TEST_F(QorSoundPlayerTest, ALoopingBodyRepeatsWithoutAGap) {
    SoundBankEntry looped = playerWave(1, 300);
    looped.wave.loop = true;
    registerBank({looped});
    Handle h = play(1);
    const std::vector<float> out = render(kSlotFrames * 8);
    for (uint32_t i = 0; i < kSlotFrames * 8; ++i) ASSERT_GT(out[i * 2], 0.05f) << "frame " << i;
    EXPECT_TRUE(h->isPlaying());
}

TEST_F(QorSoundPlayerTest, CategoriesAndTheAudibleLimit) {
    registerBank({playerWave(1, 48000)});
    EXPECT_TRUE(play(1, 16).isNull());
    EXPECT_TRUE(play(1, 15)->isPlaying());

    sound->getCategory(2).mAudibleLimit = 1;
    Handle low = play(1, 2, 4), earlier = play(1, 2, 5), later = play(1, 2, 5);
    updates(1);
    EXPECT_GT(voiceVolume(later), 0.0f);
    EXPECT_EQ(voiceVolume(earlier), 0.0f);
    EXPECT_EQ(voiceVolume(low), 0.0f);
    later->stop(0, 0);
    earlier->stop(0, 0);
    updates(1);
    EXPECT_TRUE(low->isPlaying());
    EXPECT_FLOAT_EQ(voiceVolume(low), kScale) << "audible again once those above it ended";
}

TEST_F(QorSoundPlayerTest, LimitGroupsStopTheLowestOrTheNewestOfEqualPriority) {
    constexpr uint32_t kKey = 0x1234u;
    std::vector<SoundBankEntry> entries;
    for (uint8_t p : {5, 3, 4}) {
        entries.push_back(playerWave(p, 48000));
        entries.back().wave.limitKey = kKey;
        entries.back().wave.priority = p;
    }
    for (uint8_t first : {0, 1}) {
        entries.push_back(playerWave(10u + first, 48000));
        entries.back().wave.limitKey = kKey + 1 + first;
        entries.back().wave.insertFirst = first;
    }
    registerBank(entries);
    for (uint32_t key : {kKey, kKey + 1, kKey + 2}) sound->getLimitGroup(key).mParams[1] = 2;

    Handle five = play(5), three = play(3), four = play(4);
    EXPECT_TRUE(five->isPlaying());
    EXPECT_FALSE(three->isPlaying());
    EXPECT_TRUE(four->isPlaying());
    EXPECT_EQ(sound->findLimitGroup(kKey)->mInstances.size(), 2u);

    for (uint8_t first : {0, 1}) {
        Handle a = play(10u + first), b = play(10u + first), c = play(10u + first);
        EXPECT_EQ(a->isPlaying(), first == 1) << int(first);
        EXPECT_TRUE(b->isPlaying());
        EXPECT_EQ(c->isPlaying(), first == 0) << int(first);
    }
}

// A Range-coded and a DCT-coded wave of one tone both sound for their length.
TEST_F(QorSoundPlayerTest, RangeAndDCTWavesOfOneBankBothPlay) {
    constexpr uint32_t kFrames = 1600;
    SoundBankEntry range, dct;
    range.wave.soundId = 1;
    dct.kind = 3;
    dct.wave.soundId = 2;
    for (uint32_t i = 0; i < kFrames; ++i) {
        const auto sample = int16_t(8000.0 * std::sin(2.0 * 3.14159265358979 * 440.0 * i / 48000.0));
        range.wave.body.push_back(sample);
        dct.wave.body.push_back(sample);
    }
    registerBank({range, dct});
    for (uint32_t id : {1u, 2u}) {
        SCOPED_TRACE(id);
        Handle h = play(id);
        ASSERT_TRUE(h->isPlaying());
        const std::vector<float> out = render(kFrames + kSlotFrames);
        float loudest = 0.0f;
        for (uint32_t i = 0; i < kFrames; ++i) loudest = std::max(loudest, std::fabs(out[i * 2]));
        EXPECT_GT(loudest, 0.1f);
        for (uint32_t i = kFrames; i < kFrames + kSlotFrames; ++i) EXPECT_EQ(out[i * 2], 0.0f) << i;
        EXPECT_FALSE(h->isPlaying());
        updates(1);
    }
}

TEST_F(QorSoundPlayerTest, SoundsThatCannotStartGiveHandlesThatDoNotPlay) {
    SoundBankEntry empty = playerWave(1, 0);
    SoundBankEntry noBlocks = playerWave(2, 100);
    noBlocks.wave.blockSize = 0;
    SoundBankEntry sequence;
    sequence.kind = 2;
    sequence.soundId = 3;
    registerBank({empty, noBlocks, sequence});
    EXPECT_EQ(sound->findEntry(2), nullptr) << "a Range wave without blocks is skipped";
    for (uint32_t id : {1u, 3u}) {
        Handle h = play(id);
        ASSERT_FALSE(h.isNull());
        EXPECT_FALSE(h->isPlaying()) << id;
    }
    // Ids no bank lists wait for a bank of their own, which is not there.
    std::vector<Handle> waiting;
    for (uint32_t id : {2u, 99u}) {
        waiting.push_back(play(id));
        EXPECT_TRUE(waiting.back()->isPlaying()) << id;
    }
    updates(1);
    EXPECT_TRUE(sound->getPlayers(0).empty());
    for (const Handle& h : waiting) EXPECT_FALSE(h->isPlaying());
}

TEST_F(QorSoundPlayerTest, ADamagedBankRegistersNothing) {
    const std::string good = tools::writeSoundBank({playerWave(1, 100), playerWave(2, 100)});
    const uint32_t second = tools::kSoundBankHeaderSize + tools::kSoundBankEntrySize;
    std::string outside = good, cutShort = good.substr(0, good.size() - 1), fewEntries = good, badSize = good;
    tools::putU32(outside, second + 48, 0x7FFFFFF0u);
    tools::putU32(fewEntries, 8, 1000);
    tools::putU32(badSize, 4, 32);
    for (const std::string* bytes : {&outside, &cutShort, &fewEntries, &badSize}) {
        QorSharedBuffer::SPtr buffer = playerBuffer(*bytes);
        EXPECT_FALSE(sound->registerBank(buffer.get()));
        EXPECT_EQ(sound->findEntry(1), nullptr);
    }
    EXPECT_FALSE(sound->registerBank(playerBuffer(good.substr(0, 10)).get()));
}

TEST_F(QorSoundPlayerTest, AQueuedBankReleaseRemovesItsSoundsAtTheNextUpdate) {
    registerBank({playerWave(1, 48000)});
    sound->queueBankRelease(bank.get());
    Handle h = play(1);
    EXPECT_TRUE(h->isPlaying());
    updates(1);
    EXPECT_EQ(sound->findEntry(1), nullptr);
    bank.reset();
    EXPECT_GT(render(400)[200 * 2], 0.05f) << "the started player keeps the bank's bytes";
}

struct ExemptAll : QorSSoundEng::QorSoundContext {
    void remapLimitKey(const uint8_t*, uint32_t& key) override { key = QorSSoundEng::kNoLimitKey; }
};

TEST_F(QorSoundPlayerTest, StopsByCategoryAndByKeyAndAContextThatExemptsFromLimits) {
    constexpr uint32_t kKey = 0x77u;
    SoundBankEntry limited = playerWave(1, 48000);
    limited.wave.limitKey = kKey;
    registerBank({limited});
    sound->getLimitGroup(kKey).mParams[1] = 1;

    QorTSharedPointer<QorSSoundEng::QorSoundContext> exempt(new ExemptAll);
    Handle free1, free2;
    sound->play(free1, 4, 0, 1, 1.0f, 1.0f, 0.0f, -1, exempt.get());
    sound->play(free2, 4, 0, 1, 1.0f, 1.0f, 0.0f, -1, exempt.get());
    EXPECT_TRUE(free1->isPlaying() && free2->isPlaying()) << "exempt from the group of 1";
    EXPECT_TRUE(sound->findLimitGroup(kKey)->mInstances.empty());

    Handle counted = play(1, 5);
    sound->stopInstancesByKey(kKey);
    EXPECT_FALSE(counted->isPlaying());
    EXPECT_EQ(sound->findLimitGroup(kKey)->mInstances.size(), 1u) << "the update's sweep removes it";
    updates(1);
    EXPECT_TRUE(sound->findLimitGroup(kKey)->mInstances.empty());

    sound->stopCategory(4, 2);
    updates(1);
    EXPECT_TRUE(free1->isPlaying());
    EXPECT_FLOAT_EQ(free2->getFadeGain(), 0.5f);
    Handle other = play(1, 6);
    sound->stopAll();
    EXPECT_FALSE(other->isPlaying());
    updates(1);
    EXPECT_FALSE(free1->isPlaying());
}

} // namespace

namespace {

TEST(QorSoundEngineOutput, AFailedDriverShowsItsMessageOnceAndPlaysDoNotSound) {
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    const std::string driver = saved ? saved : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    testing::internal::CaptureStderr();
    QorSSoundEng* sound = QorSSoundEng::create();
    const std::string shown = testing::internal::GetCapturedStderr();
    if (saved)
        setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(sound->getAudioOutput(), nullptr);
    const std::string message = "Error: Failed to init XAudio2 engine";
    ASSERT_NE(shown.find(message), std::string::npos) << shown;
    EXPECT_EQ(shown.find(message, shown.find(message) + 1), std::string::npos) << "shown once";

    QorSharedBuffer::SPtr bank = playerBuffer(tools::writeSoundBank({playerWave(1, 4000)}));
    ASSERT_TRUE(sound->registerBank(bank.get()));
    Handle h;
    sound->play(h, 0, 0, 1);
    ASSERT_FALSE(h.isNull());
    EXPECT_FALSE(h->isPlaying());
    sound->setMasterVolume(0.5f);
    sound->update();
    bank.reset();
    QorSSoundEng::destroy();
}

TEST(QorSoundEngineOutput, AHandleOutlivesTheEngineAndTheFrameRunsTheUpdate) {
    QorSSoundEng* sound = QorSSoundEng::create();
    sound->getAudioOutput()->closeDevice();
    QorSharedBuffer::SPtr bank = playerBuffer(tools::writeSoundBank({playerWave(1, 48000)}));
    ASSERT_TRUE(sound->registerBank(bank.get()));
    Handle h;
    sound->play(h, 0, 0, 1);
    h->stop(0, 0);
    EXPECT_EQ(sound->getPlayers(0).size(), 1u);
    getEngineHooks().updateSound();
    EXPECT_TRUE(sound->getPlayers(0).empty()) << "the frame's hook ran the update";
    Handle kept;
    sound->play(kept, 0, 0, 1);
    bank.reset();
    QorSSoundEng::destroy();
    kept->setVolume(0.5f);
    kept->stop(0, 0);
    EXPECT_FALSE(kept->isPlaying());
    kept.reset();
    EXPECT_EQ(getEngineHooks().updateSoundFn, nullptr);
    getEngineHooks().updateSound(); // nothing registered any longer
}

} // namespace
