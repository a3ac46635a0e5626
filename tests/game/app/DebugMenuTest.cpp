#include "engine/core/QorObjSeqHitRect.h"
#include "engine/font/QorSFontEng.h"
#include "engine/graphics/QorSGraEng.h"
#include "engine/platform/Audio.h"
#include "engine/runtime/QorSApplication.h"
#include "engine/sound/QorSSoundEng.h"
#include "engine/window/QorWndButton.h"
#include "engine/window/QorWndLabel.h"
#include "engine/window/QorWndMenu.h"
#include "engine/window/QorWndView.h"
#include "game/app/bootGame.h"
#include "game/app/cWndMenu.h"
#include "game/frame/cApplication.h"
#include "game/frame/cSceneManager.h"
#include "tests/game/app/AppFixture.h"
#include "tests/support/Replaced.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr uint32_t kShift = 1;

class Counter : public QorTask {
public:
    explicit Counter(int& count) : mCount(count) {}
    bool update() override {
        ++mCount;
        return false;
    }
    int& mCount;
};

class DebugMenu : public AppFixture {
public:
    void SetUp() override {
        AppFixture::SetUp();
        QorSFontEng::create();
        QorSSoundEng* sound = QorSSoundEng::create();
        if (sound->getAudioOutput()) sound->getAudioOutput()->closeDevice();
        QorObjSeqHitRectDisplay::setAll(false);
        menu = cWndMenu::create();
    }
    void TearDown() override {
        menu.reset();
        app.reset();
        AppFixture::TearDown();
        QorSFontEng::destroy();
        QorSSoundEng::destroy();
        QorObjSeqHitRectDisplay::setAll(false);
    }
    void boot() {
        installGame();
        getEngineHooks().bootGame();
        app = getCurrentApplication();
        ASSERT_NE(app, nullptr);
        app->getSceneManager()->addChild(new Counter(count));
    }
    cWndMenuHandler& handler() {
        return static_cast<cWndMenuHandler&>(*menu->getWindow()->getHandlers().back());
    }
    QorWndButton* button(const char* code) {
        for (QorWnd* w = menu->getWindow()->getFirstChild(); w; w = w->getNextSibling())
            if (auto* b = dynamic_cast<QorWndButton*>(w); b && b->getTag() == code) return b;
        return nullptr;
    }
    // A click on the menu's button, or a window carrying a tag no button has.
    void press(const char* tag, uint32_t modifiers = 0) {
        if (QorWndButton* b = button(tag)) return b->click(modifiers);
        QorWnd* other = new QorWnd(menu->getWindow()); // the tree owns it
        other->mTag = tag;
        handler().onClick(other, modifiers);
    }
    void choose(const char* code) {
        QorWndTreeView* list = menu->getMenuBar()->findEntry(1)->itemList;
        QorWndTreeView::QorItem* item = list->getRoot()->findChild(code);
        ASSERT_NE(item, nullptr) << code;
        QorWndTreeView::QorMenuItemInfo info;
        info.item = item;
        menu->getMenuBar()->forEachHandler(
            [&](QorWnd::QorHandler& h) { h.onMenuItem(menu->getMenuBar(), info); });
    }
    // One frame of the application with the keyboard left as the test set it.
    void frame() {
        const bool disabled = mInput->isDisabled();
        mInput->setDisabled(true);
        QorSApplication::getInstance()->update();
        mInput->setDisabled(disabled);
    }
    float volume() const { return QorSSoundEng::getInstance()->getAudioOutput()->getMasterVolume(); }
    cSceneManager* manager() const { return app->getSceneManager(); }

    cWndMenu::SPtr menu;
    std::shared_ptr<cApplication> app;
    int count = 0;
};

TEST_F(DebugMenu, WithoutAnApplicationNothingActs) {
    ASSERT_EQ(getCurrentApplication(), nullptr);
    for (const char* code : {"HitDisp", "ToggleVolume", "Pause", "BootApp"}) press(code, kShift);
    choose("BootApplication");
    EXPECT_FALSE(handler().mHitDisp);
    EXPECT_FALSE(handler().mMuted);
    EXPECT_EQ(QorObjSeqHitRectDisplay::getList1Word(), 0u);
    EXPECT_FALSE(mInput->isDisabled());
    EXPECT_EQ(getCurrentApplication(), nullptr);
}

TEST_F(DebugMenu, HitDispTogglesBothSwitchesAndToggleVolumeMutes) {
    boot();
    press("HitDisp");
    EXPECT_TRUE(handler().mHitDisp);
    EXPECT_EQ(QorObjSeqHitRectDisplay::getList1Word(), QorObjSeqHitRectDisplay::kOnMarker);
    EXPECT_EQ(QorObjSeqHitRectDisplay::getList2Word(), QorObjSeqHitRectDisplay::kOnMarker);
    press("HitDisp");
    EXPECT_FALSE(handler().mHitDisp);
    EXPECT_EQ(QorObjSeqHitRectDisplay::getList1Word(), 0u);
    EXPECT_EQ(QorObjSeqHitRectDisplay::getList2Word(), 0u);

    EXPECT_FLOAT_EQ(volume(), 0.95f) << "as the application starts it";
    press("ToggleVolume");
    EXPECT_EQ(volume(), 0.0f);
    EXPECT_TRUE(handler().mMuted);
    press("ToggleVolume");
    EXPECT_EQ(volume(), 1.0f);
    EXPECT_FALSE(handler().mMuted);
}

TEST_F(DebugMenu, PauseHoldsAndStepsRunResumes) {
    boot();
    frame();
    frame();
    ASSERT_EQ(count, 2);

    press("Pause", kShift);
    EXPECT_TRUE(mInput->isDisabled());
    frame();
    EXPECT_EQ(count, 2) << "held";
    press("Pause", kShift);
    EXPECT_EQ(count, 3) << "one step";
    frame();
    frame();
    EXPECT_EQ(count, 3) << "still held";
    EXPECT_TRUE(mInput->isDisabled());
    EXPECT_EQ(QorSWndEng::getInstance()->getFocus(), static_cast<QorWnd*>(app->getMainView()));

    press("Run", kShift);
    EXPECT_FALSE(mInput->isDisabled());
    frame();
    frame();
    EXPECT_EQ(count, 5);

    // Without Shift only the input is frozen and freed.
    press("Pause");
    EXPECT_TRUE(mInput->isDisabled());
    frame();
    EXPECT_EQ(count, 6);
    press("Run");
    EXPECT_FALSE(mInput->isDisabled());
}

TEST_F(DebugMenu, ResetAppRestartsAndResetPosResetsTheView) {
    boot();
    const QorTWeakPointer<cSceneManager> first(manager());
    press("ResetApp");
    ASSERT_TRUE(isReplaced(first, manager()));
    ASSERT_EQ(manager()->getEntries().size(), 1u);
    EXPECT_STREQ(manager()->getEntries()[0].mClass->getName(), "cSceneBoot");

    int told = 0;
    app->mViewListeners[1] = [&told] { ++told; };
    app->mMainViewParams.mLocalMatrix.setTranslation(30.0f, 40.0f, 0.0f);
    press("ResetPos");
    EXPECT_EQ(told, 1);
    const QorMatrix& m = app->mMainViewParams.mLocalMatrix;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(m.get(r, c), r == c ? 1.0f : 0.0f) << r << c;
}

TEST_F(DebugMenu, UnknownAndInertCodesChangeNothing) {
    boot();
    const QorTWeakPointer<cSceneManager> first(manager());
    const uint32_t applications = cApplication::getApplicationCount();
    for (const char* tag :
         {"ResetPos ", "hitdisp", "HITDISP", "Pause ", "", "ChangeWindowSize", "ShowGraphLog"})
        press(tag, kShift);
    for (int i = 0; i < cWndMenu::kItemCount; ++i)
        if (std::string(cWndMenu::getItemCode(i)) != "BootApplication") choose(cWndMenu::getItemCode(i));
    EXPECT_FALSE(isReplaced(first, manager()));
    EXPECT_EQ(cApplication::getApplicationCount(), applications);
    EXPECT_EQ(getCurrentApplication(), app);
    EXPECT_EQ(QorObjSeqHitRectDisplay::getList1Word(), 0u);
    EXPECT_FLOAT_EQ(volume(), 0.95f);
    EXPECT_FALSE(mInput->isDisabled());
    EXPECT_FALSE(handler().mHitDisp);
}

// Applications are counted for the whole process: each case runs in a fresh
// copy of the test program, which starts at none.
void bootUpToFour(bool fromMenuItem, DebugMenu& test) {
    while (cApplication::getApplicationCount() < 2) std::make_shared<cApplication>(); // ended at once
    test.boot();                                                                      // the third
    if (cApplication::getApplicationCount() != 3) std::exit(2);
    const std::shared_ptr<cApplication> third = getCurrentApplication();
    fromMenuItem ? test.choose("BootApplication") : test.press("BootApp");
    const std::shared_ptr<cApplication> fourth = getCurrentApplication();
    if (cApplication::getApplicationCount() != 4 || fourth == third) std::exit(3);
    if (fourth->getName() != (fromMenuItem ? "" : "cSceneDebugNetwork")) std::exit(4);
    // At four nothing more is made, whichever of them has ended.
    test.press("BootApp");
    test.choose("BootApplication");
    if (cApplication::getApplicationCount() != 4 || getCurrentApplication() != fourth) std::exit(5);
    std::exit(0);
}

TEST_F(DebugMenu, BootAppAndBootApplicationMakeUpToFourApplications) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(bootUpToFour(false, *this), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(bootUpToFour(true, *this), ::testing::ExitedWithCode(0), "");
}

TEST_F(DebugMenu, TheLabelShowsUpdateAndRenderMilliseconds) {
    struct Case {
        float sum, count, render;
        const char* text;
    };
    for (const Case& c : {Case{0.25f, 10.0f, 0.0049f, "C:25 G:4"}, Case{0.1f, 6.0f, 0.0f, "C:16 G:0"},
                          Case{0.5f, 0.0f, 0.0f, "C:0 G:0"}, Case{0.0f, 3.0f, 0.0309f, "C:0 G:30"}})
        EXPECT_STREQ(cWndMenuHandler::formatTimes(c.sum, c.count, c.render).getText(), c.text) << c.text;

    QorSApplication* engine = QorSApplication::getInstance();
    engine->frameTimeSum = 0.25f;
    engine->frameTimeCount = 10.0f;
    QorSWndEng::getInstance()->update();
    const std::string shown = menu->getTimeLabel()->getText().getText();
    EXPECT_EQ(shown.rfind("C:25 G:", 0), 0u) << shown;
}

} // namespace
