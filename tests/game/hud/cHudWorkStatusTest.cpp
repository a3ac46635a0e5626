#include "game/hud/cHudWorkStatus.h"

#include "engine/core/QorLittleEndian.h"
#include "game/data/LvDB.h"
#include "game/frame/sGameManager.h"
#include "game/hud/cHudText.h"
#include "game/work/cPlStatusVorav.h"
#include "tests/game/hud/PausePageFixture.h"

#include <vector>

namespace {

class StatusPage : public PausePageFixture {
public:
    void TearDown() override {
        if (page) page->detach(false);
        page.reset();
        PausePageFixture::TearDown();
    }
    cHudWorkStatus& make(int32_t language = 1) {
        suffix->setLanguage(language);
        if (page) page->detach(false);
        page = addTopLevel(new cHudWorkStatus);
        page->setOwner(menu.get());
        return *page;
    }
    void setSlot(uint8_t level, uint32_t exp, uint32_t missions = 0) {
        uint8_t* slot = save->getGameData(0);
        slot[Save::kLevelOffset] = level;
        storeUnaligned<uint32_t>(slot + Save::kLevelOffset + 4, exp);
        storeUnaligned<uint32_t>(slot + Save::kClearedMissionsOffset, missions);
    }
    cPlStatusVorav* makeStatus(float vitalMax, float vital, float skill) {
        gameManager->mPlStatusControl.createStatus(0, vitalMax, vital);
        gameManager->mPlStatusControl.setViewDetached(0);
        auto* vorav = static_cast<cPlStatusVorav*>(gameManager->mPlStatusControl.getStatus());
        auto& energy = vorav->getSkillEnergy().mParams;
        energy.set(skill * energy.getMaximum(), energy.getMaximum());
        return vorav;
    }
    static float scaleX(const QorObjSeq* seq) { return seq->mLocalMatrix.get(0, 0); }
    static uint32_t digit(const QorObjSeq* seq) { return seq->getSequenceId(); }

    QorTSharedPointer<cHudWorkStatus> page;
};

TEST_F(StatusPage, BuildsHiddenWithItsTextsAtTheirNodesAndTheLanguagesLabel) {
    EXPECT_STREQ(cHudWorkStatus::sMyDTI.getName(), "cHudWorkStatus");
    EXPECT_EQ(cHudWorkStatus::sMyDTI.getParent(), &cHudWork::sMyDTI);
    make();
    EXPECT_EQ(page->mVisible, 0);
    EXPECT_EQ(page->mInheritFlags & 0x58, 0);
    EXPECT_EQ(page->mLayout->getSequenceId(), calcNameHash("レイアウト"));
    EXPECT_EQ(page->mLayout->getDrawPriority(), 224);
    for (QorObjSeq* seq : {page->mLevelOne, page->mLevelTens, page->mLevelUnits}) {
        ASSERT_NE(seq, nullptr);
        EXPECT_EQ(seq->mVisible, 0);
        EXPECT_EQ(seq->getDrawPriority(), 225);
    }
    for (QorObjSeq* seq : {page->mHpGauge, page->mSpGauge, page->mSpFull, page->mExpGauge})
        EXPECT_NE(seq, nullptr);
    EXPECT_EQ(page->mLevelLabel->getResourceKey(), cHudWorkStatus::kDefaultLevelLabel);
    EXPECT_EQ(page->mLevelLabel->mParentParams, page->mLayout->findNode(calcNameHash("LV_言語別")));
    const char* const labels[8] = {
        "StatusHp", "", "StatusSp", "StatusNextExp", "StatusTotalTime", "", "StatusMissionCleared", ""};
    const char* const nodes[8] = {"テキスト_HP",
                                  "テキスト_HP数値",
                                  "テキスト_SP",
                                  "テキスト_NEXTEXP",
                                  "テキスト_TOTALTIME",
                                  "テキスト_タイム（中央揃え）",
                                  "テキスト_MISSIONCLEARD",
                                  "テキスト_クリア数（中央揃え）"};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(page->mTexts[i]->mShownLabel.getText(), std::string(labels[i]));
        EXPECT_EQ(page->mTexts[i]->mParentParams, page->mLayout->findNode(calcNameHash(nodes[i])));
        EXPECT_EQ(page->mTexts[i]->mDrawPriority, 224);
    }
    EXPECT_EQ(shown(page->mTexts[0]), "HP");
    EXPECT_TRUE(page->mTexts[6]->mLocalMatrix.isIdentity());

    // German scales the missions' title; French draws its own label picture.
    make(4);
    EXPECT_EQ(page->mTexts[6]->mLocalMatrix.get(0, 0), 0.9f);
    EXPECT_EQ(page->mTexts[6]->mLocalMatrix.get(2, 2), 1.0f);
    make(2);
    EXPECT_EQ(page->mLevelLabel->getResourceKey(), 0x482BC949u);
}

TEST_F(StatusPage, ResourcesFollowTheLanguage) {
    const std::pair<int32_t, uint32_t> rows[] = {{0, 0xBE712778u}, {1, 0xBE712778u}, {2, 0x482BC949u},
                                                 {3, 0xFD143BA3u}, {4, 0xA54D1637u}, {5, 0x104FEFE5u},
                                                 {6, 0x14D7C25Eu}, {10, 0xBE712778u}};
    for (const auto& [language, label] : rows) {
        SCOPED_TRACE(language);
        suffix->setLanguage(language);
        std::vector<uint32_t> ids;
        cHudWorkStatus::appendResIds(ids);
        EXPECT_EQ(ids, (std::vector<uint32_t>{0xDC733EE3u, label}));
    }
}

TEST_F(StatusPage, RefreshShowsLevelHitPointsGaugesAndMissions) {
    make();
    struct Row {
        uint8_t level;
        uint32_t exp, missions;
        float vitalMax, vital, skill;
        const char* hp;
        float hpScale, expScale;
        const char* count;
    };
    const Row rows[] = {
        {9, 40, 0, 200, 120, 0.5f, "120／200", 0.6f, -1, "0"},
        {1, 40, 0x80000003u, 200, 0.4f, 1.0f, "1／200", 0.002f, 0.5f, "2"},
        {10, 0, 0x7FFFFFFFu, 200, 0, 0.25f, "0／200", 0.0f, 0.0f, "31"},
        {99, 12345, 0, 690, 690, 1.0f, "690／690", 1.0f, 1.0f, "0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(int(row.level));
        setSlot(row.level, row.exp, row.missions);
        makeStatus(row.vitalMax, row.vital, row.skill);
        page->refresh();
        const bool two = row.level >= 10;
        EXPECT_EQ(page->mLevelOne->mVisible, !two);
        EXPECT_EQ(page->mLevelTens->mVisible, two);
        EXPECT_EQ(page->mLevelUnits->mVisible, two);
        if (two) {
            EXPECT_EQ(digit(page->mLevelTens),
                      calcNameHash(("LV_" + std::to_string(row.level / 10)).c_str()));
            EXPECT_EQ(digit(page->mLevelUnits),
                      calcNameHash(("LV_" + std::to_string(row.level % 10)).c_str()));
        } else {
            EXPECT_EQ(digit(page->mLevelOne), calcNameHash(("LV_" + std::to_string(row.level)).c_str()));
        }
        EXPECT_EQ(shown(page->mTexts[1]), row.hp);
        EXPECT_FLOAT_EQ(scaleX(page->mHpGauge), row.hpScale);
        EXPECT_EQ(page->mHpGauge->mLocalMatrix.isIdentity(), row.hpScale == 1.0f);
        const bool full = row.skill == 1.0f;
        EXPECT_EQ(page->mSpGauge->mVisible, !full);
        EXPECT_EQ(page->mSpFull->mVisible, full);
        EXPECT_FLOAT_EQ(scaleX(page->mSpGauge), row.skill);
        if (row.expScale >= 0.0f) {
            EXPECT_FLOAT_EQ(scaleX(page->mExpGauge), row.expScale);
            EXPECT_EQ(page->mExpGauge->mLocalMatrix.isIdentity(), row.expScale == 1.0f);
        }
        EXPECT_EQ(shown(page->mTexts[7]), row.count);
    }
    // Level 9 gathers 40 of what it needs for 10.
    setSlot(9, 40);
    page->refresh();
    EXPECT_FLOAT_EQ(scaleX(page->mExpGauge), 40.0f / float(LvDB::getNextExp(9)));
}

TEST_F(StatusPage, WithoutAPlayerStatusTheGaugesAreNeutralAndLanguageTenUsesPlainSeparators) {
    make(10);
    page->refresh();
    EXPECT_EQ(shown(page->mTexts[1]), "0/0");
    EXPECT_TRUE(page->mHpGauge->mLocalMatrix.isIdentity());
    EXPECT_FLOAT_EQ(scaleX(page->mSpGauge), 0.0f);
    EXPECT_EQ(page->mSpGauge->mVisible, 1);
    EXPECT_EQ(page->mSpFull->mVisible, 0);
    makeStatus(200, 120, 0);
    page->refresh();
    EXPECT_EQ(shown(page->mTexts[1]), "120/200");
}

TEST_F(StatusPage, PlayTimeShowsHoursMinutesSecondsAndStopsAtItsLimit) {
    const struct {
        int32_t language;
        uint64_t ticks;
        const char* text;
    } rows[] = {{1, 0, "00：00：00"},
                {1, 431999, "00：59：59"},
                {1, 432000, "01：00：00"},
                {1, 43199998, "99：59：59"},
                {1, 43199999, "99：59：59"},
                {1, ~0ull, "99：59：59"},
                {10, 5 * 432000 + 7320, "05:01:01"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.ticks);
        make(row.language);
        save->getPlayTime(0) = row.ticks;
        page->updateTime();
        EXPECT_EQ(shown(page->mTexts[5]), row.text);
    }
    // The main coroutine keeps it running.
    save->getPlayTime(0) = 120 * 61;
    step();
    EXPECT_EQ(shown(page->mTexts[5]), "00:01:01");
}

TEST_F(StatusPage, OpensFromThePauseMenuSlidingInAndCancelEndsTheMenu) {
    make();
    setSlot(12, 0);
    makeStatus(200, 50, 0.5f);
    menu->setEXWeaponItem(page.get());
    menu->open(true);
    step();
    EXPECT_EQ(header(), "Status");
    EXPECT_EQ(page->mVisible, 1);
    EXPECT_TRUE(page->isBusy());
    EXPECT_EQ(shown(page->mTexts[1]), "50／200");
    const float xs[4] = {-22.5f, -15.0f, -7.5f, 0.0f};
    const float alphas[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    EXPECT_FLOAT_EQ(layoutX(page->mLayout), xs[0]);
    EXPECT_FLOAT_EQ(page->mLayout->mModColor.a, alphas[0]);
    for (int frame = 1; frame < 4; ++frame) {
        step();
        EXPECT_FLOAT_EQ(layoutX(page->mLayout), xs[frame]) << frame;
        EXPECT_FLOAT_EQ(page->mLayout->mModColor.a, alphas[frame]) << frame;
    }
    cues.clear();
    tap(Cancel);
    EXPECT_FALSE(page->isBusy());
    EXPECT_EQ(cues.front(), cHudWorkStatus::kCancelCue);
    step();
    // The menu saw the page end and closes it: out over four frames, then hidden.
    EXPECT_FLOAT_EQ(layoutX(page->mLayout), -7.5f);
    EXPECT_TRUE(page->isBusy());
    step(3);
    EXPECT_FLOAT_EQ(layoutX(page->mLayout), -30.0f);
    EXPECT_FLOAT_EQ(page->mLayout->mModColor.a, 0.0f);
    step();
    EXPECT_EQ(page->mVisible, 0);
    EXPECT_FALSE(page->isBusy());
    step(10);
    EXPECT_FALSE(menu->isBusy());
}

TEST_F(StatusPage, TheStatusTabOfTheMenuReachesThePageThroughItsHandle) {
    make();
    QorTSharedPointer<cHudWorkStatus> first = addTopLevel(new cHudWorkStatus);
    first->setOwner(menu.get());
    // Slot 1 too, so that the way to the status tab stays open.
    menu->setEXWeaponItem(first.get());
    menu->setAbilityItem(first.get());
    menu->setStatusItem(page.get());
    openMenu();
    tap(TabNext);
    tap(TabNext);
    EXPECT_EQ(header(), "Status");
    EXPECT_TRUE(page->isBusy());
    EXPECT_EQ(first->mVisible, 1); // still sliding out
    step(5);
    EXPECT_EQ(first->mVisible, 0);
    // Without an owner the header stays.
    first->setOwner(nullptr);
    first->open();
    step();
    EXPECT_EQ(header(), "Status");
    first->detach(false);
}

} // namespace
