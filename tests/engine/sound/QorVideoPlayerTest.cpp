#include "engine/sound/QorVideoPlayer.h"

#include "engine/core/QorNameHash.h"
#include "engine/core/QorThread.h"
#include "engine/graphics/QorSGraEng.h"
#include "engine/graphics/QorSGraEngCmd.h"
#include "engine/graphics/QorSOSprite.h"
#include "engine/graphics/QorSSceneGraphEng.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Platform.h"
#include "engine/resource/QorFile.h"
#include "engine/resource/QorSFileEng.h"
#include "engine/resource/QorSStorageEng.h"
#include "engine/runtime/QorEngineMain.h"
#include "engine/runtime/QorEngineSettings.h"
#include "engine/sound/QorSSoundEng.h"
#include "tests/support/OzTestPaths.h"
#include "tools/LittleEndian.h"
#include "tools/VideoStreamWriter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using G = QorSGraEng;

std::atomic<int64_t> gNow{0};
int64_t fakeCounter() {
    return gNow.load();
}
void setSeconds(double seconds) {
    gNow = int64_t(std::llround(seconds * 1e9));
}

constexpr uint32_t kSide = 16;

// Frame i is solid grey of level 10 * i, so an upload tells which frame it was.
tools::VideoStream greyStream(uint32_t frames, bool withSound) {
    tools::VideoStream stream;
    stream.width = kSide;
    stream.height = kSide;
    stream.framesPerSecond = 30.0f;
    for (uint32_t i = 0; i < frames; ++i) stream.frames.emplace_back(kSide * kSide * 3, uint8_t(10 * i));
    if (withSound) {
        std::vector<int16_t> tone(48000);
        for (size_t i = 0; i < tone.size(); ++i) tone[i] = int16_t(8000 * std::sin(double(i) * 0.05));
        stream.soundBank = tools::videoSoundBank(tone);
    }
    return stream;
}

struct QorVideoPlayerTest : ::testing::Test {
    void SetUp() override {
        mRoot = std::string(OZ_BINARY_DIR) + "/scratch/QorVideoPlayerTest/" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(mRoot);
        fs::create_directories(mRoot);
        getEngineSettings().reset();
        getCommandLine().dataFolder = mRoot;
        setupFolders();
        platform::setCounterOverride(&fakeCounter);
        setSeconds(0.0);
        graphics = G::create();
        graphics->newCmdBuffer();
        QorSSceneGraphEng::create();
        sound = QorSSoundEng::create();
        if (sound->getAudioOutput()) sound->getAudioOutput()->closeDevice();
        // Made here so that their loader threads count before the players start.
        QorSFileEng::create();
        QorSStorageEng::create();
        baseThreads = QorThread::getRunningCount();
    }
    void TearDown() override {
        players.clear();
        EXPECT_TRUE(videoThreadsEnded());
        QorSSoundEng::destroy();
        QorSFileEng::destroy();
        QorSStorageEng::destroy();
        QorSSceneGraphEng::destroy();
        G::destroy();
        platform::setCounterOverride(nullptr);
        getEngineSettings().reset();
        getCommandLine().dataFolder.clear();
    }

    // The player opens its file by name in the data root's platform folder.
    std::string writeFile(const std::string& name, const std::string& bytes) {
        const std::string path = buildFilePath(name, LOCATION_RESOURCE);
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        return name;
    }
    QorVideoPlayer* makePlayer(const std::string& path) {
        players.emplace_back(new QorVideoPlayer(path.c_str()));
        return players.back().get();
    }
    std::vector<const G::CmdWriteTex*> writes() const {
        std::vector<const G::CmdWriteTex*> out;
        graphics->getCmdQueue().getRecordingBuffer()->forEach([&](const QorGraCmd::Cmd& cmd, uint32_t) {
            if (cmd.mCode == G::CmdWriteTex::kCode) out.push_back(static_cast<const G::CmdWriteTex*>(&cmd));
        });
        return out;
    }
    size_t creates() const {
        size_t count = 0;
        graphics->getCmdQueue().getRecordingBuffer()->forEach([&](const QorGraCmd::Cmd& cmd, uint32_t) {
            if (cmd.mCode == G::CmdCreateTex::kCode) ++count;
        });
        return count;
    }
    // Steps the task until it has started, with the clock held at zero.
    void stepUntilStarted(QorVideoPlayer& player) {
        player.mPlayFlag = 1;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!player.mStartedFlag && std::chrono::steady_clock::now() < deadline) {
            ASSERT_FALSE(player.update());
            QorThread::sleep(1000);
        }
        ASSERT_TRUE(player.mStartedFlag);
    }
    uint32_t playingTracks() const {
        uint32_t count = 0;
        if (const auto* group = sound->findLimitGroup(calcNameHash("QMVAudioPlayer")))
            for (const auto& instance : group->mInstances)
                if (instance.second->isPlaying() &&
                    !(instance.second->getFlags() & QorSSoundEng::QorPlayer::kStopping))
                    ++count;
        return count;
    }
    static uint8_t lumaOf(const G::CmdWriteTex& write) {
        return write.mPixels.mBuffer->getData()[write.mPixels.mOffset + 2];
    }

    // Every video thread ends once its player has gone.
    bool videoThreadsEnded() const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (QorThread::getRunningCount() > baseThreads) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            QorThread::sleep(1000);
        }
        return true;
    }

    std::string mRoot;
    int32_t baseThreads = 0;
    G* graphics = nullptr;
    QorSSoundEng* sound = nullptr;
    std::vector<QorTSharedPointer<QorVideoPlayer>> players;
};

// With a sound block after the records, the records are still read from
// where the size table ends.
TEST_F(QorVideoPlayerTest, TheTextureStartsBlackAndFramesComeEverySecondGameFrame) {
    for (const bool withSound : {false, true}) {
        SCOPED_TRACE(withSound ? "with sound" : "without sound");
        setSeconds(0.0);
        const size_t earlier = writes().size(), earlierCreates = creates();
        QorVideoPlayer& player =
            *makePlayer(writeFile("v.qmv", tools::writeVideoStream(greyStream(16, withSound))));
        ASSERT_EQ(creates(), earlierCreates + 1);
        auto start = writes();
        ASSERT_EQ(start.size(), earlier + 1);
        const uint8_t* black = start.back()->mPixels.mBuffer->getData();
        EXPECT_EQ(black[0], 128);
        EXPECT_EQ(black[1], 128);
        EXPECT_EQ(black[2], 0);
        EXPECT_EQ(black[3], 255);
        EXPECT_EQ(start.back()->mWidth, int32_t(kSide));
        EXPECT_EQ(start.back()->mFormat, 0);

        stepUntilStarted(player);
        // The eight frames decoded ahead: one upload every second step at 60 steps a second.
        std::vector<size_t> uploadSteps;
        for (int step = 1; step <= 16; ++step) {
            setSeconds(step / 60.0 + 1e-4);
            const size_t before = writes().size();
            ASSERT_FALSE(player.update());
            const size_t made = writes().size() - before;
            ASSERT_LE(made, 1u);
            if (made) uploadSteps.push_back(size_t(step));
        }
        EXPECT_EQ(uploadSteps, (std::vector<size_t>{2, 4, 6, 8, 10, 12, 14, 16}));
        const auto all = writes();
        for (size_t i = earlier + 1; i < all.size(); ++i)
            EXPECT_NEAR(lumaOf(*all[i]), 10 * (i - earlier - 1), 2) << i;
        player.mPlayFlag = 0;
    }
}

TEST_F(QorVideoPlayerTest, AStallUploadsTheOldestDueFrameAndDropsTheOthersThenTheLastFrameEndsPlayback) {
    QorVideoPlayer& player = *makePlayer(writeFile("v.qmv", tools::writeVideoStream(greyStream(12, false))));
    stepUntilStarted(player);
    const size_t before = writes().size();
    setSeconds(0.5); // fifteen frames due
    ASSERT_FALSE(player.update());
    const auto after = writes();
    ASSERT_EQ(after.size(), before + 1);
    EXPECT_NEAR(lumaOf(*after.back()), 0, 2);
    EXPECT_GE(player.getConsumedCount(), 8u);
    EXPECT_LE(player.getConsumedCount(), 12u);

    // The rest follow as the decoder delivers them; then the play flag clears
    // and the step after ends the task.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (player.mPlayFlag && std::chrono::steady_clock::now() < deadline) {
        ASSERT_FALSE(player.update());
        QorThread::sleep(1000);
    }
    ASSERT_FALSE(player.mPlayFlag);
    EXPECT_EQ(player.getConsumedCount(), 12u);
    EXPECT_TRUE(player.update());
}

TEST_F(QorVideoPlayerTest, TheSoundTrackPlaysOnceAndStopsWithThePlayFlag) {
    const std::string path = writeFile("v.qmv", tools::writeVideoStream(greyStream(8, true)));
    QorVideoPlayer& first = *makePlayer(path);
    stepUntilStarted(first);
    EXPECT_EQ(playingTracks(), 1u);

    QorVideoPlayer& second = *makePlayer(path);
    stepUntilStarted(second);
    EXPECT_EQ(playingTracks(), 1u);

    setSeconds(1.0 / 60.0);
    ASSERT_FALSE(first.update());
    second.mPlayFlag = 0;
    EXPECT_TRUE(second.update());
    EXPECT_EQ(playingTracks(), 0u);
}

TEST_F(QorVideoPlayerTest, BrokenFilesEndMainAtItsFirstStep) {
    std::string sizedPastTheFile = tools::writeVideoStream(greyStream(8, false));
    tools::putU32(sizedPastTheFile, 40 + 7 * 4, 1u << 20);
    std::string tableOutside = tools::writeVideoStream(greyStream(8, false));
    tools::putU32(tableOutside, 20, uint32_t(tableOutside.size()) - 8);
    std::string soundOutside = tools::writeVideoStream(greyStream(8, false));
    tools::putU32(soundOutside, 32, 64);
    tools::putU32(soundOutside, 16, uint32_t(soundOutside.size()) - 16);
    std::string oddSize = tools::writeVideoStream(greyStream(8, false));
    tools::putU16(oddSize, 24, 20);
    const struct {
        const char* name;
        std::string path;
    } cases[] = {
        {"missing", "none.qmv"},
        {"record past the file", writeFile("a.qmv", sizedPastTheFile)},
        {"table past the file", writeFile("b.qmv", tableOutside)},
        {"sound past the file", writeFile("c.qmv", soundOutside)},
        {"width off the grid", writeFile("d.qmv", oddSize)},
        {"header cut short", writeFile("e.qmv", sizedPastTheFile.substr(0, 30))},
    };
    for (const auto& c : cases) {
        QorVideoPlayer& player = *makePlayer(c.path);
        player.mPlayFlag = 1;
        EXPECT_TRUE(player.update()) << c.name;
        EXPECT_FALSE(player.mStartedFlag) << c.name;
    }
    EXPECT_EQ(creates(), 0u);
}

TEST_F(QorVideoPlayerTest, EndingThePlayerMidPlaybackEndsItsThreads) {
    QorVideoPlayer& player = *makePlayer(writeFile("v.qmv", tools::writeVideoStream(greyStream(40, true))));
    stepUntilStarted(player);
    setSeconds(0.1);
    ASSERT_FALSE(player.update());
    players.clear();
    EXPECT_TRUE(videoThreadsEnded());
    EXPECT_EQ(playingTracks(), 0u);
}

} // namespace
