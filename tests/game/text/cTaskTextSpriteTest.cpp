#include "game/text/cTaskTextSprite.h"

#include "game/app/core/cRenderingInfo.h"
#include "game/data/cOZR2Suffix.h"
#include "game/text/TextStylePresets.h"
#include "tests/engine/font/TextFixture.h"
#include "tests/game/data/GameDataFixture.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace {

class TaskTextSprite : public TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        std::string error;
        ASSERT_TRUE(data->start(std::string("TextSprite/") +
                                    ::testing::UnitTest::GetInstance()->current_test_info()->name(),
                                error))
            << error;
        suffix = new cOZR2Suffix;
        setCurrentSuffix(suffix.get());
        suffix->setLanguage(1);
        data->putTextTable("Test_en.bin", {{"HELLO", "Hello"}, {"BYE", "Goodbye"}});
        data->putTextTable("Test_jp.bin", {{"HELLO", "こんにちは"}});
        info = new cRenderingInfo;
        info->mGraphs[1].mGraph = new QorSceneGraph;
        setCurrentRenderingInfo(info.get());
    }
    void TearDown() override {
        setCurrentRenderingInfo(nullptr);
        info.reset();
        suffix.reset();
        data.reset();
        TextFixture::TearDown();
    }

    // What the sprite's last layout holds: nothing after a clear.
    static std::string shown(const cTaskTextSprite& task) {
        return task.mTextSprite->mCharCount == 0 ? "" : task.mShownText.getText();
    }
    static bool drawnAt(const QorSceneGraph& graph, const QorSceneGraph::QorSO* object, uint32_t priority) {
        const auto list = graph.getDrawLists().find(priority);
        if (list == graph.getDrawLists().end()) return false;
        for (const QorSceneGraph::QorSO* o = list->second->getNext(); o != list->second.get();
             o = o->getNext())
            if (o == object) return true;
        return false;
    }

    std::unique_ptr<GameDataEngines> data = std::make_unique<GameDataEngines>();
    cOZR2Suffix::SPtr suffix;
    cRenderingInfo::SPtr info;
};

TEST_F(TaskTextSprite, LocalisedLabelFollowsTheLanguage) {
    cTaskTextSprite::SPtr task(new cTaskTextSprite(0, 7, "Test"));
    task->setLabel("HELLO", 0, 2);
    EXPECT_EQ(shown(*task), "Hello");
    EXPECT_STREQ(task->mTextFile->getName().getText(), "Test_en.bin");
    EXPECT_EQ(task->mTextSprite->mStyle.size, 33.6f);

    suffix->setLanguage(0);
    EXPECT_STREQ(task->mTextFile->getName().getText(), "Test_jp.bin");
    EXPECT_EQ(shown(*task), "こんにちは");
    EXPECT_STREQ(task->mTextSprite->mStyle.fontName.getText(), "main");
    EXPECT_EQ(task->mHorizontalAlign, 0);
    EXPECT_EQ(task->mVerticalAlign, 2);

    // No Chinese file: the label's text is missing and the Japanese one stays.
    suffix->setLanguage(9);
    EXPECT_STREQ(task->mTextSprite->mStyle.fontName.getText(), "chinese");
    EXPECT_EQ(task->mTextFile, nullptr);
    EXPECT_EQ(shown(*task), "");
}

TEST_F(TaskTextSprite, LanguageCodesOfTextFiles) {
    const char* codes[] = {"jp", "en", "fr", "it", "ge", "sp", "po", "ru", "nl", "sc", "tc", "kr", "po"};
    for (int32_t language = 0; language < 13; ++language) {
        SCOPED_TRACE(language);
        suffix->setLanguage(language);
        EXPECT_EQ(cTaskTextSprite::makeFilePath("Menu", true),
                  std::string("Menu_") + codes[language] + ".bin");
        EXPECT_EQ(cTaskTextSprite::makeFilePath("Menu", false), "Menu.bin");
    }
}

TEST_F(TaskTextSprite, NotLocalisedKeepsItsFileAndLayoutOnALanguageChange) {
    data->putTextTable("Plain.bin", {{"A", "plain"}});
    cTaskTextSprite::SPtr task(new cTaskTextSprite(getTextStylePreset(3), 0, "Plain", false));
    task->setLabel("A", 1, 1);
    suffix->setLanguage(11);
    EXPECT_EQ(shown(*task), "plain");
    EXPECT_STREQ(task->mTextFile->getName().getText(), "Plain.bin");
    EXPECT_STREQ(task->mTextSprite->mStyle.fontName.getText(), "hangul");
}

TEST_F(TaskTextSprite, LabelsAndTextsThatChangeNothing) {
    cTaskTextSprite::SPtr task(new cTaskTextSprite(0, 0, "Test"));
    task->setLabel("HELLO", 2, 0);
    task->setLabel("MISSING", 1, 1);
    EXPECT_EQ(shown(*task), "Hello") << "a missing label keeps the text";
    EXPECT_STREQ(task->mShownLabel.getText(), "MISSING");

    task->setText("", 0, 2);
    task->setText(nullptr, 0, 2);
    EXPECT_EQ(shown(*task), "Hello");
    EXPECT_EQ(task->mHorizontalAlign, 2) << "an empty text keeps the alignment";
    EXPECT_EQ(task->mVerticalAlign, 0);

    task->setLabel("", 0, 0);
    EXPECT_EQ(shown(*task), "");
    EXPECT_STREQ(task->mShownLabel.getText(), "");
    EXPECT_STREQ(task->mShownText.getText(), "Hello") << "clearing keeps the shown text";

    task->setTextFile(nullptr, false);
    EXPECT_EQ(task->mTextFile, nullptr);
    EXPECT_EQ(task->mLocalised, 1) << "dropping the file keeps the flag";
    task->setLabel("HELLO", 0, 0);
    EXPECT_EQ(shown(*task), "");
}

TEST_F(TaskTextSprite, PresetsAreCheckedAtConstruction) {
    EXPECT_EQ(textStylePresets().size(), 33u);
    const QorSFontEng::TextStyle& last = getTextStylePreset(32);
    EXPECT_EQ(last.size, 64.0f);
    EXPECT_STREQ(last.fontName.getText(), "main");
    EXPECT_EQ(last.useTags, 1);
    EXPECT_EQ(last.lineSpacing, 10.0f);
    try {
        cTaskTextSprite::SPtr task(new cTaskTextSprite(33, 0, "Test"));
        FAIL() << "preset 33 accepted";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "invalid vector subscript");
    }
    // Nothing was registered by the failed construction.
    suffix->setLanguage(0);
}

TEST_F(TaskTextSprite, DestroyedTaskHearsNoLanguageChange) {
    cTaskTextSprite::SPtr task(new cTaskTextSprite(0, 0, "Test"));
    task->setLabel("HELLO", 0, 0);
    task.reset();
    suffix->setLanguage(0); // ASan: a callback left behind would touch freed memory

    // A task outliving its resolver unregisters from nothing.
    cTaskTextSprite::SPtr other(new cTaskTextSprite(0, 0, nullptr));
    setCurrentSuffix(nullptr);
    suffix.reset();
    other.reset();
}

TEST_F(TaskTextSprite, DrawsInTheInterfaceListEveryFrame) {
    cTaskTextSprite::SPtr task(new cTaskTextSprite(0, 40, nullptr));
    task->setText("Hi", 1, 1);
    QorSceneGraph& graph = *info->getInterfaceGraph();
    EXPECT_TRUE(drawnAt(graph, task->mTextSprite->mSprite.get(), 0)) << "put in the interface pass when made";
    EXPECT_EQ(task->mTextSprite->mSprite->mParentParams, static_cast<QorObjParams*>(task.get()));
    task->update();
    EXPECT_TRUE(drawnAt(graph, task->mTextSprite->mSprite.get(), 40));
    EXPECT_FALSE(task->update()) << "main never ends";
}

TEST_F(TaskTextSprite, RevealsOneCharacterPerIntervalAndEnds) {
    cTaskTextSprite::SPtr task(new cTaskTextSprite(0, 0, nullptr));
    task->setText("ABCDEFGHIJ", 0, 0);
    ASSERT_EQ(task->mTotalChars, 10);
    cTaskTextSprite::QorPlayer::SPtr player = task->startCharCtrl(3.0f);
    struct Step {
        int frame;
        uint32_t count;
    } steps[] = {{1, 1}, {3, 1}, {4, 2}, {25, 9}, {27, 9}, {28, 10}};
    int frame = 0;
    for (const Step& step : steps) {
        while (frame < step.frame) {
            task->update();
            ++frame;
        }
        SCOPED_TRACE(frame);
        EXPECT_EQ(task->mTextSprite->mStyle.charCount, step.count);
        EXPECT_EQ(player->mArgs->isEnd(), step.count == 10);
    }
}

TEST_F(TaskTextSprite, SkipShowsEverythingAtTheNextStep) {
    cTaskTextSprite::SPtr task(new cTaskTextSprite(0, 0, nullptr));
    task->setText("ABCDEFGHIJ", 0, 0);
    cTaskTextSprite::QorPlayer::SPtr player = task->startCharCtrl(3.0f);
    task->update();
    player->mSkip = 1;
    task->update();
    EXPECT_EQ(task->mTextSprite->mStyle.charCount, cTaskTextSprite::kAllChars);
    EXPECT_TRUE(player->mArgs->isEnd());

    // A new run ends the old one.
    cTaskTextSprite::QorPlayer::SPtr second = task->startCharCtrl(1.0f);
    cTaskTextSprite::QorPlayer::SPtr third = task->startCharCtrl(1.0f);
    EXPECT_TRUE(second->mArgs->isEnd());
    EXPECT_FALSE(third->mArgs->isEnd());
}

TEST_F(TaskTextSprite, NewTextDuringARevealIsRevealedToItsLength) {
    cTaskTextSprite::SPtr task(new cTaskTextSprite(0, 0, nullptr));
    task->setText("ABCDEFGHIJ", 0, 0);
    cTaskTextSprite::QorPlayer::SPtr player = task->startCharCtrl(1.0f);
    task->update();
    task->update();
    task->setText("XYZWV", 0, 0);
    EXPECT_EQ(task->mTextSprite->mStyle.charCount, cTaskTextSprite::kAllChars);
    task->update();
    EXPECT_EQ(task->mTextSprite->mStyle.charCount, 3u) << "the run keeps its count";
    EXPECT_EQ(shown(*task), "XYZWV");
    task->update();
    EXPECT_FALSE(player->mArgs->isEnd());
    task->update();
    EXPECT_EQ(task->mTextSprite->mStyle.charCount, 5u);
    EXPECT_TRUE(player->mArgs->isEnd());
}

} // namespace
