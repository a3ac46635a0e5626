#pragma once
// What HUD tests stand on: a running scene with its 32 task roots and its
// rendering info built from the sample passes, the application (default
// button maps, its sound manager), the save manager, the game manager, a
// suffix resolver in English, the input engine with the keyboard (device 0)
// and one pad (device 16) whose blocks the test sets by hand, and the
// sample's HUD layout in the resource pool. Every sound cue played through
// the effect controller is recorded; voiceNumbers() reads the voices among
// them back as voice numbers.
//
//     TEST_F(HudFixture, AGaugeOpens) {
//         auto gauge = addTopLevel(new cHudWorkGauge);   // on layer 19
//         gauge->open();
//         step(6, 0.5f);                                  // 6 frames at half speed
//         EXPECT_EQ(cues, (std::vector<uint64_t>{kOpenCue}));
//     }
//
// useText() adds the fonts (DejaVu Sans, then Droid Sans Fallback, as "main")
// and the sample text files ("HudTest" among them) for text tasks.

#include "engine/core/QorNameHash.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/font/QorSFontEng.h"
#include "engine/objseq/QorResUpdaterLoadOSB.h"
#include "engine/platform/Platform.h"
#include "engine/resource/QorStorageFileTable.h"
#include "engine/runtime/QorEngineMain.h"
#include "engine/runtime/QorEngineSettings.h"
#include "engine/runtime/QorSApplication.h"
#include "engine/runtime/QorSInputEng.h"
#include "engine/scene/QorSSceneContext.h"
#include "game/cipher/cDataCipher.h"
#include "game/data/SaveManager.h"
#include "game/data/cOZR2Suffix.h"
#include "game/data/sDataDecryptionKey.h"
#include "game/frame/cApplication.h"
#include "game/frame/cScene.h"
#include "game/frame/sGameManager.h"
#include "game/hud/cHudWork.h"
#include "game/sound/SoundSettings.h"
#include "game/sound/VoiceCueTable.h"
#include "game/sound/cSoundSEController.h"
#include "tests/engine/font/TextFixture.h"
#include "tests/engine/graphics/SceneGraphEngines.h"
#include "tools/SampleData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class HudFixture : public SceneGraphEngines {
public:
    static constexpr int32_t kPadId = QorSInputEng::kFirstPadId;

    void SetUp() override {
        SceneGraphEngines::SetUp();
        app = QorSApplication::create();
        QorSSceneContext::create();
        fonts = QorSFontEng::create();
        input = QorSInputEng::create();
        // The test sets the blocks; no poll overwrites them.
        input->setDisabled(true);
        input->addDevice(QorSInputEng::kKeyboardId, "keyboard");
        input->addDevice(kPadId, "pad");
        // Before the scene: its rendering info is built from the passes.
        for (const auto& [key, bytes] :
             {std::pair{tools::kSampleWorldPassesKey, tools::makeSamplePassesFile(false)},
              std::pair{tools::kSampleInterfacePassesKey, tools::makeSamplePassesFile(true)},
              std::pair{tools::kSampleHudLayoutKey, tools::makeSampleHudLayout()}})
            resources.push_back(loadSequence(key, bytes));

        application = std::make_shared<cApplication>();
        QorGameApplication::setCurrent(application);
        save = Save::cManager::create();
        gameManager = sGameManager::create();
        suffix = new cOZR2Suffix;
        setCurrentSuffix(suffix.get());
        suffix->setLanguage(1);
        sRecorder = this;
        cSoundSEController::sPlayObserver = [](const cSoundSEController::PlayParams& params) {
            if (sRecorder && params.code != cWork::kNoSound) sRecorder->cues.push_back(params.code);
        };
        scene = new cScene(application.get());
        app->addTask(scene.get());
        scene->makeCurrent();
    }
    void TearDown() override {
        cSoundSEController::sPlayObserver = nullptr;
        sRecorder = nullptr;
        scene->detach(false);
        scene.reset();
        setCurrentSuffix(nullptr);
        suffix.reset();
        sGameManager::destroy();
        Save::cManager::destroy();
        QorGameApplication::setCurrent(nullptr);
        application.reset();
        resources.clear();
        QorSInputEng::destroy();
        QorSFontEng::destroy();
        QorSSceneContext::destroy();
        QorSApplication::destroy();
        if (textUsed) {
            sDataDecryptionKey::destroy();
            getCommandLine().dataFolder.clear();
        }
        SceneGraphEngines::TearDown();
    }

    // One frame of the engine per step (tree walk, then the frame counter),
    // each standing for `speed` frames of 1/60 s.
    void step(int frames = 1, float speed = 1.0f) {
        app->speed = speed;
        for (int i = 0; i < frames; ++i) app->update();
    }

    // Layer 19 of the scene, where top-level HUD works hang.
    QorSSceneContext::QorTaskRoot* hudRoot() const {
        return scene->mContext.getTaskRoot(cHudWork::kHudLayer);
    }
    // The piece on layer 19, under the interface root block.
    template <class T> QorTSharedPointer<T> addTopLevel(T* piece) {
        QorTSharedPointer<T> held(piece);
        piece->attachToHudLayer();
        return held;
    }

    // Another object-sequence resource in the pool, for the test's pieces.
    void addSequenceResource(uint32_t key, const std::string& bytes) {
        resources.push_back(loadSequence(key, bytes));
    }

    // The result screen's layouts, text layouts, rank cards and character.
    void addResultScreenResources() {
        addSequenceResource(tools::kSampleResultCommonKey, tools::makeSampleResultCommonLayout());
        for (const uint32_t key : tools::kSampleResultTextKeys)
            addSequenceResource(key, tools::makeSampleResultTextLayout(key));
        for (int32_t rank = 0; rank < 6; ++rank)
            addSequenceResource(tools::kSampleResultCardKeys[size_t(rank)],
                                tools::makeSampleResultRankCard(rank));
        addSequenceResource(tools::kSampleResultCharaKey, tools::makeSampleResultChara());
    }

    // Button b on keyboard code b + 1 alone, nothing on the pad; held keys
    // repeat only after 16 frames.
    void mapButtonsToOwnKeys() {
        clearButtonMap(application->getPadMap().mButtons);
        ButtonCodeMap& keys = application->getKeyboardMap().mButtons;
        clearButtonMap(keys);
        for (int32_t button = 0; button < 52; ++button) addButtonCode(keys, button, uint8_t(button + 1));
        std::fill(std::begin(keyboard().mRepeatTimer), std::end(keyboard().mRepeatTimer), 16.0f);
    }

    QorSInputEng::QorKeyState& keyboard() { return input->getKeyState(QorSInputEng::kKeyboardId); }
    QorSInputEng::QorKeyState& pad() { return input->getKeyState(kPadId); }

    // The recorded cues that are voices of the current voice language, as voice numbers.
    std::vector<uint32_t> voiceNumbers() const {
        const uint32_t column = getSoundSettings().mVoiceLanguage;
        std::vector<uint32_t> numbers;
        for (const uint64_t cue : cues)
            for (uint32_t number = 0; number < kVoiceCueRows; ++number)
                if (getVoiceCue(number, column) == cue) {
                    numbers.push_back(number);
                    break;
                }
        return numbers;
    }

    // Fonts and the sample text files for text tasks.
    void useText() {
        TextFixture::addFaces(*fonts, "main");
        // The files never change: written once for the whole run.
        static const std::string root = [] {
            const std::string folder = std::string(OZ_BINARY_DIR) + "/scratch/HudFixture";
            std::filesystem::remove_all(folder);
            for (const auto& [path, bytes] : tools::makeSampleTextFiles()) {
                std::filesystem::create_directories(std::filesystem::path(folder + "/" + path).parent_path());
                EXPECT_TRUE(platform::writeFileAtomic(folder + "/" + path, bytes)) << path;
            }
            return folder;
        }();
        getCommandLine().dataFolder = root;
        setupFolders();
        sDataDecryptionKey::create()->mKeyText = getDataKeySetting();
        textUsed = true;
    }

    QorSApplication* app = nullptr;
    QorSInputEng* input = nullptr;
    QorSFontEng* fonts = nullptr;
    std::shared_ptr<cApplication> application;
    Save::cManager* save = nullptr;
    sGameManager* gameManager = nullptr;
    cOZR2Suffix::SPtr suffix;
    QorTSharedPointer<cScene> scene;
    // Every cue played, in order.
    std::vector<uint64_t> cues;

private:
    static QorTSharedPointer<QorRes> loadSequence(uint32_t key, const std::string& bytes) {
        QorSharedBuffer::SPtr buffer(QorSharedBuffer::createCopy(bytes.data(), uint32_t(bytes.size())));
        QorTSharedPointer<QorResUpdaterLoadOSB> loader(new QorResUpdaterLoadOSB(key, buffer.get()));
        EXPECT_TRUE(loader->isResourceReady()) << std::hex << key;
        return QorTSharedPointer<QorRes>(loader->getResource());
    }

    std::vector<QorTSharedPointer<QorRes>> resources;
    bool textUsed = false;
    static inline HudFixture* sRecorder = nullptr;
};
