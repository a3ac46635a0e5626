#include "engine/sound/QorResUpdaterLoadWave.h"
#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorNameHash.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Platform.h"
#include "engine/resource/QorSResPool.h"
#include "engine/resource/QorSStorageEng.h"
#include "engine/runtime/QorEngineMain.h"
#include "engine/runtime/QorEngineSettings.h"
#include "engine/sound/QorSoundCodecDecoderRange.h"
#include "engine/sound/QorSoundPlayerImpl.h"
#include "tools/LittleEndian.h"
#include "tools/WaveFileWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Loader = QorResUpdaterLoadWave;
using tools::WaveFile;

constexpr uint32_t kBlockSize = 64;
// Worst-case Range codec error for tones of amplitude 6000 at most: a block's
// range stays below 16384, coded in 7 bits (a step of range / 127), plus the
// decoder's low and high floored to multiples of 32 and 64.
constexpr int kRangeError = 12000 / 127 + 96;

QorJSONValue::SPtr options(const char* codec, const char* name = "") {
    QorJSONValue::SPtr params(new QorJSONValue(name, ""));
    params->addChild(new QorJSONValue("CodecType", codec));
    params->addChild(new QorJSONValue("RangeBlockSize", std::to_string(kBlockSize).c_str()));
    params->addChild(new QorJSONValue("RangeBit", "8"));
    params->addChild(new QorJSONValue("DCTScale", "1"));
    params->addChild(new QorJSONValue("DCTLowPass", "16"));
    return params;
}

QorSharedBuffer* waveBuffer(const std::string& bytes) {
    return QorSharedBuffer::createCopy(bytes.data(), uint32_t(bytes.size()));
}

WaveFile toneFile(uint32_t frames, uint16_t channels = 1) {
    WaveFile file;
    file.channels = channels;
    file.samples = tools::wavePcm16(tools::waveTone(frames, channels, 40.0, 6000.0));
    return file;
}

// The entry fields the tests read, by their offsets in the coded data.
struct Coded {
    const uint8_t* at;
    uint32_t word(uint32_t offset) const { return loadLE32(at + offset); }
    uint32_t loops() const { return word(36); }
    uint32_t introFrames() const { return word(44); }
    uint32_t introSize() const { return word(48); }
    uint32_t introOffset() const { return word(52); }
    uint32_t loopFrames() const { return word(56); }
    uint32_t loopSize() const { return word(60); }
    uint32_t loopOffset() const { return word(64); }
    // A Range part decoded back to 16-bit samples.
    std::vector<int16_t> decode(uint32_t framesAt) const {
        const uint32_t frames = word(framesAt), size = word(framesAt + 4), offset = word(framesAt + 8);
        QorSoundCodecDecoderRange decoder;
        decoder.open(at + 16 + offset, size, 16, at[32], frames, word(40));
        std::vector<int16_t> out(size_t(frames) * at[32]);
        uint32_t got = 0;
        decoder.decode(out.data(), frames, got);
        out.resize(size_t(got) * at[32]);
        return out;
    }
};

void expectNear(const std::vector<int16_t>& decoded, const std::vector<int16_t>& source, size_t first,
                size_t count) {
    ASSERT_EQ(decoded.size(), count);
    for (size_t i = 0; i < count; ++i) ASSERT_NEAR(decoded[i], source[first + i], kRangeError) << i;
}

struct QorResUpdaterLoadWaveTest : ::testing::Test {
    void SetUp() override {
        mRoot = std::string(OZ_BINARY_DIR) + "/scratch/QorResUpdaterLoadWaveTest/" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(mRoot);
        fs::create_directories(mRoot);
        getEngineSettings().reset();
        getCommandLine().dataFolder = mRoot;
        setupFolders();
        QorSResPool::create();
        sound = QorSSoundEng::create();
        // Rendered by hand: no device thread mixes behind the test's back.
        if (sound->getAudioOutput()) sound->getAudioOutput()->closeDevice();
    }
    void TearDown() override {
        QorSSoundEng::destroy();
        QorSStorageEng::destroy();
        QorSResPool::destroy();
        getEngineSettings().reset();
        getCommandLine().dataFolder.clear();
    }
    QorTSharedPointer<Loader> load(const std::string& bytes, const char* codec = "Range",
                                   const char* soundName = "tone") {
        mOptions = options(codec);
        return new Loader(0x77u, waveBuffer(bytes), {soundName, mOptions.get(), 0});
    }

    std::string mRoot;
    QorSSoundEng* sound = nullptr;
    QorJSONValue::SPtr mOptions;
};

TEST_F(QorResUpdaterLoadWaveTest, TheHeaderCarriesTheEntryOfTheBankItRegisters) {
    QorJSONValue::SPtr params = options("Range", "Effects");
    QorTSharedPointer<Loader> loader(
        new Loader(0x77u, waveBuffer(tools::writeWaveFile(toneFile(500, 2))), {"Beep", params.get(), 9}));
    ASSERT_FALSE(loader->isFailed());
    ASSERT_TRUE(loader->getResource()->isReady());
    ASSERT_NE(loader->getOutput(), nullptr);
    const Coded c{loader->getOutput()->getData()};
    const uint32_t words[] = {16, 64, 1, 0, calcNameHash("Beep"), calcNameHash("Effects"), 0, 48000};
    for (uint32_t i = 0; i < 8; ++i) EXPECT_EQ(c.word(i * 4), words[i]) << i;
    EXPECT_EQ(c.at[32], 2u);
    EXPECT_EQ(c.at[33], 16u);
    EXPECT_EQ(c.at[34], 9u);
    EXPECT_EQ(c.word(40), kBlockSize);
    for (uint32_t offset = 68; offset < 80; ++offset) EXPECT_EQ(c.at[offset], 0u) << offset;
    EXPECT_EQ(loader->getOutput()->getSize(), 80u + c.introSize() + c.loopSize());
    EXPECT_EQ(loader->getResource()->getBank(), loader->getOutput());
    const uint8_t* entry = sound->findEntry(calcNameHash("Beep"));
    ASSERT_EQ(entry, c.at + 16) << "registered in place";
    EXPECT_EQ(entry[18], 9u) << "the options byte is the entry's priority";
}

TEST_F(QorResUpdaterLoadWaveTest, AFileWrittenByHandIsRead) {
    // RIFF, "fmt " (PCM, mono, 8000 Hz, 16 bits), a "smpl" of 60 bytes with
    // one loop from frame 1 to 3, and "data" of four frames.
    std::string file = "RIFF";
    tools::appendU32(file, 4 + 24 + 68 + 16);
    file += "WAVEfmt ";
    tools::appendU32(file, 16);
    tools::appendU16(file, 1);
    tools::appendU16(file, 1);
    tools::appendU32(file, 8000);
    tools::appendU32(file, 16000);
    tools::appendU16(file, 2);
    tools::appendU16(file, 16);
    file += "smpl";
    tools::appendU32(file, 60);
    std::string sampler(60, '\0');
    tools::putU32(sampler, 28, 1);
    tools::putU32(sampler, 44, 1);
    tools::putU32(sampler, 48, 3);
    file += sampler + "data";
    tools::appendU32(file, 8);
    for (int16_t s : {1000, 2000, 3000, 4000}) tools::appendU16(file, uint16_t(s));
    QorTSharedPointer<Loader> loader = load(file);
    ASSERT_FALSE(loader->isFailed());
    const Coded c{loader->getOutput()->getData()};
    EXPECT_EQ(c.word(28), 8000u);
    EXPECT_EQ(c.at[32], 1u);
    EXPECT_EQ(c.loops(), 1u);
    EXPECT_EQ(c.introFrames(), 1u);
    EXPECT_EQ(c.loopFrames(), 2u);
    expectNear(c.decode(56), {1000, 2000, 3000, 4000}, 1, 2);
}

TEST_F(QorResUpdaterLoadWaveTest, TheSamplerLoopSplitsIntroAndLoopBody) {
    const std::vector<int16_t> tone = tools::waveTone(500, 1, 40.0, 6000.0);
    const struct {
        const char* what;
        std::vector<std::string> after;
        uint32_t loops, introFrames, loopFrames, loopFirst;
    } cases[] = {
        {"no sampler chunk", {}, 0, 0, 500, 0},
        {"loop count 0", {tools::waveSamplerChunk(0, 100, 400)}, 0, 0, 500, 0},
        {"loop from 0", {tools::waveSamplerChunk(1, 0, 500)}, 1, 0, 500, 0},
        {"100 to 400", {tools::waveSamplerChunk(1, 100, 400)}, 1, 100, 300, 100},
        {"the later chunk wins",
         {tools::waveSamplerChunk(1, 5, 6), tools::waveSamplerChunk(2, 100, 400)},
         1,
         100,
         300,
         100},
        // Clamped to the frames, the end never before the start.
        {"past the end", {tools::waveSamplerChunk(1, 450, 9000)}, 1, 450, 50, 450},
        {"end before start", {tools::waveSamplerChunk(1, 300, 100)}, 1, 300, 0, 300},
        {"start past the end", {tools::waveSamplerChunk(1, 600, 700)}, 1, 500, 0, 500},
        {"no loop record", {tools::waveChunk("smpl", std::string(31, '\0') + '\1')}, 0, 0, 500, 0},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.what);
        WaveFile file = toneFile(500);
        file.chunksAfter = t.after;
        QorTSharedPointer<Loader> loader = load(tools::writeWaveFile(file));
        ASSERT_FALSE(loader->isFailed());
        const Coded c{loader->getOutput()->getData()};
        EXPECT_EQ(c.loops(), t.loops);
        EXPECT_EQ(c.introFrames(), t.introFrames);
        EXPECT_EQ(c.loopFrames(), t.loopFrames);
        EXPECT_EQ(c.introOffset(), t.introFrames ? 64u : 0u);
        EXPECT_EQ(c.introSize() != 0, t.introFrames != 0);
        EXPECT_EQ(c.loopOffset(), t.loopFrames ? 64u + c.introSize() : 0u);
        EXPECT_EQ(c.loopSize() != 0, t.loopFrames != 0);
        expectNear(c.decode(44), tone, 0, t.introFrames);
        expectNear(c.decode(56), tone, t.loopFirst, t.loopFrames);
    }
}

TEST_F(QorResUpdaterLoadWaveTest, TheChunkWalkSkipsPadsAndEntersLists) {
    const std::vector<int16_t> tone = tools::waveTone(300, 2, 40.0, 6000.0);
    std::string nested = tools::waveSamplerChunk(1, 100, 200);
    for (int depth = 0; depth < 8; ++depth) nested = tools::waveListChunk("adtl", nested);
    const std::string tooDeep = tools::waveListChunk("adtl", nested);
    const struct {
        const char* what;
        std::vector<std::string> before, after;
        uint16_t bits;
        uint32_t loops;
    } cases[] = {
        {"odd chunk before data, list after",
         {tools::waveChunk("junk", "abc")},
         {tools::waveListChunk("INFO", tools::waveChunk("ICMT", "x") + tools::waveSamplerChunk(1, 100, 200))},
         16,
         1},
        {"eight lists deep", {}, {nested}, 16, 1},
        {"nine lists deep are not entered", {}, {tooDeep}, 16, 0},
        {"24-bit samples", {}, {tools::waveSamplerChunk(1, 100, 200)}, 24, 1},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.what);
        WaveFile file;
        file.channels = 2;
        file.bitsPerSample = t.bits;
        file.samples = t.bits == 24 ? tools::wavePcm24(tone) : tools::wavePcm16(tone);
        file.chunksBefore = t.before;
        file.chunksAfter = t.after;
        QorTSharedPointer<Loader> loader = load(tools::writeWaveFile(file));
        ASSERT_FALSE(loader->isFailed());
        const Coded c{loader->getOutput()->getData()};
        EXPECT_EQ(c.loops(), t.loops);
        if (t.loops) {
            expectNear(c.decode(44), tone, 0, 200);
            expectNear(c.decode(56), tone, 200, 200);
        } else {
            expectNear(c.decode(56), tone, 0, 600);
        }
    }
}

TEST_F(QorResUpdaterLoadWaveTest, TheCodecTypePicksTheCodec) {
    WaveFile file = toneFile(300);
    file.chunksAfter = {tools::waveSamplerChunk(1, 100, 300)};
    const struct {
        const char* type;
        uint32_t codec, blockSize;
        bool coded;
    } cases[] = {
        {"Range", 0, kBlockSize, true}, {"DCT", 3, 0, true}, {"Opus", 0, 0, false}, {"range", 0, 0, false}};
    for (const auto& t : cases) {
        SCOPED_TRACE(t.type);
        QorTSharedPointer<Loader> loader = load(tools::writeWaveFile(file), t.type);
        ASSERT_FALSE(loader->isFailed());
        const Coded c{loader->getOutput()->getData()};
        EXPECT_EQ(c.word(24), t.codec);
        EXPECT_EQ(c.word(40), t.blockSize);
        EXPECT_EQ(c.introSize() != 0, t.coded);
        EXPECT_EQ(c.loopSize() != 0, t.coded);
        EXPECT_EQ(c.introFrames(), 100u);
        EXPECT_EQ(c.loopFrames(), 200u);
    }
}

TEST_F(QorResUpdaterLoadWaveTest, DataThatCannotBeCodedFailsAndIsReady) {
    const std::string good = tools::writeWaveFile(toneFile(100));
    std::string notRiff = good, notWave = good, shortRiff = good;
    notRiff[0] = 'X';
    notWave[8] = 'X';
    tools::putU32(shortRiff, 4, 2); // no room for chunks
    WaveFile fourBit = toneFile(100), noChannels = toneFile(100);
    fourBit.bitsPerSample = 4;
    noChannels.channels = 0;
    std::string overrun = good;
    // A chunk before "data" that claims more than the file holds ends the walk.
    overrun.insert(36, tools::waveChunk("junk", "ab"));
    tools::putU32(overrun, 40, 0x7FFFFFF0u);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {{"not RIFF", notRiff},
                 {"not WAVE", notWave},
                 {"too short", good.substr(0, 11)},
                 {"RIFF size below 4", shortRiff},
                 {"bits below 8", tools::writeWaveFile(fourBit)},
                 {"no channels", tools::writeWaveFile(noChannels)},
                 {"chunk past its parent", overrun}};
    for (const auto& t : cases) {
        SCOPED_TRACE(t.what);
        QorTSharedPointer<Loader> loader = load(t.bytes);
        EXPECT_TRUE(loader->isFailed());
        EXPECT_TRUE(loader->getResource()->isReady());
        EXPECT_EQ(loader->getOutput(), nullptr);
        EXPECT_EQ(sound->findEntry(calcNameHash("tone")), nullptr);
    }
}

TEST_F(QorResUpdaterLoadWaveTest, PartialFramesAreDroppedAndEightBitSamplesCodeNothing) {
    WaveFile ragged = toneFile(100, 2);
    ragged.samples += "abc"; // three bytes: not a whole stereo frame
    QorTSharedPointer<Loader> loader = load(tools::writeWaveFile(ragged));
    ASSERT_FALSE(loader->isFailed());
    EXPECT_EQ(Coded{loader->getOutput()->getData()}.loopFrames(), 100u);

    WaveFile eightBit;
    eightBit.bitsPerSample = 8;
    eightBit.samples.assign(100, char(0x80));
    loader = load(tools::writeWaveFile(eightBit), "Range", "byte");
    ASSERT_NE(loader->getOutput(), nullptr);
    const Coded c{loader->getOutput()->getData()};
    EXPECT_EQ(c.loopFrames(), 100u);
    EXPECT_EQ(c.loopSize(), 0u);
    EXPECT_EQ(c.loopOffset(), 0u);
}

TEST_F(QorResUpdaterLoadWaveTest, APathIsReadWhenItsExtensionIsWav) {
    ASSERT_TRUE(platform::writeFileAtomic(mRoot + "/A.WAV", tools::writeWaveFile(toneFile(200))));
    ASSERT_TRUE(platform::writeFileAtomic(mRoot + "/a.ogg", tools::writeWaveFile(toneFile(200))));
    mOptions = options("Range");
    const struct {
        const char* path;
        bool failed;
    } cases[] = {{"A.WAV", false}, {"a.ogg", true}, {"sub.wav/a", true}, {"missing.wav", true}};
    for (const auto& t : cases) {
        SCOPED_TRACE(t.path);
        QorTSharedPointer<Loader> loader(new Loader(t.path, {t.path, mOptions.get(), 0}, false));
        EXPECT_EQ(loader->isFailed(), t.failed);
        EXPECT_TRUE(loader->getResource()->isReady());
        EXPECT_EQ(sound->findEntry(calcNameHash(t.path)) != nullptr, !t.failed);
    }
}

TEST_F(QorResUpdaterLoadWaveTest, TheCodedSoundPlaysTheSourceTone) {
    ASSERT_NE(sound->getAudioOutput(), nullptr);
    constexpr uint32_t kFrames = 1600;
    const std::vector<int16_t> tone = tools::waveTone(kFrames, 1, 109.0, 6000.0);
    WaveFile file;
    file.samples = tools::wavePcm16(tone);
    file.chunksAfter = {tools::waveSamplerChunk(1, 400, kFrames)};
    QorTSharedPointer<Loader> loader = load(tools::writeWaveFile(file));
    ASSERT_FALSE(loader->isFailed());
    QorTSharedPointer<QorSSoundEng::QorPlayer> handle;
    sound->play(handle, 0, 0, calcNameHash("tone"));
    ASSERT_TRUE(handle->isPlaying());
    // Twice round the loop after the intro; the voice gain scales every sample alike.
    std::vector<float> out(size_t(kFrames + 1200) * 2);
    sound->getAudioOutput()->render(out.data(), kFrames + 1200);
    const float gain = handle->getImpl()->getVoice()->getVolume() / 32768.0f;
    ASSERT_GT(gain, 0.0f);
    for (uint32_t i = 0; i < kFrames + 1200; ++i) {
        const uint32_t source = i < kFrames ? i : 400 + (i - kFrames);
        ASSERT_NEAR(out[i * 2] / gain, tone[source], kRangeError + 1) << i;
    }
    handle->stop(0, 0);
    sound->update();
}

} // namespace
