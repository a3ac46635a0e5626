#include "game/hud/cHudWorkSongTitle.h"

#include "game/text/TextStylePresets.h"
#include "game/text/cTaskTextSprite.h"
#include "tests/game/hud/HudFixture.h"

#include <string>
#include <vector>

namespace {

using SongTitlePtr = QorTSharedPointer<cHudWorkSongTitle>;

constexpr uint64_t kSong15 = 0x80007EB4967Aull;
constexpr uint64_t kSong03 = 0x800082FC2A93ull;

class SongTitle : public HudFixture {
public:
    void SetUp() override {
        HudFixture::SetUp();
        static const std::string layout = tools::makeSampleSongTitleLayout();
        addSequenceResource(tools::kSampleSongTitleKey, layout);
        useText();
    }
    void TearDown() override {
        if (title) title->detach(false);
        title.reset();
        HudFixture::TearDown();
    }
    cHudWorkSongTitle& make() {
        title = addTopLevel(new cHudWorkSongTitle);
        return *title;
    }
    uint32_t animation() const { return title->mTitle->getSequenceId(); }
    float textAlpha() const { return title->mText->mModColor.a; }
    std::string shownText() const { return title->mText->mShownText.getText(); }

    SongTitlePtr title;
};

TEST_F(SongTitle, TheTableMatchesSixteenIdsExactly) {
    const auto& labels = songTitleLabels();
    EXPECT_EQ(labels.size(), 16u);
    EXPECT_EQ(labels.at(0x80008D545638ull), QorString("Song00"));
    EXPECT_EQ(labels.at(0x800032894D69ull), QorString("Song14"));
    EXPECT_EQ(labels.at(kSong15), QorString("Song15"));
    // The upper 32 bits count.
    EXPECT_EQ(labels.count(0x00007EB4967Aull), 0u);
    EXPECT_EQ(labels.count(0x80017EB4967Aull), 0u);
}

TEST_F(SongTitle, BuildsHiddenWithItsTextAboveThePlateInTraditionalChinese) {
    EXPECT_EQ(cHudWorkSongTitle::sMyDTI.getParent(), &cHudWork::sMyDTI);
    for (const uint8_t language : {1, 10}) {
        SCOPED_TRACE(int(language));
        suffix->setLanguage(language);
        make();
        EXPECT_EQ(title->mVisible, 0);
        EXPECT_EQ(title->mInheritFlags & 0x58, 0);
        EXPECT_EQ(title->mTitle->getDrawPriority(), 224);
        EXPECT_EQ(title->mText->mDrawPriority, 224);
        EXPECT_EQ(title->mText->mFileName, QorString("SongName"));
        EXPECT_EQ(title->mText->mLocalised, 1);
        EXPECT_EQ(title->mText->mTextSprite->mStyle.size, getTextStylePreset(28).size);
        title->show(kSong15);
        step();
        EXPECT_EQ(title->mText->mParentParams, title->mTitle->findNode(calcNameHash("テキスト")));
        const math::Vector3 at = title->mText->mLocalMatrix.getPosition();
        EXPECT_EQ((std::vector<float>{at.x, at.y, at.z}),
                  (std::vector<float>{0, language == 10 ? 4.0f : 0, 0}));
        title->detach(false);
    }
}

TEST_F(SongTitle, ADisplayRunsInRestsAndGoesOutWithItsText) {
    make();
    title->show(kSong15);
    EXPECT_EQ(title->mText->mShownLabel, QorString("Song15"));
    EXPECT_EQ(shownText(), "Song 15");
    EXPECT_EQ(textAlpha(), 0.0f);
    struct Frame {
        int frame;
        const char* animation;
        float alpha;
    };
    // Frames counted from the display's first step.
    const Frame frames[] = {{0, "曲名表示_イン", 0.0f},          {23, "曲名表示_イン", 0.0f},
                            {24, "曲名表示_レイアウト", 0.125f}, {32, "曲名表示_レイアウト", 1.0f},
                            {323, "曲名表示_レイアウト", 1.0f},  {324, "曲名表示_アウト", 1.0f},
                            {326, "曲名表示_アウト", 1.0f},      {330, "曲名表示_アウト", 0.0f}};
    int frame = -1;
    for (const Frame& f : frames) {
        while (frame < f.frame) {
            step();
            ++frame;
        }
        SCOPED_TRACE(f.frame);
        EXPECT_EQ(title->mVisible, 1);
        EXPECT_EQ(animation(), calcNameHash(f.animation));
        EXPECT_EQ(textAlpha(), f.alpha);
    }
    step(3);
    EXPECT_FALSE(title->mActionArgs->isEnd());
    step();
    // Frame 334: over, the plate still shown at the end of its out-animation.
    EXPECT_TRUE(title->mActionArgs->isEnd());
    EXPECT_EQ(title->mVisible, 1);
    EXPECT_EQ(textAlpha(), 0.0f);
}

TEST_F(SongTitle, UnknownIdsLeaveADisplayAloneAndKnownOnesRestartIt) {
    make();
    title->show(kSong15);
    step(32);
    const auto running = title->mActionArgs;
    title->show(0x00007EB4967Aull);
    step();
    EXPECT_EQ(title->mActionArgs, running);
    EXPECT_EQ(animation(), calcNameHash("曲名表示_レイアウト"));
    EXPECT_EQ(textAlpha(), 1.0f);
    EXPECT_EQ(shownText(), "Song 15");

    title->show(kSong03);
    // Cut short: hidden until the new display's first step.
    EXPECT_EQ(title->mVisible, 0);
    EXPECT_TRUE(running->isEnd());
    EXPECT_EQ(textAlpha(), 0.0f);
    EXPECT_EQ(shownText(), "Song 03");
    step();
    EXPECT_EQ(title->mVisible, 1);
    EXPECT_EQ(animation(), calcNameHash("曲名表示_イン"));
    // The old display's fades were ended with it.
    step(23);
    EXPECT_EQ(textAlpha(), 0.0f);
}

} // namespace
