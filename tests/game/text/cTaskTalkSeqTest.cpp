#include "game/text/cTaskTalkSeq.h"

#include "engine/core/QorNameHash.h"
#include "engine/runtime/QorSApplication.h"
#include "game/frame/cApplication.h"
#include "game/data/cOZR2Suffix.h"
#include "game/text/cHudWorkTalk.h"
#include "tests/engine/font/TextFixture.h"
#include "tests/game/data/GameDataFixture.h"
#include "tools/JsonResourceWriter.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

class TalkApplication : public cApplication {
public:
    bool isButtonTriggered(int32_t id) override { return triggered.count(id) != 0; }
    std::set<int32_t> triggered;
};

class TaskTalkSeq : public TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        std::string error;
        ASSERT_TRUE(data->start(
            std::string("TalkSeq/") + ::testing::UnitTest::GetInstance()->current_test_info()->name(), error))
            << error;
        suffix = new cOZR2Suffix;
        setCurrentSuffix(suffix.get());
        suffix->setLanguage(1);
        for (const char* name : {"talk_en.bin", "talk_ge.bin", "talk_jp.bin", "talk_po.bin", "talk.bin"})
            data->putFile(name, tools::encipherGameResource(tools::writeTalkTableJson({
                                    {"talk03_00", std::string(name) + " 00", "<chara/1/A><img/P>"},
                                    {"talk03_01", std::string(name) + " 01", "<auto/30>"},
                                    {"talk03_02", std::string(name) + " 02", ""},
                                })));
    }
    void TearDown() override {
        suffix.reset();
        data.reset();
        TextFixture::TearDown();
    }

    static std::string fileOf(const cTaskTalkSeq& seq) {
        return seq.mTextFile ? seq.mTextFile->getName().getText() : "";
    }

    std::unique_ptr<GameDataEngines> data = std::make_unique<GameDataEngines>();
    cOZR2Suffix::SPtr suffix;
};

TEST_F(TaskTalkSeq, ReadsTheFileOfTheLanguage) {
    struct Case {
        int32_t language;
        bool localised;
        const char* file;
    } cases[] = {{1, true, "talk_en.bin"}, {12, true, "talk_po.bin"}, {1, false, "talk.bin"}, {2, true, ""}};
    cTaskTalkSeq::SPtr seq(new cTaskTalkSeq);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        suffix->setLanguage(c.language);
        seq->setTextFile("talk", c.localised);
        EXPECT_EQ(fileOf(*seq), c.file);
    }
}

TEST_F(TaskTalkSeq, LanguageChangeReloadsLocalisedFilesAndKeepsThePage) {
    cTaskTalkSeq::SPtr localised(new cTaskTalkSeq);
    cTaskTalkSeq::SPtr plain(new cTaskTalkSeq);
    localised->setTextFile("talk", true);
    plain->setTextFile("talk", false);
    cTaskTalkSeq::QorPlayer::SPtr player = localised->createPlayer("talk", 3);
    localised->parsePage();
    suffix->setLanguage(4);
    EXPECT_EQ(fileOf(*localised), "talk_ge.bin");
    EXPECT_EQ(localised->mPlayer, player);
    EXPECT_EQ(player->mPage, 1);
    EXPECT_EQ(fileOf(*plain), "talk.bin");

    // A dropped file stays dropped.
    localised->setTextFile(nullptr, true);
    suffix->setLanguage(1);
    EXPECT_EQ(localised->mTextFile, nullptr);
    EXPECT_STREQ(localised->mFileName.getText(), "");
}

TEST_F(TaskTalkSeq, PageLabels) {
    cTaskTalkSeq::SPtr seq(new cTaskTalkSeq);
    EXPECT_STREQ(seq->getPageLabel().getText(), "") << "no player";
    seq->createPlayer("ev", 12)->mPage = 5;
    EXPECT_STREQ(seq->getPageLabel().getText(), "ev12_05");
    seq->createPlayer("ev", 123);
    EXPECT_STREQ(seq->getPageLabel().getText(), "ev123_00");
}

TEST_F(TaskTalkSeq, StepsThePagesOfASequence) {
    cTaskTalkSeq::SPtr seq(new cTaskTalkSeq);
    seq->setTextFile("talk", true);
    cTaskTalkSeq::QorPlayer::SPtr player = seq->createPlayer("talk", 3);
    EXPECT_EQ(player->mPageCount, 3);
    EXPECT_EQ(player->mCharas, std::vector<uint32_t>{calcNameHash("A")});
    EXPECT_EQ(player->mImages, std::vector<uint32_t>{calcNameHash("P")});
    EXPECT_TRUE(player->mBackgrounds.empty());

    seq->parsePage();
    seq->parsePage();
    EXPECT_EQ(player->mSlots[1].mChara, calcNameHash("A"));
    EXPECT_EQ(player->mImage, calcNameHash("P"));
    EXPECT_EQ(player->mAutoTime, 30.0f);
    seq->parsePage();
    EXPECT_EQ(player->mAutoTime, cTalkPageState::kNoAuto);
    EXPECT_EQ(player->mImage, calcNameHash("P")) << "kept";
    EXPECT_EQ(player->mPage, 3);
    player->mAutoTime = 1.0f;
    seq->parsePage();
    EXPECT_EQ(player->mPage, 3);
    EXPECT_EQ(player->mAutoTime, 1.0f) << "past the last page nothing is scanned";
}

TEST_F(TaskTalkSeq, WithoutAFileThereAreNoPages) {
    suffix->setLanguage(2);
    cTaskTalkSeq::SPtr seq(new cTaskTalkSeq);
    seq->setTextFile("talk", true);
    cTaskTalkSeq::QorPlayer::SPtr player = seq->createPlayer("talk", 3);
    EXPECT_EQ(player->mPageCount, 0);
    seq->parsePage();
    EXPECT_EQ(player->mPage, 0);
    EXPECT_STREQ(seq->getPageLabel().getText(), "talk03_00");
}

TEST_F(TaskTalkSeq, ANewPlayerReplacesTheOld) {
    cTaskTalkSeq::SPtr seq(new cTaskTalkSeq);
    seq->setTextFile("talk", true);
    cTaskTalkSeq::QorPlayer::SPtr first = seq->createPlayer("talk", 3);
    seq->parsePage();
    cTaskTalkSeq::QorPlayer::SPtr second = seq->createPlayer("talk", 3);
    EXPECT_EQ(seq->mPlayer, second);
    EXPECT_EQ(first->mPage, 1);
    EXPECT_EQ(second->mPage, 0);
    first.reset(); // ASan: freed here, once
}

TEST_F(TaskTalkSeq, ADestroyedTaskHearsNothing) {
    cTaskTalkSeq::SPtr seq(new cTaskTalkSeq);
    seq->setTextFile("talk", true);
    seq.reset();
    suffix->setLanguage(4);

    // Destroyed after a restart replaced the resolver: nothing to unregister from.
    cTaskTalkSeq::SPtr other(new cTaskTalkSeq);
    other->setTextFile("talk", true);
    suffix = new cOZR2Suffix;
    setCurrentSuffix(suffix.get());
    other.reset();
    suffix->setLanguage(4);
}

TEST_F(TaskTalkSeq, TalkWindowStepsOnDecideAndAutomaticTime) {
    QorSApplication::create();
    auto application = std::make_shared<TalkApplication>();
    QorGameApplication::setCurrent(application);
    {
        cHudWorkTalk::SPtr window(new cHudWorkTalk(0, 5, 0, 0));
        auto demo = window->startActionDemo("talk", "talk", 3);
        auto shown = [&] {
            return window->mText && window->mText->mTextSprite->mCharCount > 0
                       ? std::string(window->mText->mShownText.getText())
                       : std::string();
        };
        window->update();
        EXPECT_EQ(shown(), "talk_en.bin 00");
        EXPECT_EQ(window->mActionHash, calcNameHash("coActionDemo"));
        window->update();
        EXPECT_EQ(shown(), "talk_en.bin 00") << "waits for Decide";

        application->triggered = {Decide};
        window->update();
        application->triggered.clear();
        EXPECT_EQ(shown(), "talk_en.bin 01");
        for (int frame = 1; frame < 30; ++frame) window->update();
        EXPECT_EQ(shown(), "talk_en.bin 01");
        window->update();
        EXPECT_EQ(shown(), "talk_en.bin 02") << "30 frames later";

        window->update();
        EXPECT_FALSE(demo->isEnd());
        application->triggered = {Decide};
        window->update();
        EXPECT_TRUE(demo->isEnd());
        EXPECT_TRUE(window->mText->mEnd);
    }
    QorGameApplication::setCurrent(nullptr);
    application.reset();
    QorSApplication::destroy();
}

} // namespace
