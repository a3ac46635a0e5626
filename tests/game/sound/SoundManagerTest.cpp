#include "game/sound/cSoundManager.h"

#include "SoundFixture.h"
#include "engine/core/QorDTI.h"
#include "engine/platform/Platform.h"
#include "engine/resource/QorStorageFileTable.h"
#include "engine/runtime/QorEngineMain.h"
#include "engine/runtime/QorEngineSettings.h"
#include "game/data/SaveManager.h"
#include "game/sound/SoundSettings.h"
#include "game/sound/cOZR2SoundBGMController.h"
#include "game/sound/cSoundAMBController.h"
#include "game/sound/cSoundBGMController.h"
#include "game/sound/cSoundSEController.h"
#include "tools/SoundArchiveWriter.h"

#include <bit>
#include <filesystem>

namespace {

TEST(SoundSettings, FactorsFollowTheLevelsInSinglePrecision) {
    struct Case {
        uint8_t master, level;
        float expected;
    } cases[] = {
        {8, 8, 0.66444445f},
        {10, 10, 0.89999998f},
        {1, 1, 0.12f},
        {10, 1, 0.36f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.master) << "/" << int(c.level));
        SoundSettings settings{c.master, c.level, c.level, c.level, 0};
        EXPECT_FLOAT_EQ(settings.getMusicFactor(), c.expected);
        EXPECT_FLOAT_EQ(settings.getSeFactor(), c.expected);
        EXPECT_FLOAT_EQ(settings.getVoiceFactor(), c.expected);
    }
    EXPECT_FLOAT_EQ(SoundSettings{}.getMasterFactor(), 0.76666665f);
    EXPECT_EQ(std::bit_cast<uint32_t>(SoundSettings{1, 8, 8, 8, 0}.getMasterFactor()),
              std::bit_cast<uint32_t>(0.3f));
    EXPECT_FLOAT_EQ(SoundSettings::levelToRange(10, 2.0f, 4.0f), 4.0f);
}

TEST(SoundSettings, ResetWritesTheLevelsAndKeepsTheLanguageInTheSaveBytes) {
    Save::cManager* save = Save::cManager::create();
    uint8_t* bytes = save->getSystemData() + 640;
    EXPECT_EQ(bytes[0], 8u) << "defaults of a fresh save";
    SoundSettings& settings = getSoundSettings();
    settings.setMusicLevel(3);
    settings.setVoiceLanguage(1);
    EXPECT_EQ(bytes[1], 3u);
    for (int i = 0; i < 4; ++i) bytes[i] = 2;
    settings.reset();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(bytes[i], 8u) << i;
    EXPECT_EQ(bytes[4], 1u);
    Save::cManager::destroy();
}

struct SoundManagerTest : SoundFixture {
    void SetUp() override {
        SoundFixture::SetUp();
        mRoot = std::string(OZ_BINARY_DIR) + "/scratch/SoundManagerTest/" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(mRoot);
        getEngineSettings().reset();
        getCommandLine().dataFolder = mRoot;
        setupFolders();
        manager = new cSoundManager();
        root->addChild(manager.get());
    }
    void TearDown() override {
        if (manager && manager->getParent()) manager->detach(true);
        manager.reset();
        getEngineSettings().reset();
        getCommandLine().dataFolder.clear();
        SoundFixture::TearDown();
    }
    void put(const std::string& name, const std::string& bytes) {
        const std::string path = mRoot + "/" + name;
        ASSERT_TRUE(platform::makeFolders(std::filesystem::path(path).parent_path().string()));
        ASSERT_TRUE(platform::writeFileAtomic(path, bytes));
    }
    std::vector<const QorDTI*> childClasses() const {
        std::vector<const QorDTI*> out;
        for (const auto& child : manager->getChildList())
            if (!child->mFinished) out.push_back(child->getDTI());
        return out;
    }
    uint32_t limit(uint32_t key) const {
        const auto* group = sound->findLimitGroup(key);
        return group ? group->getMaximum() : 0;
    }

    std::string mRoot;
    QorTSharedPointer<cSoundManager> manager;
};

TEST_F(SoundManagerTest, InitializeLoadsTheBaseArchivesInOrderAndTheGameControllerStepsLast) {
    const char* names[] = {"Sounds/OZR2", "Sounds/OZR2_VOICE", "Sounds/OZR2_VOICE_EN"};
    for (uint32_t i = 0; i < 3; ++i) // a shared key: the last archive loaded wins
        put(std::string(getStoragePath(names[i])) + ".bisar",
            tools::writeSoundArchive({{0x900u, i + 1}, {0x910u + i, 5}}));
    manager->initialize();
    EXPECT_EQ(limit(0x900u), 3u);
    for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(limit(0x910u + i), 5u) << names[i];
    EXPECT_FLOAT_EQ(sound->getAudioOutput()->getMasterVolume(), 0.95f);

    EXPECT_EQ(cSoundManager::getBGMController(manager.get()), nullptr) << "the generic controller";
    ASSERT_NE(cSoundManager::getAMBController(manager.get()), nullptr);
    manager->setBGMController(&cOZR2SoundBGMController::sMyDTI);
    ASSERT_NE(cSoundManager::getBGMController(manager.get()), nullptr);
    step();
    const std::vector<const QorDTI*> expected = {&cSoundSEController::sMyDTI, &cSoundAMBController::sMyDTI,
                                                 &cOZR2SoundBGMController::sMyDTI};
    EXPECT_EQ(childClasses(), expected);
    EXPECT_EQ(manager->getChildList().size(), 3u) << "the generic music controller has left";
}

TEST_F(SoundManagerTest, AReplacedControllerEndsAtItsNextUpdateAndTheNewOneIsLast) {
    manager->initialize();
    manager->setBGMController(&cOZR2SoundBGMController::sMyDTI);
    step();
    QorTWeakPointer<cSoundControllerBase> old = manager->getBGMControllerTask();
    manager->setAMBController(&cSoundAMBController::sMyDTI);
    manager->setBGMController(&cOZR2SoundBGMController::sMyDTI);
    EXPECT_NE(manager->getBGMControllerTask(), old.get());
    EXPECT_EQ(manager->getChildList().back().get(), manager->getBGMControllerTask());
    EXPECT_EQ(old.get()->mEnd, 1u);
    step();
    EXPECT_TRUE(old.isNull());
    EXPECT_EQ(manager->getChildList().size(), 3u);
    EXPECT_EQ(manager->getChildList().back().get(), manager->getBGMControllerTask());
}

TEST_F(SoundManagerTest, ControllerLookupsAnswerNullWithoutTheGameClasses) {
    EXPECT_EQ(cSoundManager::getBGMController(nullptr), nullptr);
    EXPECT_EQ(cSoundManager::getBGMController(manager.get()), nullptr) << "none";
    EXPECT_EQ(cSoundManager::getAMBController(manager.get()), nullptr) << "none";
    manager->setBGMController(&cSoundBGMController::sMyDTI);
    EXPECT_EQ(cSoundManager::getBGMController(manager.get()), nullptr) << "generic";
    manager->setAMBController(&cSoundBGMController::sMyDTI);
    EXPECT_EQ(cSoundManager::getAMBController(manager.get()), nullptr) << "another class";
    manager->setSEController(&cSoundManager::sMyDTI); // makes no controller
    EXPECT_EQ(manager->getSEController(), nullptr);
    step(2);
}

TEST_F(SoundManagerTest, AddonArchivesLoadOnceEachUnderTheirOwnNames) {
    for (uint32_t i = 0; i < cSoundManager::kAddonArchiveCount; ++i) {
        const char* name = cSoundManager::kAddonArchives[i];
        put(std::string(name) + ".bisar", tools::writeSoundArchive({{0xA00u + i, 1}}));
        if (getStoragePath(name) != name) // a mapped copy that must not be read
            put(std::string(getStoragePath(name)) + ".bisar", tools::writeSoundArchive({{0xB00u + i, 1}}));
    }
    manager->loadAddonArchives();
    EXPECT_EQ(manager->getLoadedAddonArchives(), 0x3Eu);
    for (uint32_t i = 0; i < cSoundManager::kAddonArchiveCount; ++i) {
        EXPECT_EQ(limit(0xA00u + i), 1u) << i;
        EXPECT_EQ(sound->findLimitGroup(0xB00u + i), nullptr) << i;
        sound->getLimitGroup(0xA00u + i).mParams[1] = 9;
    }
    manager->loadAddonArchives();
    for (uint32_t i = 0; i < cSoundManager::kAddonArchiveCount; ++i) EXPECT_EQ(limit(0xA00u + i), 9u) << i;
}

TEST_F(SoundManagerTest, StopAllStopsTheEnginePlayersOnlyThroughAnEffectController) {
    SoundHandle handle;
    sound->play(handle, 3, 0, 1);
    manager->stopAll();
    EXPECT_TRUE(handle->isPlaying()) << "no effect controller";
    manager->initialize();
    manager->stopAll();
    EXPECT_FALSE(handle->isPlaying());
}

TEST_F(SoundManagerTest, ABareControllerLivesOneStepAndTheGenericMusicControllerLeavesCleanly) {
    QorTSharedPointer<cSoundControllerBase> bare(new cSoundControllerBase);
    root->addChild(bare.get());
    root->updateTree();
    EXPECT_EQ(bare->mFinished, 1u);
    EXPECT_EQ(bare->getParent(), nullptr);

    manager->initialize();
    step(3);
    EXPECT_EQ(manager->getBGMControllerTask(), nullptr) << "the generic controller is gone";
    manager->stopAll();
    step();
}

TEST_F(SoundManagerTest, TheManagerLivesOnAndItsControllersForgetItWhenItGoes) {
    manager->initialize();
    step(5);
    EXPECT_FALSE(manager->mFinished);
    QorTSharedPointer<cSoundControllerBase> se(manager->getSEController());
    manager->detach(true);
    manager.reset();
    EXPECT_EQ(se->getManager(), nullptr);
    EXPECT_EQ(se->getApplication(), nullptr);
}

} // namespace
