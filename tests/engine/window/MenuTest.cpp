#include "engine/window/QorWndButton.h"
#include "engine/window/QorWndMenu.h"

#include "tests/engine/window/ControlEngines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;
using Entry = QorWndMenu::QorEntry;

class MenuLog : public QorWnd::QorHandler {
public:
    explicit MenuLog(Log& log) : mLog(log) {}
    void onMenuItem(QorWnd*, const QorWndTreeView::QorMenuItemInfo& info) override {
        auto* item = dynamic_cast<QorWndMenu::QorItem*>(info.item);
        mLog.push_back(std::string("chose ") + (item ? item->mCommand.getValue().getText() : "?"));
    }
    void onMenuItemShow(QorWnd* wnd, const QorWndTreeView::QorMenuItemShowInfo& info) override {
        const uint32_t code = static_cast<QorWndMenu*>(wnd)->codeOf(info.menuNode);
        mLog.push_back("show " + std::to_string(code) + " " + info.item->getLabel().getText());
    }
    Log& mLog;
};

class MenuTest : public ControlEngines {
protected:
    // A 600 wide bar at y 200 with entries 1 "File" (Open, Save) and 2 "Tools" (Keys).
    void SetUp() override {
        ControlEngines::SetUp();
        mBar = new QorWndMenu(nullptr); // the window tree owns it
        mBar->setRect(0.0f, 200.0f, 600.0f, 30.0f);
        mBar->addHandler(new MenuLog(mLog));
        mFile = mBar->addEntry(1, QorVariant(QorString("File")));
        addItem(mFile, "Open");
        addItem(mFile, "Save");
        mTools = mBar->addEntry(2, QorVariant(QorString("Tools")));
        addItem(mTools, "Keys");
        frames();
    }
    QorWndTreeView::QorItem* addItem(QorWndTreeView* list, const char* label) {
        QorWndTreeView::QorItem::SPtr item(
            new QorWndMenu::QorItem(list, label, QorVariant(QorString(label))));
        list->moveItem(nullptr, item.get(), 0);
        return item.get();
    }
    // Screen x of the entry's caption centre.
    float centreOf(uint32_t code) {
        Entry* e = mBar->findEntry(code);
        return e->captionSprite->mSprite->mLocalMatrix.get(3, 0) + e->captionSprite->mBounds.width / 2.0f;
    }
    void click(float x, float y) {
        mouse(kDown, x, y);
        frames();
        mouse(kUp, x, y);
        frames();
    }
    void move(float x, float y) {
        mouse(kMove, x, y);
        frames();
    }
    float glow(uint32_t code) { return mBar->findEntry(code)->entrySprite->mAddColor.r; }

    QorWndMenu* mBar = nullptr;
    QorWndTreeView* mFile = nullptr;
    QorWndTreeView* mTools = nullptr;
    Log mLog;
};

} // namespace

TEST_F(MenuTest, EntriesRunFromTheLeftInCodeOrderOnABarOfTheTextHeight) {
    const float s = mBar->getTextSize();
    EXPECT_EQ(mBar->getSize().height, s + 4.0f);
    Entry* file = mBar->findEntry(1);
    Entry* tools = mBar->findEntry(2);
    const float fileWidth = file->captionSprite->mBounds.width;
    ASSERT_GT(fileWidth, 0.0f);
    EXPECT_EQ(file->captionSprite->mSprite->mLocalMatrix.get(3, 0), 12.0f - 300.0f);
    EXPECT_EQ(tools->captionSprite->mSprite->mLocalMatrix.get(3, 0), 12.0f - 300.0f + fileWidth + 24.0f);
    const auto light = quadsOf(*file->entrySprite);
    ASSERT_EQ(light.size(), 1u);
    EXPECT_EQ(light[0].x, fileWidth / 2.0f);
    EXPECT_EQ(light[0].width, fileWidth + 24.0f);
    EXPECT_EQ(light[0].height, s + 4.0f);

    const float right =
        tools->captionSprite->mSprite->mLocalMatrix.get(3, 0) + tools->captionSprite->mBounds.width;
    EXPECT_EQ(mBar->entryAt(right + 12.0f), tools);
    EXPECT_EQ(mBar->entryAt(right + 13.0f), nullptr);
    EXPECT_EQ(mBar->entryAt(12.0f - 300.0f - 12.0f), file);
}

TEST_F(MenuTest, AClickOpensTheEntrysListBelowItAndClosesTheOthers) {
    click(centreOf(1), 200.0f);
    ASSERT_TRUE(mFile->mVisible);
    EXPECT_EQ(mWindows->getFocus(), mBar);
    EXPECT_EQ(mLog, (Log{"show 1 Open", "show 1 Save"}));
    Entry* file = mBar->findEntry(1);
    EXPECT_FLOAT_EQ(file->entrySprite->mModColor.b, mWindows->getThemeColor(10)[2]);
    const float s = mBar->getTextSize();
    const float lw = mFile->getContentWidth() + 40.0f, lh = mFile->getContentHeight() + 20.0f;
    EXPECT_EQ(mFile->getSize().width, lw);
    EXPECT_EQ(mFile->getSize().height, lh);
    EXPECT_EQ(mFile->getX(), std::trunc(lw / 2.0f + file->captionSprite->mSprite->mLocalMatrix.get(3, 0)));
    EXPECT_EQ(mFile->getY(), std::trunc(-lh / 2.0f - (s + 4.0f) / 2.0f));

    mLog.clear();
    click(centreOf(2), 200.0f);
    EXPECT_FALSE(mFile->mVisible);
    EXPECT_TRUE(mTools->mVisible);
    EXPECT_FLOAT_EQ(file->entrySprite->mModColor.b, mWindows->getThemeColor(1)[2]);

    // Far right of every caption: nothing changes.
    click(280.0f, 200.0f);
    EXPECT_TRUE(mTools->mVisible);

    mBar->mNoFocus = 1;
    mWindows->setFocus(nullptr);
    mBar->openEntry(mBar->findEntry(1));
    EXPECT_TRUE(mFile->mVisible);
    EXPECT_EQ(mWindows->getFocus(), nullptr) << "opening leaves the focus alone";
}

TEST_F(MenuTest, MovesOnlyLightEntriesUntilTheBarIsClickedThenSwitchLists) {
    move(centreOf(1), 200.0f);
    move(centreOf(2), 200.0f);
    EXPECT_FALSE(mFile->mVisible);
    EXPECT_FALSE(mTools->mVisible);
    EXPECT_EQ(mBar->mCurrentEntry, mBar->findEntry(2));
    EXPECT_FLOAT_EQ(glow(2), mWindows->getThemeColor(5)[0]);
    EXPECT_TRUE(mLog.empty());

    click(centreOf(1), 200.0f);
    mLog.clear();
    move(centreOf(2), 200.0f);
    EXPECT_FALSE(mFile->mVisible);
    EXPECT_TRUE(mTools->mVisible);
    move(centreOf(2) + 1.0f, 200.0f);
    EXPECT_TRUE(mTools->mVisible);
    EXPECT_EQ(mLog, (Log{"show 2 Keys", "show 2 Keys"})) << "each move offers the items again";
    move(280.0f, 200.0f);
    EXPECT_FALSE(mTools->mVisible);
    EXPECT_FALSE(mFile->mVisible);
}

TEST_F(MenuTest, LosingTheFocusClosesEveryList) {
    auto* other = new QorWndButton(nullptr, "other");
    other->setRect(0.0f, -250.0f, 100.0f, 30.0f);
    click(centreOf(1), 200.0f);
    ASSERT_TRUE(mFile->mVisible);
    mWindows->setFocus(other);
    EXPECT_FALSE(mFile->mVisible);
    EXPECT_FALSE(mTools->mVisible);
}

TEST_F(MenuTest, ChoosingAnItemTellsOnceAndClosesTheLists) {
    click(centreOf(1), 200.0f);
    ASSERT_TRUE(mFile->mVisible);
    mLog.clear();
    QorWndTreeView::QorItem* save = mFile->getRoot()->getChild("Save");
    const QorMatrix contents = mFile->getContents()->getWorldTransform();
    click(contents.get(3, 0) + save->getRowX() + 20.0f, contents.get(3, 1) + save->getRowY() - 8.0f);
    EXPECT_EQ(mLog, Log{"chose Save"});
    EXPECT_FALSE(mFile->mVisible);
}

TEST_F(MenuTest, TheGlowOfALeftEntryFadesInFifteenFrames) {
    move(centreOf(1), 200.0f);
    EXPECT_FLOAT_EQ(glow(1), 0.15f);
    move(centreOf(1), 100.0f); // off the bar
    for (int i = 1; i < 15; ++i) {
        EXPECT_GT(glow(1), 0.0f) << i;
        frames();
    }
    EXPECT_NEAR(glow(1), 0.0f, 1e-6f);
    frames();
    EXPECT_EQ(glow(1), 0.0f);
}
