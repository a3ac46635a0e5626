#include "engine/core/QorSync.h"
#include "engine/window/QorWndButton.h"
#include "engine/window/QorWndPullDown.h"
#include "engine/window/QorWndView.h"

#include "tests/engine/window/ControlEngines.h"
#include "tests/engine/window/FixedItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Item = QorWndTreeView::QorItem;
using Log = std::vector<std::string>;

class SelectLog : public QorWnd::QorHandler {
public:
    explicit SelectLog(Log& log) : mLog(log) {}
    void onSelectionChanged(QorWnd*, QorWndTreeView::QorItem* item) override {
        mLog.push_back(item ? item->getName().getText() : "null");
    }
    Log& mLog;
};

class PullDownTest : public ControlEngines {
protected:
    // A 400 x 30 field at the screen's centre, listened to.
    QorWndPullDown* makePullDown(float maxHeight = 256.0f) {
        auto* pull = new QorWndPullDown(nullptr, maxHeight); // the window tree owns it
        pull->setRect(0.0f, 100.0f, 400.0f, 30.0f);
        pull->addHandler(new SelectLog(mLog));
        frames();
        return pull;
    }
    Item* add(QorWndPullDown* pull, const char* name, float width = 100.0f, float height = 20.0f) {
        Item::SPtr item(new FixedItem(pull->getItemList(), name, width, height));
        pull->addItem(item.get());
        return item.get();
    }
    void click(const QorWnd* wnd, float dx = 0.0f, float dy = 0.0f) {
        const QorMatrix world = wnd->getWorldTransform();
        mouse(kDown, world.get(3, 0) + dx, world.get(3, 1) + dy);
        frames();
        mouse(kUp, world.get(3, 0) + dx, world.get(3, 1) + dy);
        frames();
    }
    void clickRow(QorWndPullDown* pull, Item* item) {
        const QorMatrix contents = pull->getItemList()->getContents()->getWorldTransform();
        click(pull->getItemList()->getContents(),
              item->getRowX() + 40.0f - contents.get(3, 0) + contents.get(3, 0), item->getRowY() - 10.0f);
    }

    Log mLog;
};

} // namespace

TEST_F(PullDownTest, TheListHangsBelowTheFieldWithItsContentHeightCappedByTheMaximum) {
    struct Case {
        float maxHeight, itemWidth, expected;
    };
    // 15 rows of 20: content height 300.
    for (const Case& c :
         {Case{256.0f, 100.0f, 256.0f}, Case{1000.0f, 100.0f, 318.0f}, Case{1000.0f, 600.0f, 338.0f}}) {
        QorWndPullDown* pull = makePullDown(c.maxHeight);
        for (int i = 0; i < 15; ++i) add(pull, ("i" + std::to_string(i)).c_str(), c.itemWidth);
        ASSERT_EQ(pull->getItemList()->getContentHeight(), 300.0f);
        pull->openList(true);
        QorWndTreeView* list = pull->getItemList();
        EXPECT_EQ(list->getParentWnd(), mRoot);
        EXPECT_TRUE(pull->isListOpen());
        EXPECT_EQ(list->getSize().height, c.expected) << c.maxHeight << " " << c.itemWidth;
        EXPECT_EQ(list->getSize().width, 400.0f);
        EXPECT_EQ(list->getY(), -c.expected / 2.0f - 15.0f);
        EXPECT_EQ(list->getWorldTransform().get(3, 1), 100.0f - c.expected / 2.0f - 15.0f);
        EXPECT_EQ(mWindows->getFocus(), list->getContents());
        frames();
        EXPECT_EQ(list->getWorldTransform().get(3, 1), 100.0f - c.expected / 2.0f - 15.0f)
            << "follows the field";
        pull->openList(false);
        EXPECT_EQ(list->getParentWnd(), pull);
        EXPECT_FALSE(pull->isListOpen());
        EXPECT_EQ(mWindows->getFocus(), nullptr);
    }
}

TEST_F(PullDownTest, UpAndDownOnTheFieldWrapPastTheRootAndTellOnce) {
    QorWndPullDown* pull = makePullDown();
    Item* a = add(pull, "a");
    add(pull, "b");
    Item* c = add(pull, "c");
    mWindows->setFocus(pull->getItemView());
    key(QorWndTreeView::kKeyDown);
    frames();
    EXPECT_TRUE(mLog.empty()) << "nothing selected: keys do nothing";

    pull->setSelectedItem(c, false);
    key(QorWndTreeView::kKeyDown);
    frames();
    EXPECT_EQ(pull->getSelectedItem(), a);
    EXPECT_EQ(mLog, Log{"a"});
    key(QorWndTreeView::kKeyUp);
    frames();
    EXPECT_EQ(pull->getSelectedItem(), c);
    EXPECT_EQ(mLog, (Log{"a", "c"}));
    EXPECT_TRUE(c->isSelected());
    EXPECT_FALSE(a->isSelected());
    EXPECT_EQ(mWindows->getFocus(), pull->getItemView());
    EXPECT_FALSE(pull->isListOpen());
}

TEST_F(PullDownTest, TheButtonTogglesTheListAndChoosingAnItemClosesIt) {
    QorWndPullDown* pull = makePullDown();
    add(pull, "a");
    Item* b = add(pull, "b");
    click(pull->getDropButton());
    ASSERT_TRUE(pull->isListOpen());
    frames();
    // The list's focus loss to the button leaves the toggling to the button.
    click(pull->getDropButton());
    EXPECT_FALSE(pull->isListOpen());
    EXPECT_TRUE(mLog.empty());

    click(pull->getDropButton());
    ASSERT_TRUE(pull->isListOpen());
    frames();
    clickRow(pull, b);
    EXPECT_FALSE(pull->isListOpen());
    EXPECT_EQ(pull->getSelectedItem(), b);
    EXPECT_EQ(mLog, Log{"b"});
    EXPECT_EQ(mWindows->getFocus(), pull->getItemView());
}

TEST_F(PullDownTest, LosingTheFocusElsewhereClosesTheListAndTheNewWindowKeepsIt) {
    QorWndPullDown* pull = makePullDown();
    add(pull, "a");
    auto* other = new QorWndButton(nullptr, "other");
    other->setRect(0.0f, -250.0f, 100.0f, 30.0f);
    frames();
    click(pull->getDropButton());
    ASSERT_TRUE(pull->isListOpen());
    click(other);
    EXPECT_FALSE(pull->isListOpen());
    EXPECT_EQ(mWindows->getFocus(), other);
}

TEST_F(PullDownTest, SelectionByNameAndClearing) {
    QorWndPullDown* pull = makePullDown();
    Item* a = add(pull, "a");
    EXPECT_EQ(pull->selectByName("a", true), a);
    EXPECT_EQ(pull->getSelectedItem(), a);
    EXPECT_EQ(pull->selectByName("zz", true), Item::getEmpty());
    EXPECT_EQ(pull->getSelectedItem(), a);
    EXPECT_EQ(pull->selectByName("a", false), a);
    EXPECT_EQ(mLog, Log{"a"});
    pull->clearItems();
    EXPECT_EQ(pull->getSelectedItem(), nullptr);
    EXPECT_EQ(mLog, (Log{"a", "null"}));
    EXPECT_EQ(pull->getItemList()->getRoot()->getChildCount(), 0u);

    QorWndTreeView::QorItem::SPtr made = pull->createItem("Label");
    EXPECT_EQ(made->getLabel().getText(), std::string("Label"));
    EXPECT_EQ(made->getName().getText(), std::string(""));
}

TEST_F(PullDownTest, TheFieldShowsTheLabelAndAFocusColouredFrame) {
    QorWndPullDown* pull = makePullDown();
    QorWndTreeView::QorItem::SPtr item = pull->createItem("Pad");
    item->setName("p");
    pull->addItem(item.get());
    pull->selectByName("p", false);
    QorWndView* view = pull->getItemView();
    EXPECT_EQ(view->getSize().width, 376.0f);
    EXPECT_GT(pull->mTextSprite->mBounds.width, 0.0f);
    EXPECT_EQ(pull->mTextSprite->mSprite->mLocalMatrix.get(3, 0), 1.0f - 188.0f + 8.0f);
    auto frame = quadsOf(*pull->mFrameSprite);
    ASSERT_EQ(frame.size(), 4u);
    EXPECT_EQ(frame[0].x, 1.0f - 188.0f);
    EXPECT_EQ(frame[3].y, 15.0f);
    EXPECT_FLOAT_EQ(frame[0].color[0], mWindows->getThemeColor(2)[0]);
    mWindows->setFocus(view);
    frame = quadsOf(*pull->mFrameSprite);
    EXPECT_FLOAT_EQ(frame[0].color[0], mWindows->getThemeColor(7)[0]);
    EXPECT_EQ(pull->getDropButton()->getSize().width, 24.0f);
    EXPECT_EQ(pull->getDropButton()->getX(), 188.0f);
}

TEST_F(PullDownTest, AFieldClosedWhileItsListIsOpenTakesTheListAlong) {
    QorWndPullDown* pull = makePullDown();
    add(pull, "a");
    pull->openList(true);
    QorTWeakPointer<QorWnd> list(pull->getItemList());
    {
        QorScopedLock lock(&QorSWndEng::getLock());
        pull->detach(true);
    }
    frames();
    EXPECT_EQ(list.get(), nullptr);
}
