#include "game/hud/cHudWorkCredit.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/objseq/QorObjSeq.h"
#include "engine/platform/Steam.h"
#include "engine/runtime/QorSAchievement.h"
#include "game/frame/cSceneManager.h"
#include "game/sound/cOZR2SoundBGMController.h"
#include "game/text/TextStylePresets.h"
#include "game/text/cTaskTextSprite.h"
#include "tests/game/hud/HudFixture.h"
#include "tools/JsonResourceWriter.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr uint8_t kCreditSkipKey = 30;

// A credit entry: label, text and, when given, its tag.
struct CreditEntry {
    CreditEntry(std::string l, std::string t, std::string g = "")
        : label(std::move(l)), text(std::move(t)), tag(std::move(g)) {}
    std::string label, text, tag;
};

struct Credit : HudFixture {
    void SetUp() override {
        HudFixture::SetUp();
        useText();
        for (const uint32_t key : tools::kSampleCreditLayouts)
            addSequenceResource(key, tools::makeSampleCreditLayout(key));
        addSequenceResource(cHudWorkCredit::kBackResource, tools::makeSampleBlackPictureWriter().file());
        manager = new cSceneManager(application.get(), nullptr, nullptr);
        manager->createMask();
        app->addTask(manager.get());
        scene->mSceneManager = manager.get();
        KeyboardMap& keys = application->getKeyboardMap();
        clearButtonMap(keys.mButtons);
        addButtonCode(keys.mButtons, cHudWorkCredit::kSkipButton, kCreditSkipKey);
    }
    void TearDown() override {
        if (credit) credit->detach(false);
        credit.reset();
        scene->mSceneManager = nullptr;
        manager->detach(false);
        manager.reset();
        HudFixture::TearDown();
    }

    // A credit file of our own in place of the sample's, in English.
    void useCreditFile(const std::vector<CreditEntry>& entries) {
        std::vector<tools::TalkPage> pages;
        for (const CreditEntry& e : entries) pages.push_back({e.label, e.text, e.tag});
        const std::string folder = std::string(OZ_BINARY_DIR) + "/scratch/CreditTest/" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
        const std::string path = folder + "/" + getStoragePath("Credit_en.bin");
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(
            platform::writeFileAtomic(path, tools::encipherGameResource(tools::writeTalkTableJson(pages))));
        getCommandLine().dataFolder = folder;
        setupFolders();
    }
    // `sections` sections of one header each.
    void useSections(int sections) {
        std::vector<CreditEntry> entries = {{"TITLE", "T"}};
        for (int s = 0; s < sections; ++s) {
            char label[32];
            std::snprintf(label, sizeof label, "LABEL_%02d_00", s);
            entries.push_back({label, "Header"});
        }
        useCreditFile(entries);
    }
    // The work before goes first: its file would stay in the file cache.
    void start(int32_t mode) {
        if (credit) credit->detach(false);
        credit.reset();
        credit = addTopLevel(new cHudWorkCredit(mode, 0, 0, 0));
    }
    // Steps until the test holds; the steps run, or -1 past the limit.
    int runUntil(const std::function<bool()>& done, int limit = 3000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return i;
            step();
        }
        return -1;
    }
    void tapSkip() {
        keyboard().mCurrent[kCreditSkipKey] = 1;
        step();
        keyboard().mCurrent[kCreditSkipKey] = 0;
    }
    cTaskTextSprite* slot(size_t i) const { return credit->mTextSprites[i].get(); }
    // What the first slot shows: its label, else its text.
    std::string firstShown() const {
        const cTaskTextSprite* text = slot(0);
        if (!text) return "";
        return *text->mShownLabel.getText() ? text->mShownLabel.getText() : text->mShownText.getText();
    }
    uint64_t song() const {
        const auto* container = application->getBGMController()->getContainer(0);
        return container ? container->getCurrentCode() : 0;
    }
    QorObjSeq* pictures() const {
        QorObjSeq::QorNode* anchor = credit->mLayoutSeq->findNode(calcNameHash("一枚絵"));
        for (const auto& child : credit->getChildList())
            if (auto* seq = dynamic_cast<QorObjSeq*>(child.get()); seq && seq->mParentParams == anchor)
                return seq;
        return nullptr;
    }

    QorTSharedPointer<cSceneManager> manager;
    cHudWorkCredit::SPtr credit;
};

TEST_F(Credit, TheFileFollowsTheLanguageAndTheSectionsAreCountedUpToTheFirstGap) {
    struct Case {
        int8_t language;
        const char* file;
    };
    for (const Case c : {Case{1, "Credit_en.bin"}, Case{0, "Credit_jp.bin"}, Case{10, "Credit_tc.bin"},
                         Case{9, "Credit_sc.bin"}, Case{4, "Credit_ge.bin"}, Case{12, "Credit_po.bin"}}) {
        suffix->setLanguage(c.language);
        EXPECT_EQ(cHudWorkCredit::getCreditFileName(), c.file) << int(c.language);
    }
    suffix->setLanguage(1);
    EXPECT_EQ(cHudWorkCredit().countSections(), 2) << "the sample's";
    useCreditFile({{"TITLE", "T"}, {"LABEL_00_00", "A"}, {"LABEL_01_00", "B"}, {"LABEL_03_00", "D"}});
    EXPECT_EQ(cHudWorkCredit().countSections(), 2) << "section 2 is missing";
    useCreditFile({{"TITLE", "T"}, {"LABEL_01_00", "B"}});
    EXPECT_EQ(cHudWorkCredit().countSections(), 0);

    EXPECT_STREQ(cHudWorkCredit::sMyDTI.getName(), "cHudWorkCredit");
    EXPECT_EQ(cHudWorkCredit::sMyDTI.getParent(), &cHudWork::sMyDTI);
    EXPECT_EQ(cTrueCreditWork_Simple::sMyDTI.getParent(), &cHudWork::sMyDTI);
    QorTSharedPointer<cTrueCreditWork_Simple> simple(
        static_cast<cTrueCreditWork_Simple*>(cTrueCreditWork_Simple::sMyDTI.createWithArgs(5, 6, 7, 8)));
    EXPECT_STREQ(simple->getDTI()->getName(), "cTrueCreditWork_Simple");
    EXPECT_EQ(simple->mCreateArg0, 0) << "the creation values are ignored";
    EXPECT_EQ(simple->mObjSeq.mSeq, nullptr);
    EXPECT_EQ(simple->mObjSeq.mName, QorString("main"));
}

TEST_F(Credit, ASectionPageStacksHeadersLinesAboveAndNamesWithTheirNotes) {
    struct Placed {
        std::string text;
        uint8_t style;
        float x, y;
    };
    const auto page = [&] {
        std::vector<Placed> placed;
        for (size_t i = 0; i < cHudWorkCredit::kPageSlots; ++i)
            if (const cTaskTextSprite* t = slot(i)) {
                const math::Vector3 p = t->mLocalMatrix.getPosition();
                const float size = t->mTextSprite->mStyle.size;
                placed.push_back(
                    {*t->mShownLabel.getText() ? t->mShownLabel.getText() : t->mShownText.getText(),
                     uint8_t(size == getTextStylePreset(30).size ? 30 : 31), p.x, p.y});
            }
        return placed;
    };
    useCreditFile({{"TITLE", "T"},
                   {"LABEL_00_00", "Header"},
                   {"LABEL_00_00_00", "Solo"},
                   {"LABEL_01_00", "Direction"},
                   {"LABEL_01_00_00", "Ada Example (lead)"},
                   {"LABEL_01_00_01_PRE", "with"},
                   {"LABEL_01_00_01", "Ben Sample", "<return>"},
                   {"LABEL_01_01", "Music"},
                   {"LABEL_01_01_00", "Cleo"}});
    start(0);
    ASSERT_GE(runUntil([&] { return firstShown() == "LABEL_00_00"; }), 0);
    {
        const std::vector<Placed> p = page();
        ASSERT_EQ(p.size(), 2u);
        EXPECT_EQ(p[0].text, "LABEL_00_00");
        EXPECT_EQ(p[0].style, 31);
        EXPECT_EQ((std::vector<float>{p[0].x, p[0].y, p[1].x, p[1].y}),
                  (std::vector<float>{-320.0f, 42.0f, -256.0f, -10.0f}));
        EXPECT_EQ(p[1].text, "Solo");
        EXPECT_EQ(p[1].style, 30);
        EXPECT_EQ(slot(0)->mHorizontalAlign, 0);
        EXPECT_EQ(slot(0)->mVerticalAlign, 1);
        EXPECT_EQ(slot(0)->mDrawPriority, 240);
        EXPECT_EQ(slot(0)->mTextSprite->mStyle.fontName, QorString("main"));
        EXPECT_EQ(slot(0)->mParentParams, credit->mLayoutSeq->findNode(calcNameHash("テキスト中心")));
    }
    ASSERT_GE(runUntil([&] { return firstShown() == "LABEL_01_00"; }), 0);
    const std::vector<Placed> p = page();
    ASSERT_EQ(p.size(), 7u);
    // Cursor: header 0, name -52 with its note beside it, the line above
    // -92, the tagged name 40 further down at -164, the next header -204
    // and its line -256; it ends at -296, so all move by (-128, 144).
    const cTaskTextSprite* name = slot(1);
    const cTaskTextSprite* note = slot(2);
    const float w = name->mTextSprite->mBounds.width, h = name->mTextSprite->mBounds.height;
    const float h2 = note->mTextSprite->mBounds.height;
    EXPECT_GT(w, 0.0f);
    const std::vector<std::string> texts = {"LABEL_01_00", "Ada Example ", "(lead)", "LABEL_01_00_01_PRE",
                                            "Ben Sample",  "LABEL_01_01",  "Cleo"};
    const std::vector<uint8_t> styles = {31, 30, 31, 31, 30, 31, 30};
    const std::vector<std::pair<float, float>> at = {
        {-320, 144}, {-256, 92},  {-256 + w, 92 + h2 / 2 - h / 2}, {-320, 52}, {-256, -20},
        {-320, -60}, {-256, -112}};
    for (size_t i = 0; i < p.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(p[i].text, texts[i]);
        EXPECT_EQ(p[i].style, styles[i]);
        EXPECT_FLOAT_EQ(p[i].x, at[i].first);
        EXPECT_FLOAT_EQ(p[i].y, at[i].second);
    }
}

TEST_F(Credit, APageHoldsAtMostThirtyTwoTexts) {
    std::vector<CreditEntry> entries = {{"TITLE", "T"}};
    for (int g = 0; g < 33; ++g) {
        char label[32];
        std::snprintf(label, sizeof label, "LABEL_00_%02d", g);
        entries.push_back({label, "H"});
    }
    useCreditFile(entries);
    start(0);
    ASSERT_GE(runUntil([&] { return firstShown() == "LABEL_00_00"; }), 0);
    for (size_t i = 0; i < cHudWorkCredit::kPageSlots; ++i) ASSERT_NE(slot(i), nullptr) << i;
    EXPECT_STREQ(slot(31)->mShownLabel.getText(), "LABEL_00_31") << "the 33rd header is not made";
    size_t tasks = 0;
    for (const auto& child : credit->getChildList())
        tasks += dynamic_cast<cTaskTextSprite*>(child.get()) ? 1 : 0;
    EXPECT_EQ(tasks, cHudWorkCredit::kPageSlots);
}

TEST_F(Credit, PagesFadeAndFollowEachOtherOnTheirTimes) {
    struct Case {
        int sections;
        std::vector<int> pages; // steps from each page to the next: title, sections, rights, thanks
    };
    // The rights page is followed by 180 frames and the 40 of the achievement check.
    for (const Case& c : {Case{2, {266, 300, 300, 520}}, Case{0, {266, 520}}}) {
        SCOPED_TRACE(c.sections);
        useSections(c.sections);
        start(0);
        std::vector<int> pages;
        int last = -1;
        const cTaskTextSprite* shown = nullptr;
        float midFadeIn = -1.0f;
        for (int frame = 0; frame < 2500 && pages.size() < c.pages.size(); ++frame) {
            step();
            if (slot(0) && slot(0) != shown) {
                shown = slot(0);
                if (last >= 0) pages.push_back(frame - last);
                last = frame;
            }
            if (last >= 0 && frame - last == 29 && midFadeIn < 0.0f) midFadeIn = slot(0)->mModColor.a;
        }
        EXPECT_EQ(pages, c.pages);
        EXPECT_FLOAT_EQ(midFadeIn, 0.5f) << "30 of 60 fade-in frames";
        EXPECT_EQ(firstShown(), "THANKS");
        EXPECT_EQ(slot(0)->mTextSprite->mStyle.size, getTextStylePreset(32).size);
        EXPECT_EQ(slot(0)->mDrawPriority, 242);
        EXPECT_EQ(slot(0)->mParentParams, credit->mLayoutSeq);
        EXPECT_EQ(slot(0)->mLocalMatrix.getPosition().y, 3.0f);
        EXPECT_EQ(slot(0)->mModColor.r, 1.0f) << "white over the layout";
        credit->detach(false);
    }
}

TEST_F(Credit, PicturesCycleOnTheLayoutWhileTheRollRuns) {
    struct Case {
        int sections;
        int cycle;
    };
    for (const Case c : {Case{18, 300}, Case{0, 126}}) {
        SCOPED_TRACE(c.sections);
        useSections(c.sections);
        start(0);
        step();
        EXPECT_EQ(credit->mLayoutSeq->getSequenceId(), calcNameHash("エンドロールNB_レイアウト"));
        EXPECT_EQ(credit->mLayoutSeq->getDrawPriority(), 224);
        EXPECT_EQ(credit->mLayoutSeq->findNode(calcNameHash("一枚絵"))->mSprite->mVisible, 0);
        QorObjSeq* seq = pictures();
        ASSERT_NE(seq, nullptr);
        EXPECT_EQ(seq->getDrawPriority(), 224);
        const auto showing = [&](const char* name) { return seq->getSequenceId() == calcNameHash(name); };
        const int first = runUntil([&] { return showing("一枚絵01"); });
        EXPECT_GE(first, 270);
        step(17);
        EXPECT_FLOAT_EQ(seq->mModColor.a, 0.5f) << "18 of 36 fade-in frames";
        EXPECT_EQ(runUntil([&] { return showing("一枚絵02"); }) + 17, c.cycle);
        credit->detach(false);
    }
}

TEST_F(Credit, TheSongFollowsTheModeAndTheSlotsSeventhSong) {
    struct Case {
        int32_t mode;
        bool seventh;
    };
    for (const Case c : {Case{0, false}, Case{1, true}, Case{2, true}}) {
        SCOPED_TRACE(c.mode);
        uint8_t* slotData = getCurrentSlotData();
        storeUnaligned<uint32_t>(slotData + Save::kGameFlagsOffset, c.seventh ? 2u : 0u);
        application->reseed(77);
        const uint32_t pick = application->randInt(c.seventh ? 7 : 6);
        application->reseed(77);
        const uint64_t expected =
            c.mode == 2 ? cHudWorkCredit::kSongMode2 : cHudWorkCredit::kSongs[c.seventh ? pick : pick + 1];
        ASSERT_NE(song(), expected) << "the case before played another song";
        start(c.mode);
        // The 60-frame fade-in, then 200 frames.
        EXPECT_EQ(runUntil([&] { return song() == expected; }, 400), 262);
    }
    EXPECT_EQ(cHudWorkCredit::kSongs[0], 0x80008D545638ull);
}

TEST_F(Credit, ModesOtherThanTheThreeEndAtOnce) {
    start(3);
    step();
    EXPECT_EQ(credit->mEnd, 1);
    EXPECT_EQ(credit->mLayoutSeq, nullptr);
}

TEST_F(Credit, ModeTwoTurnsTheScreenWhiteBehindBlackThanks) {
    useSections(0);
    start(2);
    step();
    EXPECT_EQ(credit->mLayoutSeq->getResourceKey(), cHudWorkCredit::kLayoutMode2);
    QorObjSeq* back = credit->mBackSeq;
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getDrawPriority(), 241);
    EXPECT_EQ(back->getSequenceId(), calcNameHash("BlackBg"));
    const QorMatrix& m = back->mLocalMatrix;
    EXPECT_EQ((std::vector<float>{m.getRow(0).x, m.getRow(1).y, m.getRow(2).z}),
              (std::vector<float>{240.0f, 135.0f, 1.0f}));
    EXPECT_EQ(back->mAddColor, (QorColor{1, 1, 1, 0}));
    EXPECT_EQ(back->mModColor.a, 0.0f);
    ASSERT_GE(runUntil([&] { return firstShown() == "COPY_RIGHT"; }), 0);
    // The rights page's 300 frames and 120 more, then the 60-frame fade to white.
    step(300 + 120 + 30);
    EXPECT_NEAR(back->mModColor.a, 0.5f, 1.0f / 60.0f);
    ASSERT_GE(runUntil([&] { return firstShown() == "THANKS"; }), 0);
    EXPECT_EQ(back->mModColor, (QorColor{1, 1, 1, 1}));
    EXPECT_EQ((std::vector<float>{slot(0)->mModColor.r, slot(0)->mModColor.g, slot(0)->mModColor.b}),
              (std::vector<float>{0, 0, 0}));
    EXPECT_NEAR(slot(0)->mModColor.a, 1.0f / 36.0f, 1e-6f) << "one fade-in step";
    step(40);
    EXPECT_EQ(slot(0)->mModColor, (QorColor{0, 0, 0, 1})) << "black";
}

struct CreditAchievements : Credit {
    void SetUp() override {
        Credit::SetUp();
        const std::string dir = std::string(OZ_BINARY_DIR) + "/scratch/CreditTest/achievements";
        ASSERT_TRUE(platform::makeFolders(dir));
        platform::setUserFolderOverride(dir);
        resetAchievements();
    }
    void TearDown() override {
        QorSAchievement::destroy();
        platform::steam::shutdown();
        platform::setUserFolderOverride("");
        Credit::TearDown();
    }
    void resetAchievements() {
        platform::steam::shutdown();
        std::remove(platform::steam::statsFilePath().c_str());
        platform::steam::init();
    }
    std::vector<int> unlocked() const {
        std::vector<int> found;
        for (const int i : {14, 15})
            if (QorSAchievement::getInstance()->isAchieved(i)) found.push_back(i);
        return found;
    }
};

TEST_F(CreditAchievements, ASkipChecksAtOnceAGuestSlotAndAPlayTimeUpToAnHour) {
    struct Case {
        bool saveManager;
        uint32_t slot;
        uint64_t ticks;
        std::vector<int> expected;
    };
    const Case cases[] = {{true, 0, 431999, {15}},  {true, 0, 432000, {15}}, {true, 0, 432120, {}},
                          {true, 12, 432120, {14}}, {true, 9, 0, {15}},      {false, 0, 0, {14}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.saveManager << " " << c.slot << " " << c.ticks);
        resetAchievements();
        save->setCurrentSlot(c.slot);
        save->getPlayTime(c.slot) = c.ticks;
        if (!c.saveManager) Save::cManager::destroy();
        start(0);
        step(100);
        EXPECT_TRUE(unlocked().empty());
        tapSkip();
        EXPECT_EQ(unlocked(), c.expected) << "no 40-frame wait";
        EXPECT_TRUE(credit->mSkipped);
        credit->detach(false);
        if (!c.saveManager) save = Save::cManager::create();
    }
}

TEST_F(CreditAchievements, TheSkipEndsTheCreditsNinetyFramesLaterUntilTheRollHasRunOut) {
    useSections(0);
    // During the title: no song, the scene and the music fade out over 90 frames.
    start(0);
    step(100);
    tapSkip();
    EXPECT_TRUE(manager->isFading());
    EXPECT_EQ(credit->mEnd, 0);
    EXPECT_EQ(runUntil([&] { return credit->mEnd != 0; }), 90);
    EXPECT_EQ(song(), 0u) << "skipped before the song";
    credit->detach(false);

    // During the thanks page it still skips.
    start(0);
    ASSERT_GE(runUntil([&] { return firstShown() == "THANKS"; }), 0);
    step(10);
    tapSkip();
    EXPECT_EQ(runUntil([&] { return credit->mEnd != 0; }), 90);
    credit->detach(false);

    // Once the roll has ended the button does nothing: the credits end
    // after their own 60-frame fade-out.
    start(0);
    ASSERT_GE(runUntil([&] { return credit->mActionArgs && credit->mActionArgs->isEnd(); }), 0);
    ASSERT_GE(runUntil([&] { return manager->isFading(); }), 0);
    step(5);
    tapSkip();
    EXPECT_FALSE(credit->mSkipped);
    EXPECT_EQ(runUntil([&] { return credit->mEnd != 0; }), 55);
    EXPECT_EQ(unlocked(), (std::vector<int>{15})) << "checked by the roll";
}

} // namespace
