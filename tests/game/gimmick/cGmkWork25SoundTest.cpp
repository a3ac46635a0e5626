#include "game/gimmick/cGmkWork25Sound.h"

#include "engine/platform/Audio.h"
#include "engine/sound/QorSoundPlayerImpl.h"
#include "game/data/SaveManager.h"
#include "game/sound/cSoundManager.h"
#include "game/sound/cSoundSEController.h"
#include "game/sound/SoundSettings.h"
#include "tests/game/gimmick/GimmickFixture.h"

#include <cmath>
#include <vector>

namespace {

using AreaTable = cGmkWork25Sound::AreaTable;

struct AreaSound : WorkFixture {
    void SetUp() override {
        WorkFixture::SetUp();
        QorSSoundEng* engine = QorSSoundEng::create();
        ASSERT_NE(engine->getAudioOutput(), nullptr);
        engine->getAudioOutput()->closeDevice();
        bank = registerToneBank({cGmkWork25Sound::kAmbientSound});
        Save::cManager::create();
        installed = cGmkWork25Sound::sAreaTable;
        listen(0.0f, 0.0f);
    }
    void TearDown() override {
        sound.reset();
        cGmkWork25Sound::setCurrent(nullptr);
        cGmkWork25Sound::sAreaTable = installed;
        Save::cManager::destroy();
        bank.reset();
        QorSSoundEng::destroy();
        WorkFixture::TearDown();
    }
    void listen(float x, float y) { camera->mPos = {x, y, 0.0f}; }
    // A positional sound over the areas, switches all on.
    void make(const AreaTable& areas) {
        table = areas;
        cGmkWork25Sound::sAreaTable = &table;
        sound = new cGmkWork25Sound(0, 0, 0, 0, 0);
        sound->attachAreas();
    }
    float volume() const { return sound->mSound->getImpl()->getVolume(); }
    float pan() const {
        const QorSSoundEng::QorPlayer& player = *sound->mSound;
        // One gain stays at 256, the other is (1 - |pan|) x 256.
        return float(player.getRightGain() - player.getLeftGain()) / 256.0f;
    }

    QorSharedBuffer::SPtr bank;
    const AreaTable* installed = nullptr;
    AreaTable table;
    QorTSharedPointer<cGmkWork25Sound> sound;
};

// SE and master options 8: 0.8666667 x 0.7666666.
const float kFactor88 = (0.4f + 0.6f * 7.0f / 9.0f) * (0.3f + 0.59999996f * 7.0f / 9.0f);

TEST_F(AreaSound, AreasInReachSetVolumeAndPanByTheirDistance) {
    struct Case {
        const char* what;
        AreaTable areas;
        float volume;
        float pan;
    };
    const Case cases[] = {
        {"inside", {{0.0f, 0.0f, 200.0f, 100.0f}}, kFactor88, 0.0f},
        {"420 to the right at the same height", {{420.0f, 0.0f, 200.0f, 100.0f}}, 0.5f * kFactor88, 1.0f},
        {"370 above", {{0.0f, 370.0f, 200.0f, 100.0f}}, 0.5f * kFactor88, 0.0f},
        {"420 to the left and 370 below", {{-420.0f, -370.0f, 200.0f, 100.0f}}, 0.25f * kFactor88, -1.0f},
        {"within the start of the edge", {{330.0f, 0.0f, 200.0f, 100.0f}}, kFactor88, 0.71875f},
        {"two around: at most 1", {{0.0f, 0.0f, 200.0f, 100.0f}, {10.0f, 0.0f, 40.0f, 40.0f}}, 1.0f, 0.0f},
        {"two opposite cancel their pan",
         {{420.0f, 0.0f, 200.0f, 100.0f}, {-420.0f, 0.0f, 200.0f, 100.0f}},
         kFactor88,
         0.0f},
        {"one out of reach does not count",
         {{420.0f, 0.0f, 200.0f, 100.0f}, {-510.0f, 0.0f, 200.0f, 100.0f}},
         0.5f * kFactor88,
         1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        make(c.areas);
        sound->updateAreas();
        ASSERT_FALSE(sound->mSound.isNull());
        EXPECT_NEAR(volume(), c.volume, 1e-6f);
        EXPECT_NEAR(pan(), c.pan, 1.0f / 256.0f);
    }

    // The options at 1: 0.4 x 0.3.
    getSoundSettings().mSeLevel = 1;
    getSoundSettings().mMasterLevel = 1;
    make({{0.0f, 0.0f, 200.0f, 100.0f}});
    sound->updateAreas();
    EXPECT_NEAR(volume(), 0.12f, 1e-6f);
}

TEST_F(AreaSound, ItStartsWithTheFirstAreaInReachAndFadesOutWithTheLast) {
    make({{510.0f, 0.0f, 200.0f, 100.0f}, {0.0f, 0.0f, 200.0f, 100.0f}});
    QorSApplication::getInstance()->addTask(sound.get());
    sound->setAreaSwitch(1, 0);
    QorSApplication::getInstance()->update();
    EXPECT_TRUE(sound->mSound.isNull()) << "510 away, and the area around switched off";

    sound->setAreaSwitch(1, 1);
    QorSApplication::getInstance()->update();
    ASSERT_FALSE(sound->mSound.isNull()) << "back the next frame";
    const cWork::PlayerHandle loop = sound->mSound;
    auto* controller = QorDTI::castTo<cSoundSEController>(application->getSoundManager()->getSEController());
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->getEntries().back().code, cGmkWork25Sound::kAmbientSound);
    EXPECT_EQ(controller->getEntries().back().player.get(), loop.get());
    QorSApplication::getInstance()->update();
    EXPECT_EQ(sound->mSound.get(), loop.get()) << "kept while it plays";

    // No scene camera: nothing changes.
    scene->mCamera = nullptr;
    listen(5000.0f, 0.0f);
    QorSApplication::getInstance()->update();
    EXPECT_EQ(sound->mSound.get(), loop.get());
    scene->mCamera = camera.get();

    QorSApplication::getInstance()->update();
    EXPECT_TRUE(sound->mSound.isNull()) << "released";
    EXPECT_TRUE(loop->getFlags() & QorSSoundEng::QorPlayer::kFadingOut);
    const float gain = loop->getFadeGain();
    loop->update();
    EXPECT_NEAR(gain - loop->getFadeGain(), QorSSoundEng::getInstance()->getFrameStep() / 30.0f, 1e-6f);

    // Ended by itself while an area stays in reach: started again.
    listen(0.0f, 0.0f);
    QorSApplication::getInstance()->update();
    const cWork::PlayerHandle second = sound->mSound;
    ASSERT_FALSE(second.isNull());
    second->stop(0.0f, 0.0f);
    QorSApplication::getInstance()->update();
    EXPECT_NE(sound->mSound.get(), second.get());
    ASSERT_FALSE(sound->mSound.isNull());

    // Destroyed while it plays: a fade of 6.
    const cWork::PlayerHandle last = sound->mSound;
    sound->detach(true);
    sound.reset();
    EXPECT_TRUE(last->getFlags() & QorSSoundEng::QorPlayer::kFadingOut);
    const float before = last->getFadeGain();
    last->update();
    EXPECT_NEAR(before - last->getFadeGain(), QorSSoundEng::getInstance()->getFrameStep() / 6.0f, 1e-6f);
}

TEST_F(AreaSound, AreasAreFoundAndSwitchedByIndex) {
    sound = new cGmkWork25Sound(0, 0, 0, 0, 0);
    EXPECT_EQ(sound->findArea(0.0f, 0.0f), -1) << "no table";
    sound->updateAreas();
    EXPECT_TRUE(sound->mSound.isNull());

    table = {{0.0f, 0.0f, 100.0f, 100.0f}, {40.0f, 0.0f, 100.0f, 100.0f}, {300.0f, 0.0f, 20.0f, 20.0f}};
    cGmkWork25Sound::sAreaTable = &table;
    sound->attachAreas();
    EXPECT_EQ(sound->mAreaSwitches, (std::vector<uint8_t>{1, 1, 1}));
    EXPECT_EQ(sound->findArea(45.0f, 0.0f), 0) << "the lower of two";
    EXPECT_EQ(sound->findArea(70.0f, 50.0f), 1) << "an edge is inside";
    EXPECT_EQ(sound->findArea(300.0f, 11.0f), -1);

    sound->setAreaSwitch(1, 0);
    sound->setAreaSwitch(-1, 0);
    sound->setAreaSwitch(3, 0);
    EXPECT_EQ(sound->mAreaSwitches, (std::vector<uint8_t>{1, 0, 1})) << "outside the switches: nothing";

    // Reattached to a longer table the new switches are on, the old keep their value.
    table.push_back({600.0f, 0.0f, 10.0f, 10.0f});
    sound->attachAreas();
    EXPECT_EQ(sound->mAreaSwitches, (std::vector<uint8_t>{1, 0, 1, 1}));
    table.resize(1);
    sound->attachAreas();
    EXPECT_EQ(sound->mAreaSwitches, (std::vector<uint8_t>{1}));
}

TEST_F(AreaSound, TheCurrentSoundIsHeldWeakly) {
    EXPECT_TRUE(cGmkWork25Sound::getCurrent().isNull()) << "never set";
    make({});
    EXPECT_EQ(sound->getDTI(), &cGmkWork::sMyDTI) << "no descriptor of its own";
    cGmkWork25Sound::setCurrent(sound.get());
    EXPECT_EQ(cGmkWork25Sound::getCurrent().get(), sound.get());
    cGmkWork25Sound::setCurrent(nullptr);
    EXPECT_TRUE(cGmkWork25Sound::getCurrent().isNull());
    cGmkWork25Sound::setCurrent(sound.get());
    sound.reset();
    EXPECT_TRUE(cGmkWork25Sound::getCurrent().isNull()) << "gone";
}

} // namespace
