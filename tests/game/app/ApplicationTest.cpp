#include "engine/core/QorJSONDecoder.h"
#include "engine/core/QorJSONValue.h"
#include "engine/core/QorLittleEndian.h"
#include "engine/runtime/QorEngineSettings.h"
#include "engine/window/QorSWndEng.h"
#include "engine/window/QorWnd.h"
#include "engine/window/QorWndHandlerBase.h"
#include "engine/window/QorWndView.h"
#include "game/app/bootGame.h"
#include "game/app/cSceneBoot.h"
#include "game/cipher/cDataCipher.h"
#include "game/data/cIniFile.h"
#include "game/data/cOZR2Suffix.h"
#include "game/frame/cApplication.h"
#include "game/frame/cScene.h"
#include "game/frame/cSceneManager.h"
#include "game/hit/cCollInfo.h"
#include "game/work/cHitInfo.h"
#include "tests/game/app/AppFixture.h"
#include "tests/support/Replaced.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

namespace {

constexpr int kSpace = 69, kEnter = 27, kEscape = 36, kHome = 82, kI = 9, kL = 12, kP = 16, kO = 15;

using Boot = AppFixture;

size_t indexOf(QorSingletonBase* singleton) {
    const auto& list = QorSingletonBase::getList();
    return size_t(std::distance(list.begin(), std::find(list.begin(), list.end(), singleton)));
}

std::shared_ptr<cApplication> bootOnce() {
    installGame();
    getEngineHooks().bootGame();
    return getCurrentApplication();
}

TEST_F(Boot, CreatesTheSingletonsInOrderThenTheApplication) {
    const uint32_t before = cApplication::getApplicationCount();
    std::shared_ptr<cApplication> app = bootOnce();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->getInstanceNumber(), before);
    EXPECT_EQ(cApplication::getApplicationCount(), before + 1);

    const size_t order[] = {
        indexOf(QorSAchievement::getInstance()), indexOf(sDataDecryptionKey::getInstance()),
        indexOf(sGameManager::getInstance()),    indexOf(OzrcCollSys::getInstance()),
        indexOf(OzrcHitSys::getInstance()),      indexOf(sActivity::getInstance()),
        indexOf(Save::cManager::getInstance())};
    EXPECT_TRUE(std::is_sorted(std::begin(order), std::end(order)));
    EXPECT_LT(order[6], QorSingletonBase::getList().size());
    EXPECT_STREQ(sDataDecryptionKey::getInstance()->mKeyText, getDataKeySetting());
    OzrcCollAreaLine& line = OzrcCollSys::getInstance()->getAreaLine();
    ASSERT_EQ(line.getBlockCount(), 2u);
    for (uint32_t b = 0; b < 2; ++b)
        for (uint8_t side = 0; side < 4; ++side) EXPECT_FALSE(line.getBlock(b)->isSet(side));
    EXPECT_NE(dynamic_cast<cHitInfo*>(OzrcHitSys::getInstance()->getHitInfo()), nullptr);
    ASSERT_NE(app->getConfig(), nullptr);
    ASSERT_NE(app->getMainView(), nullptr);
    EXPECT_EQ(QorSWndEng::getInstance()->getFocus(), static_cast<QorWnd*>(app->getMainView()));
    EXPECT_EQ(app->getSuffix(), getCurrentSuffix().get());

    // Only the handler on the main view holds the application.
    std::weak_ptr<cApplication> weak = app;
    app.reset();
    EXPECT_FALSE(weak.expired());

    // A second boot keeps every singleton and sets the key again.
    QorSingletonBase* key = sDataDecryptionKey::getInstance();
    QorSingletonBase* manager = sGameManager::getInstance();
    const size_t count = QorSingletonBase::getList().size();
    sDataDecryptionKey::getInstance()->mKeyText = nullptr;
    getEngineHooks().bootGame();
    EXPECT_EQ(sDataDecryptionKey::getInstance(), key);
    EXPECT_EQ(sGameManager::getInstance(), manager);
    EXPECT_EQ(QorSingletonBase::getList().size(), count);
    EXPECT_STREQ(sDataDecryptionKey::getInstance()->mKeyText, getDataKeySetting());
    EXPECT_NE(getCurrentApplication().get(), weak.lock().get()) << "the last built is current";
}

TEST_F(Boot, TheMainViewRegistersTheKindTableForTheSetLayers) {
    QorSSetEng::create();
    std::shared_ptr<cApplication> app = bootOnce();
    ASSERT_NE(app, nullptr);
    const QorSSetEng::QorKind* trigger = QorSSetEng::getInstance()->findKind(0x600F0);
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->rootIndex, 9);
    QorSSetEng::destroy();
}

TEST_F(Boot, AWindowOfAnotherShapeShowsTheGamesPictureCentredAt16By9) {
    std::shared_ptr<cApplication> app = bootOnce();
    ASSERT_NE(app, nullptr);
    const struct {
        uint16_t width, height;
        float viewWidth, viewHeight;
    } cases[] = {
        {1024, 768, 1024, 576}, {2560, 1080, 1920, 1080}, {1280, 720, 1280, 720}, {1025, 769, 1025, 577}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        // The window engine gives its root view the back buffer's size.
        QorSWndEng::getInstance()->getRootView()->setRect(0.0f, 0.0f, c.width, c.height);
        QorSWndEng::getInstance()->update();
        const QorWndView* view = app->getMainView();
        EXPECT_EQ(view->getSize().width, c.viewWidth);
        EXPECT_EQ(view->getSize().height, c.viewHeight);
        const QorWnd::QorRect rect = view->getScreenRect();
        EXPECT_NEAR(rect.left + rect.right, 0.0f, 1.0f) << "centred across";
        EXPECT_NEAR(rect.bottom + rect.top, 0.0f, 1.0f) << "centred up and down";
    }
}

TEST_F(Boot, RestartBuildsTheFlowAfreshFromTheBootScene) {
    std::shared_ptr<cApplication> app = bootOnce();
    ASSERT_NE(app, nullptr);
    cSceneManager* first = app->getSceneManager();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->getEntries().size(), 1u);
    EXPECT_EQ(first->getEntries()[0].mClass, &cSceneBoot::sMyDTI);
    EXPECT_NE(dynamic_cast<cSceneBoot*>(first->getEntries()[0].mScene.get()), nullptr);
    EXPECT_EQ(first->getMask(), nullptr);
    EXPECT_FALSE(first->isFadedOut());
    app->setCurrentScene(first->getEntries()[0].mScene.get());
    EXPECT_FALSE(isHardMode());
    Save::cManager::getInstance()->setCurrentSlot(10);
    EXPECT_TRUE(isHardMode());
    const QorTWeakPointer<cSceneManager> firstLink(first);
    const QorTWeakPointer<cOZR2Suffix> suffix(getCurrentSuffix().get());
    const uint32_t save = Save::cManager::getInstance()->getSerial();

    app->restartGame();
    cSceneManager* second = app->getSceneManager();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(isReplaced(firstLink, second));
    EXPECT_EQ(app->getCurrentScene(), nullptr);
    EXPECT_EQ(second->getEntries().size(), 1u);
    EXPECT_TRUE(isReplaced(suffix, app->getSuffix()));
    EXPECT_EQ(app->getSuffix(), getCurrentSuffix().get());
    ASSERT_NE(Save::cManager::getInstance(), nullptr);
    EXPECT_NE(Save::cManager::getInstance()->getSerial(), save);
    EXPECT_FALSE(mInput->isDisabled());
}

TEST_F(Boot, TheSoftResetCombinationRestartsOncePerPress) {
    std::shared_ptr<cApplication> app = bootOnce();
    ASSERT_NE(app, nullptr);
    QorSApplication* frames = QorSApplication::getInstance();
    int restarts = 0;
    QorTWeakPointer<cSceneManager> seen(app->getSceneManager());
    // The keys are set here; the input engine must not poll over them.
    auto frame = [&](std::initializer_list<int> down) {
        keys(down);
        mInput->setDisabled(true);
        frames->update();
        if (isReplaced(seen, app->getSceneManager())) ++restarts;
        seen = app->getSceneManager();
    };
    frame({kI, kL, kP});
    EXPECT_EQ(restarts, 0);
    frame({kI, kL, kP, kO});
    EXPECT_EQ(restarts, 1);
    frame({kI, kL, kP, kO});
    frame({kI, kL, kP, kO});
    EXPECT_EQ(restarts, 1) << "held: no further restart";
    frame({});
    frame({kI, kL, kP, kO});
    EXPECT_EQ(restarts, 2) << "all four in one frame";
}

TEST_F(Boot, ScreenModesFrameRatesAndTitles) {
    std::shared_ptr<cApplication> app = bootOnce();
    ASSERT_NE(app, nullptr);
    QorEngineSettings& settings = getEngineSettings();
    const struct {
        uint8_t mode;
        int16_t width, height;
    } sizes[] = {{1, 1920, 1080}, {2, 1600, 900}, {3, 1366, 768},
                 {4, 1280, 720},  {5, 1024, 576}, {9, 1280, 720}};
    for (const auto& size : sizes) {
        settings.displayMode = 2;
        app->getConfig()->getScreenMode()[0] = size.mode;
        app->applyScreenMode();
        EXPECT_EQ(settings.requestedClientWidth, size.width) << int(size.mode);
        EXPECT_EQ(settings.requestedClientHeight, size.height) << int(size.mode);
        EXPECT_TRUE(settings.windowResizeRequested);
        EXPECT_EQ(settings.displayMode, 0);
    }
    settings.requestedClientWidth = 0;
    app->getConfig()->getScreenMode()[0] = 0;
    app->applyScreenMode();
    EXPECT_EQ(settings.displayMode, 2);
    EXPECT_EQ(settings.requestedClientWidth, 0);

    QorSApplication* frames = QorSApplication::getInstance();
    const struct {
        uint32_t fps;
        float speed;
    } rates[] = {{120, 0.5f}, {30, 2.0f}, {60, 1.0f}, {90, 0.5f}};
    for (const auto& rate : rates) {
        cApplication::setFrameRate(rate.fps);
        EXPECT_EQ(frames->speed, rate.speed) << rate.fps;
        EXPECT_FLOAT_EQ(frames->frameInterval, 1.0f / float(rate.fps));
        EXPECT_EQ(frames->framesPerSecond, int32_t(rate.fps));
        EXPECT_EQ(settings.frameRate, rate.fps);
    }

    for (int language : {1, 2, 5, 11, 12})
        EXPECT_STREQ(cApplication::getWindowTitle(language), "Orvanta Zephrin 2");
    for (int language : {0, 9, 10}) EXPECT_STRNE(cApplication::getWindowTitle(language), "Orvanta Zephrin 2");
}

class Buttons : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        app = std::make_shared<cApplication>();
        QorGameApplication::setCurrent(app);
    }
    void TearDown() override {
        app.reset();
        AppFixture::TearDown();
    }
    std::shared_ptr<cApplication> app;
};

TEST_F(Buttons, DefaultsSwapDebugButtonsAndFocus) {
    keys({kSpace});
    for (int32_t button : {BtnA, ActionJump, Decide}) {
        EXPECT_TRUE(app->isButtonOn(button)) << button;
        EXPECT_TRUE(app->isButtonTriggered(button)) << button;
        EXPECT_TRUE(app->isButtonRepeated(button)) << button;
    }
    EXPECT_FALSE(app->isButtonOn(Cancel));

    // The swap exchanges Decide and Cancel only.
    Save::cManager* save = Save::cManager::create();
    save->getSystemData()[Save::kSwapConfirmOffset] = 1;
    EXPECT_TRUE(cApplication::isButtonSwapped());
    EXPECT_FALSE(app->isButtonOn(Decide));
    EXPECT_TRUE(app->isButtonOn(BtnA));
    keys({kEscape});
    EXPECT_TRUE(app->isButtonOn(Decide));
    EXPECT_FALSE(app->isButtonOn(Cancel));
    keys({kEnter});
    EXPECT_TRUE(app->isButtonOn(Cancel));
    save->getSystemData()[Save::kSwapConfirmOffset] = 0;
    EXPECT_TRUE(app->isButtonOn(Decide));

    keys({kHome, 81});
    EXPECT_FALSE(app->isButtonOn(Debug0));
    EXPECT_FALSE(app->isButtonOn(Debug1));
    EXPECT_TRUE(app->isButtonTriggered(Debug0));
    EXPECT_TRUE(app->isButtonTriggered(Debug1));

    // A debug window with the focus takes every test; no focus gives it back.
    keys({kSpace});
    struct TakesFocus : QorWnd::QorHandler {
        void onFocusQuery(QorWnd*, bool& answer) override { answer = true; }
    };
    QorWnd* debug = new QorWnd(nullptr);
    debug->addHandler(new TakesFocus);
    QorSWndEng::getInstance()->setFocus(debug);
    ASSERT_EQ(QorSWndEng::getInstance()->getFocus(), debug);
    EXPECT_FALSE(app->isButtonOn(BtnA));
    EXPECT_FALSE(app->isButtonTriggered(BtnA));
    EXPECT_FALSE(app->isButtonRepeated(BtnA));
    QorSWndEng::getInstance()->setFocus(nullptr);
    EXPECT_TRUE(app->isButtonOn(BtnA));
}

TEST_F(Buttons, PadMapOnItsDeviceAndFromACalibration) {
    QorSInputEng::QorKeyState& pad = mInput->addDevice(16, "pad");
    pad.setKey(12, true);
    EXPECT_TRUE(app->isButtonOn(Decide));
    EXPECT_TRUE(app->isButtonOn(ActionJump));

    int32_t calibration[25] = {17};
    for (int i = 0; i < 24; ++i) calibration[1 + i] = 40 + i;
    calibration[1 + 4] = 12; // A
    applyPadCalibration(calibration);
    const PadMap& map = app->getPadMap();
    EXPECT_EQ(map.mDeviceId, 17);
    EXPECT_EQ(map.mButtons.counts[ActionAttack03], 0);
    EXPECT_EQ(map.mButtons.counts[Debug0], 1);
    EXPECT_EQ(map.mButtons.codes[Debug0][0], 40 + 14) << "select";
    EXPECT_EQ(map.mButtons.counts[ActionLeft], 2);
    EXPECT_EQ(map.mButtons.codes[ActionLeft][0], 40 + 18);
    EXPECT_EQ(map.mButtons.codes[ActionLeft][1], 40 + 2);
    EXPECT_EQ(map.mButtons.codes[ActionShot][0], 40 + 6) << "X by the new save's assignment";
    EXPECT_EQ(map.mButtons.codes[ActionJump][0], 12);
    EXPECT_FALSE(app->isButtonOn(Decide)) << "device 16 no longer read";
    mInput->addDevice(17, "pad").setKey(12, true);
    EXPECT_TRUE(app->isButtonOn(Decide));
}

QorJSONValue::SPtr parse(const char* text) {
    QorJSONValue::SPtr root(new QorJSONValue);
    EXPECT_TRUE(QorJSONDecoder::parseText(*root, text, std::char_traits<char>::length(text)));
    return root;
}

TEST_F(Buttons, KeySettingsDocuments) {
    QorJSONValue::SPtr doc = parse(R"({"CurrentDeviceId":"16","Devices":{"16":{"MenuLeft":"2/32/3/1/9"},)"
                                   R"("0":{"BtnA":"10"}}})");
    EXPECT_TRUE(app->loadButtonMaps(doc.get()));
    const ButtonCodeMap& pad = app->getPadMap().mButtons;
    EXPECT_EQ(pad.counts[MenuLeft], 4);
    EXPECT_EQ((std::vector<int>(pad.codes[MenuLeft], pad.codes[MenuLeft] + 4)),
              (std::vector<int>{2, 32, 3, 1}));
    EXPECT_EQ(pad.codes[BtnA][0], 12) << "no member keeps the default";
    EXPECT_EQ(app->getKeyboardMap().mButtons.codes[BtnA][0], 10);

    // Without the current device the pad keeps its defaults; "0" is still read.
    doc = parse(R"({"CurrentDeviceId":"20","Devices":{"0":{"Decide":"5"}}})");
    EXPECT_TRUE(app->loadButtonMaps(doc.get()));
    EXPECT_EQ(app->getPadMap().mDeviceId, 20);
    EXPECT_EQ(app->getPadMap().mButtons.counts[MenuLeft], 2);
    EXPECT_EQ(app->getPadMap().mButtons.codes[MenuLeft][0], 2);
    EXPECT_EQ(app->getKeyboardMap().mButtons.counts[Decide], 1);
    EXPECT_EQ(app->getKeyboardMap().mButtons.codes[Decide][0], 5);

    EXPECT_FALSE(app->loadButtonMaps(nullptr));
    EXPECT_EQ(app->getKeyboardMap().mButtons.codes[Decide][0], kEnter) << "defaults";
    EXPECT_EQ(app->getPadMap().mDeviceId, 16);
}

TEST(Random, FixedSeedsRangesAndNoScene) {
    auto app = std::make_shared<cApplication>();
    cApplication copy;
    EXPECT_EQ(app->randInt(0), 3701687786u);
    EXPECT_EQ(copy.randInt(1), 0u);
    EXPECT_EQ(copy.randInt(0), app->randInt(0)) << "n = 1 still steps";
    EXPECT_EQ(app->randFloat(5.0f, 5.0f), 5.0f);
    EXPECT_EQ(app->randFloat(3.0f, 1.0f), 1.0f);
    EXPECT_EQ(copy.randInt(0), app->randInt(0)) << "an empty range does not step";
    const uint32_t raw = copy.randInt(0);
    EXPECT_EQ(app->randInt(7), raw % 7);
    const float u = app->randFloat(2.0f, 4.0f);
    EXPECT_FLOAT_EQ(u, 2.0f + 2.0f * (float(copy.randInt(0)) * 2.3283064e-10f));

    QorGameApplication::setCurrent(app);
    EXPECT_EQ(getRandomU32(), 0u);
    EXPECT_EQ(getRandomFloat(), 0.0f);
    EXPECT_EQ(copy.randInt(0), app->randInt(0)) << "no step without a scene";
    EXPECT_FALSE(isHardMode()) << "no scene, even without save data";
    QorGameApplication::setCurrent(nullptr);
}

} // namespace
