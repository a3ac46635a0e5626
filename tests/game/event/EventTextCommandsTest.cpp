#include "game/event/system/cEventSystemTask.h"

#include "engine/core/QorJSONValue.h"
#include "engine/core/QorNameHash.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorThread.h"
#include "engine/platform/Audio.h"
#include "engine/resource/QorResKindHandler.h"
#include "engine/resource/QorSFileEng.h"
#include "engine/resource/QorSResPool.h"
#include "engine/resource/QorSStorageEng.h"
#include "engine/sound/QorSSoundEng.h"
#include "game/cipher/cDataCipher.h"
#include "game/data/cOZR2Suffix.h"
#include "game/data/sDataDecryptionKey.h"
#include "game/event/system/EventBgm.h"
#include "game/sound/cOZR2SoundBGMController.h"
#include "game/sound/cSoundAMBController.h"
#include "game/sound/cSoundManager.h"
#include "game/text/cHudWorkTalk.h"
#include "game/text/cTextObject.h"
#include "tests/game/event/EventSystemFixture.h"
#include "tools/AmbienceTableWriter.h"
#include "tools/JsonResourceWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

namespace {

EvCMD textCommand(int32_t code, const char* text, int32_t word0 = 0, int32_t word1 = 0, float word3 = 0.0f) {
    EvCMD command(code, word0, word1, 0, word3);
    command.mText = text;
    return command;
}
EvCMD setJson(const char* name, float word3 = 0.0f) {
    return textCommand(EventCommand::TEXT_SET_JSON, name, 0, 0, word3);
}
EvCMD setText(const char* text, int32_t word0 = 0, int32_t word1 = 0) {
    return textCommand(EventCommand::TEXT_SET_TEXT, text, word0, word1);
}
EvCMD soundCommand(int32_t code, int32_t word0, float word3 = 0.0f, float word4 = 0.0f) {
    return EvCMD(code, word0, 0, 0, word3, word4);
}

Request noPreload() {
    Request request;
    request.preloadResources = 0;
    return request;
}

// The text table "EvText" ("L01" shows "Hello", "L02" has no line) and
// "EvText2", enciphered as the game keeps them, with a file engine and a
// pool; the game's music and ambience controllers on the application.
struct EventTextCommands : EventSystemFixture {
    void SetUp() override {
        EventSystemFixture::SetUp();
        sDataDecryptionKey::create()->mKeyText = getDataKeySetting();
        QorSResPool::create();
        QorSFileEng::create();
        writeJson("EvText", R"({"L01":{"text":"Hello"},"L02":{"note":"none"}})");
        writeJson("EvText2", R"({"L01":{"text":"Again"}})");
        sound = QorSSoundEng::create();
        ASSERT_NE(sound->getAudioOutput(), nullptr);
        sound->getAudioOutput()->closeDevice();
        soundManager = new cSoundManager;
        soundManager->setBGMController(&cOZR2SoundBGMController::sMyDTI);
        soundManager->setAMBController(&cSoundAMBController::sMyDTI);
        application->setSoundManager(soundManager.get());
        bgm = application->getBGMController();
        ambience = application->getAMBController();
        ASSERT_TRUE(bgm && ambience);
        system = boot();
    }
    void TearDown() override {
        application->setSoundManager(nullptr);
        EventSystemFixture::TearDown();
        soundManager.reset();
        QorSSoundEng::destroy();
        QorSFileEng::destroy();
        QorSStorageEng::destroy();
        QorSResPool::destroy();
        sDataDecryptionKey::destroy();
        EXPECT_TRUE(QorThread::waitForAllThreads(10000));
    }
    void writeJson(const std::string& name, const std::string& text) {
        ASSERT_TRUE(
            platform::writeFileAtomic(dataRoot + "/" + name + ".bin", tools::encipherGameResource(text)));
    }
    // Frames after the first one until the main list has reached the command
    // of the index, waiting a little for the parsing thread between them; -1
    // past the limit.
    int framesUntilIndex(uint32_t index) {
        for (int frames = 0; frames < 2000; ++frames) {
            if (isEventRunning() && system->runningIndex >= index) return frames;
            frame();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return -1;
    }
    // Runs the steps on a list that then holds, so that what the list keeps
    // (the table, the text) can be read; frames until the hold was reached.
    int runHeld(std::vector<EvCMD> steps, const Request& request = noPreload()) {
        const uint32_t hold = uint32_t(steps.size());
        steps.push_back(waitFrame(10000));
        submit(steps, request);
        frame();
        return framesUntilIndex(hold);
    }
    void endList() {
        endEventSystem();
        system = boot();
    }
    // Runs the steps nested beside a main list that holds: fast-forwarded.
    void runNested(const std::vector<EvCMD>& steps) {
        Request nested = noPreload();
        nested.priority = -1;
        submit(steps, nested);
        frame();
    }
    const char* shownText() const { return system->eventText->mMainSprite->mText.getText(); }
    QorJSONValue* loaded(int32_t level, const char* name) const {
        const auto& json = system->resourceLevels[level].json;
        const auto found = json.find(calcNameHash(name));
        return found == json.end() ? nullptr : found->second.get();
    }

    QorSSoundEng* sound = nullptr;
    QorTSharedPointer<cSoundManager> soundManager;
    cOZR2SoundBGMController* bgm = nullptr;
    cSoundAMBController* ambience = nullptr;
    cEventSystemTask* system = nullptr;
};

TEST_F(EventTextCommands, TextSetJsonSelectsALoadedTableInItsFirstStepAndLoadsAMissingOne) {
    QorJSONValue::SPtr early(new QorJSONValue());
    system->resourceLevels[0].json[calcNameHash("EvText")] = early;
    EXPECT_EQ(runHeld({setJson("EvText")}), 0);
    EXPECT_EQ(system->jsonValue.get(), early.get());
    EXPECT_FALSE(has(cEventSystemTask::kLoading)) << "nothing loads";
    endList();

    system->resourceLevels[0].json[calcNameHash("EvText")] = early;
    EXPECT_GT(runHeld({setJson("EvText", 1.0f)}), 0) << "word 3 above 0 loads it again";
    ASSERT_NE(loaded(2, "EvText"), nullptr);
    EXPECT_EQ(system->jsonValue.get(), loaded(2, "EvText"));
    endList();

    // A load already running is waited for; the table's own load follows.
    cEventSystemTask::ResourceNameSet other;
    other.json.emplace(calcNameHash("EvText2"), QorString("EvText2"));
    system->startLoadResource(2, other);
    EXPECT_GT(runHeld({setJson("EvText")}), 0);
    EXPECT_NE(loaded(2, "EvText2"), nullptr);
    EXPECT_EQ(system->jsonValue.get(), loaded(2, "EvText"));
    endList();

    EXPECT_GT(runHeld({setJson("EvText"), setJson("Missing")}), 0);
    EXPECT_EQ(system->jsonValue, nullptr) << "a failed load leaves no table";
}

TEST_F(EventTextCommands, TextSetJsonDoesNothingInASkipOrForAnEmptyName) {
    system->resourceLevels[0].json[calcNameHash("EvText")] = new QorJSONValue();
    EXPECT_EQ(runHeld({setJson("")}), 0);
    EXPECT_EQ(system->jsonValue, nullptr);
    runNested({setJson("EvText"), setJson("EvText2", 1.0f)});
    EXPECT_EQ(system->jsonValue, nullptr);
    EXPECT_FALSE(has(cEventSystemTask::kLoading));
}

TEST_F(EventTextCommands, TextSetTextShowsTheTablesLineOrTheTextItself) {
    const struct {
        std::vector<EvCMD> steps;
        const char* shown;
    } cases[] = {
        {{setJson("EvText"), setText("L01")}, "Hello"}, {{setJson("EvText"), setText("L02")}, ""},
        {{setJson("EvText"), setText("L99")}, ""},      {{setText("L01")}, ""},
        {{setText("Plain words", 1)}, "Plain words"},   {{setJson("EvText"), setText("L01", 7)}, "L01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        ASSERT_GE(runHeld(c.steps, {}), 0);
        ASSERT_NE(system->eventText, nullptr);
        EXPECT_STREQ(shownText(), c.shown);
        EXPECT_EQ(system->eventText->mVisible, 1);
        endList();
    }
}

TEST_F(EventTextCommands, TextExitHidesTheTextAndASkipShowsNothing) {
    ASSERT_EQ(runHeld({setText("Shown", 1), EvCMD(EventCommand::TEXT_EXIT)}), 0);
    EXPECT_STREQ(shownText(), "Shown");
    EXPECT_EQ(system->eventText->mVisible, 0);

    runNested({setText("Skipped", 1), setText("Waits", 1, 1)});
    EXPECT_FALSE(has(cEventSystemTask::kNestedRunning)) << "the nested WAIT_TEXT ended at once";
    EXPECT_STREQ(shownText(), "Shown");
    EXPECT_EQ(system->eventText->mVisible, 0);
}

TEST_F(EventTextCommands, TextSetTextWithWord1Equal1WaitsForWaitText) {
    const struct {
        int32_t word1;
        int frames;
    } cases[] = {{1, 30}, {0, 0}, {2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word1);
        EXPECT_EQ(framesToRun({setText("Wait", 1, c.word1)}), c.frames);
    }
}

TEST(EventBgmIds, NumbersIndexTheEventMusicTable) {
    const struct {
        int32_t number;
        uint64_t id;
    } cases[] = {{0, 0x80000B228634}, {33, 0x80007EB4967A}, {7, 0x8000D97CA807}, {12, 0x8000D97CA807},
                 {34, ~0ull},         {-1, ~0ull},          {INT32_MIN, ~0ull}};
    for (const auto& c : cases) EXPECT_EQ(getBgmId(c.number), c.id) << c.number;
}

TEST_F(EventTextCommands, BgmPlayFillsTheSlotAndRequestsItAndBgmOffReleasesIt) {
    // Slot 0 plays: a request from no slot at all waits for the controller's frame.
    bgm->setSlotBgmCode(0, getBgmId(5));
    bgm->playSlot(0);
    ASSERT_EQ(bgm->getCurrentSlot(), 0u);
    EXPECT_EQ(framesToRun({soundCommand(EventCommand::BGM_PLAY, 1, 0.0f, 3.0f)}), 0);
    EXPECT_EQ(bgm->getSlotBgmCode(1), getBgmId(3));
    EXPECT_EQ(bgm->getCurrentSlot(), 1u);
    const auto* container = bgm->findGameContainer(0);
    ASSERT_NE(container, nullptr);
    ASSERT_NE(container->getCurrentFade(), nullptr);
    EXPECT_EQ(container->getCurrentFade()->params.time, 60.0f) << "a time of 0 fades in over 60 frames";
    EXPECT_EQ(framesToRun({soundCommand(EventCommand::BGM_PLAY, 0, -1.0f, 4.7f)}), 0);
    EXPECT_EQ(bgm->getSlotBgmCode(0), getBgmId(4));
    EXPECT_EQ(bgm->getCurrentSlot(), 1u) << "a higher slot plays";

    // A number outside the table empties the slot and requests nothing: the
    // music plays on.
    EXPECT_EQ(framesToRun({soundCommand(EventCommand::BGM_PLAY, 1, 0.0f, 40.0f)}), 0);
    EXPECT_EQ(bgm->getSlotBgmCode(1), cSoundBGMControllerBase::kNoMusic);
    EXPECT_EQ(bgm->getCurrentSlot(), 1u);

    // Slot 4 does not start in a skip; the lower slots do.
    submit({waitFrame(3)});
    frame();
    runNested({soundCommand(EventCommand::BGM_PLAY, 4, 0.0f, 5.0f),
               soundCommand(EventCommand::BGM_PLAY, 2, 0.0f, 6.0f),
               soundCommand(EventCommand::BGM_PLAY, 5, 0.0f, 6.0f)});
    EXPECT_EQ(bgm->getSlotBgmCode(4), cSoundBGMControllerBase::kNoMusic);
    EXPECT_EQ(bgm->getSlotBgmCode(2), getBgmId(6));
    EXPECT_EQ(bgm->getCurrentSlot(), 2u);
    frame(3);

    EXPECT_EQ(
        framesToRun({soundCommand(EventCommand::BGM_OFF, 2, -2.0f), soundCommand(EventCommand::BGM_OFF, 9)}),
        0);
    EXPECT_EQ(bgm->getSlotBgmCode(2), cSoundBGMControllerBase::kNoMusic);
    EXPECT_EQ(bgm->getCurrentSlot(), 0u) << "back to the highest lower slot";
}

TEST_F(EventTextCommands, BgmVolumeChangeMovesTheTargetLinearlyFromTheCurrentVolume) {
    ASSERT_EQ(bgm->getVolume(), 1.0f);
    submit({soundCommand(EventCommand::BGM_VOLUME_CHANGE, 0, 0.0f, 60.0f)});
    frame();
    EXPECT_FLOAT_EQ(bgm->getTargetVolume(), 59.0f / 60.0f) << "one frame of 60 gone";
    frame(29);
    EXPECT_FLOAT_EQ(bgm->getTargetVolume(), 0.5f);
    int more = 0;
    while (isEventRunning() && more < 100) {
        frame();
        ++more;
    }
    EXPECT_EQ(more, 31);
    EXPECT_EQ(bgm->getTargetVolume(), 0.0f);

    for (const float frames : {0.0f, -4.0f, std::nanf("")}) {
        SCOPED_TRACE(frames);
        EXPECT_EQ(framesToRun({soundCommand(EventCommand::BGM_VOLUME_CHANGE, 0, 0.7f, frames)}), 0);
        EXPECT_EQ(bgm->getTargetVolume(), 0.7f);
    }
    submit({waitFrame(3)});
    frame();
    runNested({soundCommand(EventCommand::BGM_VOLUME_CHANGE, 0, 0.2f, 60.0f)});
    EXPECT_EQ(bgm->getTargetVolume(), 0.2f) << "a skip sets it at once";
}

TEST_F(EventTextCommands, AmbiencePlayTakesTheTableOfItsHashAndAmbienceOffDropsIt) {
    const std::string bytes = tools::writeAmbienceTable({{0, 0, 10, 10, 0, 0x8000000000000001ull}});
    QorSharedBuffer::SPtr buffer(QorSharedBuffer::createCopy(bytes.data(), uint32_t(bytes.size())));
    const QorRes::SPtr table = makeResKindHandler<cAMBResUpdater>()(0x600, buffer.get());
    ASSERT_TRUE(table);
    EXPECT_EQ(framesToRun({EvCMD(EventCommand::AMB_PLAY, 0x600)}), 0);
    EXPECT_EQ(ambience->getTable(), table.get());
    EXPECT_EQ(framesToRun({EvCMD(EventCommand::AMB_PLAY, 0)}), 0);
    EXPECT_EQ(ambience->getTable(), table.get()) << "hash 0 is ignored";
    EXPECT_EQ(framesToRun({EvCMD(EventCommand::AMB_OFF)}), 0);
    EXPECT_EQ(ambience->getTable(), nullptr);
}

TEST_F(EventTextCommands, AmbienceVolumeChangeTakesItsTimeAndClampsItsVolume) {
    const struct {
        float frames, volume;
        float target, current, step;
    } cases[] = {
        {0.0f, 0.4f, 0.4f, 1.0f, -0.6f / 30.0f},
        {10.0f, 1.5f, 1.0f, 1.0f, 0.0f},
        {5.0f, -1.0f, 0.0f, 1.0f, -0.2f},
        {-1.0f, 0.25f, 0.25f, 0.25f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames << " " << c.volume);
        ambience->setVolume(1.0f, 0.0f);
        ambience->setVolume(1.0f, 1.0f);
        ASSERT_EQ(framesToRun({soundCommand(EventCommand::AMB_VOLUME_CHANGE, 0, c.frames, c.volume)}), 0);
        EXPECT_EQ(ambience->getVolumeTarget(), c.target);
        EXPECT_EQ(ambience->getVolume(), c.current);
        if (c.frames >= 0.0f) {
            EXPECT_FLOAT_EQ(ambience->getVolumeStep(), c.step);
        }
    }
}

// The window of the talk on layer 19, if one is there and not ended.
cHudWorkTalk* talkWindow(cScene& scene) {
    for (const auto& child : scene.mContext.getTaskRoot(19)->getChildList())
        if (auto* found = dynamic_cast<cHudWorkTalk*>(child.get()); found && !found->mEnd) return found;
    return nullptr;
}

TEST_F(EventTextCommands, TalkDemoRunsTheTalkOfTheParametersInAWindowThatEndsWithTheCommand) {
    cOZR2Suffix::SPtr suffix(new cOZR2Suffix);
    setCurrentSuffix(suffix.get());
    suffix->setLanguage(1);
    writeJson("EvTalk_en", tools::writeTalkTableJson({{"talk02_00", "Hello", ""}, {"talk02_01", "Bye", ""}}));
    EXPECT_EQ(framesToRun({textCommand(EventCommand::SET_TALK_DEMO_PARAM_FILENAME, "EvTalk"),
                           textCommand(EventCommand::SET_TALK_DEMO_PARAM_LABEL, "talk"),
                           EvCMD(EventCommand::SET_TALK_DEMO_PARAM_NO, 2)}),
              0);
    EXPECT_STREQ(system->talkFileName.getText(), "EvTalk");
    EXPECT_EQ(system->talkFileName.getHash(), calcNameHash("EvTalk"));
    EXPECT_STREQ(system->talkLabel.getText(), "talk");
    EXPECT_EQ(system->talkNumber, 2);

    // Each page waits for Decide; the command ends in the frame after the last.
    submit({EvCMD(EventCommand::TALK_DEMO)});
    frame(5);
    QorTWeakPointer<cHudWorkTalk> window(talkWindow(*scene));
    ASSERT_FALSE(window.isNull());
    EXPECT_EQ(window.get()->mRootIndex, 19);
    EXPECT_EQ(window.get()->mActionHash, calcNameHash("coActionDemo"));
    int frames = 0;
    for (; frames < 10 && isEventRunning(); ++frames) {
        application->triggered = {Decide};
        frame();
    }
    application->triggered.clear();
    EXPECT_EQ(frames, 3) << "two pages, then the command sees the talk's end";
    EXPECT_TRUE(window.isNull() || window.get()->mEnd) << "the window ended with the command";
    frame();

    // A skip cuts the talk short, and the window goes with it.
    submit({EvCMD(EventCommand::TALK_DEMO)});
    frame(5);
    window = talkWindow(*scene);
    ASSERT_FALSE(window.isNull());
    system->startSkipEvent();
    frame(2);
    EXPECT_FALSE(isEventRunning());
    EXPECT_TRUE(window.isNull() || window.get()->mEnd);
    frame(20); // the skip's own end
    EXPECT_STREQ(system->talkLabel.getText(), "talk") << "the parameters stay";

    submit({waitFrame(3)});
    frame();
    runNested({EvCMD(EventCommand::TALK_DEMO)});
    EXPECT_EQ(talkWindow(*scene), nullptr) << "a skip opens no window";
    setCurrentSuffix(nullptr);
}

} // namespace
