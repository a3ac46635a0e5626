#pragma once
// What application tests stand on: the scene-graph engines, a started window
// engine, the input engine with a keyboard, the frame pacing and the file
// engine, over a user folder of the test's own. TearDown drops the window
// tree (and with it a booted application) and every game singleton.

#include "engine/core/QorDTI.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Steam.h"
#include "engine/resource/QorSFileEng.h"
#include "engine/runtime/QorEngineMain.h"
#include "engine/runtime/QorGameApplication.h"
#include "engine/runtime/QorSAchievement.h"
#include "engine/runtime/QorSApplication.h"
#include "engine/runtime/QorSInputEng.h"
#include "engine/scene/QorSSetEng.h"
#include "engine/window/QorSWndEng.h"
#include "game/frame/sGameManager.h"
#include "game/app/sActivity.h"
#include "game/data/SaveManager.h"
#include "game/data/sDataDecryptionKey.h"
#include "game/hit/OzrcCollSys.h"
#include "game/hit/OzrcHitSys.h"
#include "tests/engine/graphics/SceneGraphEngines.h"

#include <initializer_list>
#include <string>

class AppFixture : public SceneGraphEngines {
protected:
    void SetUp() override {
        SceneGraphEngines::SetUp();
        const std::string dir = std::string(OZ_BINARY_DIR) + "/tests/game/app/user/" +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        ASSERT_TRUE(platform::makeFolders(dir));
        platform::setUserFolderOverride(dir);
        QorDTI::buildTree();
        mEngine->init();
        QorSWndEng::create()->start();
        mInput = QorSInputEng::create();
        if (!mInput->hasDevice(QorSInputEng::kKeyboardId))
            mInput->addDevice(QorSInputEng::kKeyboardId, "keyboard");
        QorSApplication::create();
        QorSFileEng::create();
    }
    void TearDown() override {
        QorGameApplication::setCurrent(nullptr);
        Save::cManager::destroy();
        QorSWndEng::destroy();
        sActivity::destroy();
        OzrcHitSys::destroy();
        OzrcCollSys::destroy();
        sGameManager::destroy();
        sDataDecryptionKey::destroy();
        QorSAchievement::destroy();
        platform::steam::shutdown();
        QorSFileEng::destroy();
        QorSApplication::destroy();
        QorSInputEng::destroy();
        SceneGraphEngines::TearDown();
        getEngineHooks() = QorEngineHooks();
        QorSSetEng::setKindTable({});
        platform::setUserFolderOverride("");
    }
    QorSInputEng::QorKeyState& keyboard() { return mInput->getKeyState(QorSInputEng::kKeyboardId); }
    // One frame of the keyboard: exactly the keys given are down.
    void keys(std::initializer_list<int> down) {
        for (int code = 0; code < QorSInputEng::kKeyCount; ++code) {
            bool on = false;
            for (int d : down) on = on || d == code;
            keyboard().setKey(code, on);
        }
    }

    QorSInputEng* mInput = nullptr;
};
