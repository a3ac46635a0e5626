#include "game/sound/GameBGM.h"

#include "SoundFixture.h"
#include "engine/core/QorLittleEndian.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Steam.h"
#include "engine/runtime/QorEngineSettings.h"
#include "engine/runtime/QorSAchievement.h"
#include "game/data/SaveManager.h"
#include "game/sound/SoundApplicationLink.h"
#include "game/sound/cOZR2SoundBGMController.h"
#include "game/sound/cSoundManager.h"

#include <cstdio>

namespace {

using Save::cManager;

TEST(GameBGM, SongsAndEventMusicByTheirTables) {
    EXPECT_EQ(getSongIndex(0x80008D545638), 0u);
    EXPECT_EQ(getSongIndex(0x80008B3954EE), 7u);
    EXPECT_EQ(getSongIndex(0x80007688FDA4), 13u);
    EXPECT_EQ(getSongIndex(0x80007EB4967A), 14u);
    const struct {
        uint32_t index;
        uint64_t code;
    } events[] = {
        {0, 0x80000B228634},  {7, 0x8000D97CA807},  {12, 0x8000D97CA807}, {27, 0x800013811A3F},
        {32, 0x80008D545638}, {33, 0x80007EB4967A}, {34, ~0ull},          {1000, ~0ull},
    };
    for (const auto& e : events) EXPECT_EQ(getEventBgmCode(e.index), e.code) << e.index;
}

TEST(GameBGM, TheEventMusicIndexFollowsTheKindAndTheMissionsStage) {
    QorTSharedPointer<GameBGM::cData> made(QorDTI::castTo<GameBGM::cData>(GameBGM::cData::sMyDTI.create()));
    GameBGM::cData* data = made.get();
    ASSERT_NE(data, nullptr);
    EXPECT_STREQ(GameBGM::cData::sMyDTI.getName(), "cData");
    EXPECT_EQ(data->reservedA(), 0);
    EXPECT_EQ(data->reservedB(), 0);
    EXPECT_TRUE(data->isReady());

    SoundApplicationLink& link = getSoundApplicationLink();
    const SoundApplicationLink saved = link;
    static uint8_t stage;
    link.getMissionStage = [](uint8_t& out) {
        out = stage;
        return true;
    };
    const struct {
        int32_t kind;
        uint8_t stage;
        uint32_t index;
    } cases[] = {
        {1, 2, 32}, {3, 2, 32},  {4, 2, 33}, {0, 2, 5}, {0, 1, 4},   {0, 3, 4},
        {0, 23, 4}, {0, 24, 34}, {0, 0, 34}, {5, 2, 5}, {-1, 12, 4},
    };
    for (const auto& c : cases) {
        stage = c.stage;
        EXPECT_EQ(data->getEventBgmIndex(nullptr, c.kind), c.index) << c.kind << " in stage " << int(c.stage);
    }
    link.getMissionStage = nullptr;
    EXPECT_EQ(data->getEventBgmIndex(nullptr, 0), 34u) << "no game manager";
    EXPECT_EQ(data->getEventBgmIndex(nullptr, 4), 33u);
    link = saved;
}

struct KudosSongTest : SoundFixture {
    void SetUp() override {
        SoundFixture::SetUp();
        save = cManager::create();
        link = getSoundApplicationLink();
        getSoundApplicationLink().randU32 = [](cApplication*) { return sRandom; };
        manager = new cSoundManager(reinterpret_cast<cApplication*>(&appStandIn));
        root->addChild(manager.get());
        manager->setBGMController(&cOZR2SoundBGMController::sMyDTI);
        bgm = cSoundManager::getBGMController(manager.get());
    }
    void TearDown() override {
        manager->detach(true);
        manager.reset();
        getSoundApplicationLink() = link;
        cManager::destroy();
        SoundFixture::TearDown();
    }
    uint32_t word(uint32_t offset) const { return loadLE32(save->getCurrentGameData() + offset); }
    void setWord(uint32_t slot, uint32_t offset, uint32_t value) {
        storeUnaligned<uint32_t>(save->getGameData(slot) + offset, value);
    }
    void setSongs(uint32_t slot, uint32_t obtained, uint32_t selected) {
        setWord(slot, cManager::kSongObtainedOffset, obtained);
        setWord(slot, cManager::kSongSelectedOffset, selected);
    }

    static inline uint32_t sRandom = 0;
    int appStandIn = 0;
    SoundApplicationLink link;
    cManager* save = nullptr;
    QorTSharedPointer<cSoundManager> manager;
    cOZR2SoundBGMController* bgm = nullptr;
};

TEST_F(KudosSongTest, TheDrawSkipsSlot2sSongAndTakesTheRemainder) {
    constexpr uint64_t kSong0 = 0x80008D545638, kSong5 = 0x80007C16B825, kSong13 = 0x80007688FDA4;
    setSongs(0, 1u << 5, 1u << 5);
    bgm->setSlotBgmCode(2, kSong5);
    bgm->pickRandomSong();
    EXPECT_EQ(bgm->getKudosSongCode(), kSong5) << "the only song is the one in the slot";

    setSongs(0, 1u << 0 | 1u << 13 | 1u << 4, 1u << 0 | 1u << 13 | 1u << 2);
    for (uint32_t value : {6u, 1u}) {
        bgm->setSlotBgmCode(2, ~0ull);
        sRandom = value;
        bgm->pickRandomSong();
        EXPECT_EQ(bgm->getKudosSongCode(), value % 2 ? kSong13 : kSong0) << value;
    }

    setSongs(0, 0, 0);
    setSongs(3, 1u << 5, 1u << 5);
    save->setCurrentSlot(20); // reads slot 0
    bgm->setSlotBgmCode(2, ~0ull);
    bgm->pickRandomSong();
    EXPECT_EQ(bgm->getKudosSongCode(), ~0ull);
    save->setCurrentSlot(3);
    bgm->pickRandomSong();
    EXPECT_EQ(bgm->getKudosSongCode(), kSong5);
}

TEST_F(KudosSongTest, AKudosSongIsRecordedTheFirstTimeItStartsInSlot2) {
    constexpr uint64_t kSong7 = 0x80008B3954EE;
    save->setCurrentSlot(2);
    bgm->setMode(1);
    bgm->setKudos(1000);
    bgm->setSlotBgmCode(2, kSong7);
    step();
    EXPECT_EQ(word(cManager::kSongObtainedOffset), 1u << 7);
    EXPECT_EQ(word(cManager::kSongSelectedOffset), 1u << 7);
    EXPECT_EQ(word(cManager::kFlagWordOffset), 0x4u);
    EXPECT_TRUE(save->isSlotDirty(2));
    EXPECT_FALSE(save->isSlotDirty(0));

    setWord(2, cManager::kSongSelectedOffset, 0);
    setWord(2, cManager::kFlagWordOffset, 0);
    bgm->recordSongObtained(kSong7);
    EXPECT_EQ(word(cManager::kSongSelectedOffset), 0u) << "the second time writes nothing";
    EXPECT_EQ(word(cManager::kFlagWordOffset), 0u);
    bgm->recordSongObtained(0x80007EB4967A); // no song
    EXPECT_EQ(word(cManager::kSongObtainedOffset), 1u << 7);
}

TEST_F(KudosSongTest, TheFourteenthSongUnlocksItsAchievementAndAsksAgainLater) {
    const std::string dir = std::string(OZ_BINARY_DIR) + "/scratch/KudosSongTest/achievements";
    ASSERT_TRUE(platform::makeFolders(dir));
    platform::setUserFolderOverride(dir);
    std::remove(platform::steam::statsFilePath().c_str());
    getEngineSettings().reset();
    platform::steam::init();
    QorSAchievement* achievements = QorSAchievement::getInstance();

    setSongs(0, 0x3FFFu & ~(1u << 13), 0);
    bgm->recordSongObtained(0x80008D545638);
    EXPECT_FALSE(achievements->isAchieved(13));
    bgm->recordSongObtained(0x80007688FDA4);
    EXPECT_TRUE(achievements->isAchieved(13));

    platform::steam::shutdown();
    std::remove(platform::steam::statsFilePath().c_str());
    platform::steam::init();
    EXPECT_FALSE(achievements->isAchieved(13));
    bgm->recordSongObtained(0x80007688FDA4);
    EXPECT_TRUE(achievements->isAchieved(13)) << "asked again";

    QorSAchievement::destroy();
    platform::steam::shutdown();
    platform::setUserFolderOverride("");
}

} // namespace
