#include "game/text/cTaskTextSprite.h"

#include "game/frame/cRenderingInfo.h"
#include "game/data/cOZR2Suffix.h"
#include "game/text/TextStylePresets.h"
#include "tests/engine/font/TextFixture.h"
#include "tests/game/data/GameDataFixture.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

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
        // "chinese" has the faces of "main".
        for (const char* path : {kDejaVu, kDroid}) {
            std::string bytes;
            ASSERT_TRUE(platform::readFile(path, bytes));
            QorResSCLFont::SPtr font(new QorResSCLFont(calcNameHash(path)));
            font->setData(
                QorSharedBuffer::SPtr(QorSharedBuffer::createCopy(bytes.data(), uint32_t(bytes.size())))
                    .get());
            mFonts->addFont("chinese", font.get());
        }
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

// Traditional Chinese: full-width punctuation drawn apart over full-width spaces.
class Punctuation : public TaskTextSprite {
protected:
    void SetUp() override {
        TaskTextSprite::SetUp();
        suffix->setLanguage(cTaskTextSprite::kTraditionalChinese);
        task = new cTaskTextSprite(0, 3, nullptr);
        W = measure("　").width;
        N = measure("　").height;
    }
    void TearDown() override {
        task.reset();
        TaskTextSprite::TearDown();
    }
    // A layout in the task's style, as the placement measures.
    QorSFontEng::QorTextSprite::Bounds measure(const char* text) {
        TextSprite::SPtr sprite = makeSprite(33.6f);
        sprite->mStyle.fontName = "chinese";
        lay(*sprite, text);
        return sprite->mBounds;
    }
    std::vector<int32_t> indexes() const {
        std::vector<int32_t> out;
        for (const auto& entry : task->mPunctuation) out.push_back(entry.charIndex);
        return out;
    }

    cTaskTextSprite::SPtr task;
    float W = 0.0f, N = 0.0f;
};

TEST_F(Punctuation, OnlyTraditionalChinesePlacesIt) {
    suffix->setLanguage(9);
    task->setText("AB，", 0, 0);
    EXPECT_STREQ(task->mShownText.getText(), "AB，");
    EXPECT_TRUE(task->mPunctuation.empty());

    suffix->setLanguage(10);
    task->setText("你好。", 0, 0);
    EXPECT_STREQ(task->mShownText.getText(), "你好。");
    EXPECT_TRUE(task->mPunctuation.empty());
}

TEST_F(Punctuation, AnEntryStandsOverItsSpace) {
    ASSERT_GT(W, 0.0f);
    task->setText("AB，", 0, 0);
    EXPECT_STREQ(task->mShownText.getText(), "AB　");
    ASSERT_EQ(task->mPunctuation.size(), 1u);
    const cTaskTextSprite::Punctuation& entry = task->mPunctuation[0];
    EXPECT_EQ(entry.charIndex, 3);
    EXPECT_FLOAT_EQ(entry.x, 0.4f * W + measure("AB").width);
    EXPECT_FLOAT_EQ(entry.y, 0.1f * N);

    const QorSFontEng::QorTextSprite& sprite = *entry.sprite;
    EXPECT_STREQ(sprite.mStyle.fontName.getText(), "main");
    EXPECT_EQ(sprite.mStyle.color.x + sprite.mStyle.color.y + sprite.mStyle.color.z + sprite.mStyle.color.w,
              4.0f);
    EXPECT_EQ(sprite.mStyle.size, task->mTextSprite->mStyle.size);
    EXPECT_EQ(sprite.mStyle.lineSpacing, task->mTextSprite->mStyle.lineSpacing);
    EXPECT_EQ(sprite.mCharCount, 1u);
    EXPECT_EQ(sprite.mSprite->mParentParams, static_cast<QorObjParams*>(task->mTextSprite->mSprite.get()));
    QorMatrix expected;
    expected.setTranslation(entry.x, entry.y, 0.0f);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(sprite.mSprite->mLocalMatrix.get(i / 4, i % 4), expected.get(i / 4, i % 4)) << i;

    task->update();
    const auto& lists = info->getInterfaceGraph()->getDrawLists();
    ASSERT_TRUE(lists.count(3));
    bool drawn = false;
    for (const QorSceneGraph::QorSO* o = lists.at(3)->getNext(); o != lists.at(3).get(); o = o->getNext())
        drawn = drawn || o == sprite.mSprite.get();
    EXPECT_TRUE(drawn);
}

TEST_F(Punctuation, LinesAndTagsPlaceAndCountEntries) {
    task->setText("A\nB！", 0, 0);
    ASSERT_EQ(task->mPunctuation.size(), 1u);
    EXPECT_EQ(task->mPunctuation[0].charIndex, 3) << "the line break is not counted";
    EXPECT_FLOAT_EQ(task->mPunctuation[0].x, measure("B").width);
    EXPECT_FLOAT_EQ(task->mPunctuation[0].y, -0.125f * N - (measure("　\n　").height - N));

    task->setText("<size/32>A<size>（", 0, 0);
    ASSERT_EQ(task->mPunctuation.size(), 1u);
    EXPECT_EQ(task->mPunctuation[0].charIndex, 2) << "tag characters are not counted";
    EXPECT_FLOAT_EQ(task->mPunctuation[0].x, measure("<size/32>A<size>").width);

    task->setText("！？～＜＞（），", 0, 0);
    EXPECT_STREQ(task->mShownText.getText(), "　　　　　　　　");
    EXPECT_EQ(indexes(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    const float dy[] = {-0.125f, -0.125f, -0.11f, -0.125f, -0.125f, -0.125f, -0.125f, 0.1f};
    const char* before[] = {"",         "　",         "　　",         "　　　",
                            "　　　　", "　　　　　", "　　　　　　", "　　　　　　　"};
    for (size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(task->mPunctuation[i].x, (i == 7 ? 0.4f * W : 0.0f) + measure(before[i]).width);
        EXPECT_FLOAT_EQ(task->mPunctuation[i].y, dy[i] * N);
    }
}

TEST_F(Punctuation, EntriesFollowTheAlignment) {
    task->setText("AB，\nC！", 1, 0);
    ASSERT_EQ(task->mPunctuation.size(), 2u);
    EXPECT_FLOAT_EQ(task->mPunctuation[0].x, 0.4f * W + measure("AB").width - 0.5f * measure("AB　").width);
    EXPECT_FLOAT_EQ(task->mPunctuation[1].x, measure("C").width - 0.5f * measure("C　").width);
    const float top[] = {task->mPunctuation[0].y, task->mPunctuation[1].y};

    task->setText("AB，\nC！", 1, 2);
    ASSERT_EQ(task->mPunctuation.size(), 2u);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_FLOAT_EQ(task->mPunctuation[i].y, top[i] + measure("　\n　").height);
}

TEST_F(Punctuation, BrokenCharactersAreSkippedOrDropped) {
    task->setText("A\xFF，", 0, 0);
    EXPECT_STREQ(task->mShownText.getText(), "A　");
    EXPECT_EQ(indexes(), std::vector<int32_t>{2});

    task->setText("A\xEF\xBC", 0, 0);
    EXPECT_STREQ(task->mShownText.getText(), "A");
    EXPECT_TRUE(task->mPunctuation.empty());
}

TEST_F(Punctuation, EntriesAreRevealedWithTheirSpace) {
    task->setText("AB，", 0, 0);
    EXPECT_EQ(task->mTotalChars, 3);
    cTaskTextSprite::QorPlayer::SPtr player = task->startCharCtrl(1.0f);
    const QorSOSprite* sprite = task->mPunctuation[0].sprite->mSprite.get();
    for (int step = 1; step <= 3; ++step) {
        task->update();
        EXPECT_EQ(sprite->mVisible, step >= 3 ? 1 : 0) << "step " << step;
    }

    task->startCharCtrl(1.0f)->mSkip = 1;
    task->update();
    EXPECT_EQ(task->mPunctuation[0].sprite->mSprite->mVisible, 1);

    // A new text drops the old sprites: nothing holds them to draw.
    QorTWeakPointer<QorSFontEng::QorTextSprite> old(task->mPunctuation[0].sprite.get());
    task->setText("CD", 0, 0);
    EXPECT_TRUE(task->mPunctuation.empty());
    EXPECT_EQ(old.get(), nullptr);
}

} // namespace
