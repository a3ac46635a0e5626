// While the file engine loads, the music and ambience controllers hold still.

#include "engine/core/QorNameHash.h"
#include "engine/platform/Audio.h"
#include "engine/resource/QorResContainer.h"
#include "engine/sound/QorSSoundEng.h"
#include "game/sound/cOZR2SoundBGMController.h"
#include "game/sound/cSoundAMBController.h"
#include "tests/support/SampleTreeEngines.h"

#include <gtest/gtest.h>

namespace {

TEST(SoundLoadFreeze, ControllersHoldStillWhileLoadsAreInProgress) {
    SampleTreeEngines engines;
    std::string error;
    ASSERT_TRUE(engines.start("SoundLoadFreeze", error)) << error;
    QorSSoundEng::create();
    {
        QorTSharedPointer<cSoundAMBController> amb(new cSoundAMBController);
        QorTSharedPointer<cOZR2SoundBGMController> bgm(new cOZR2SoundBGMController);
        amb->setDuckingLevel(0.0f);
        amb->setVolume(0.0f, 6.0f);
        bgm->setTargetVolume(0.0f);
        bgm->setMode(0);

        QorSFileEng::QorResContainer::SPtr container(new QorSFileEng::QorResContainer);
        container->addKey(calcNameHash("Showcase/Note.bin"));
        engines.files->loadContainer(container.get(), true);
        ASSERT_TRUE(engines.files->isLoading());
        // Stepped outside the application's tree, where the load's
        // completions would run: the load stays in progress.
        for (int i = 0; i < 3; ++i) {
            amb->update();
            bgm->update();
        }
        EXPECT_FLOAT_EQ(amb->getDuckingLevel(), 1.0f);
        EXPECT_FLOAT_EQ(amb->getVolume(), 1.0f);
        EXPECT_FLOAT_EQ(bgm->getVolume(), 1.0f);
        EXPECT_EQ(bgm->getCurrentSlot(), 5u);

        ASSERT_TRUE(engines.runUntil([&] { return !engines.files->isLoading(); }));
        amb->update();
        bgm->update();
        EXPECT_LT(amb->getDuckingLevel(), 1.0f);
        EXPECT_LT(amb->getVolume(), 1.0f);
        EXPECT_LT(bgm->getVolume(), 1.0f);
    }
    QorSSoundEng::destroy();
}

} // namespace
