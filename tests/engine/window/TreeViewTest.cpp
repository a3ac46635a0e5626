#include "engine/runtime/QorSFrameWindow.h"
#include "engine/window/QorSCursor.h"
#include "engine/window/QorWndEdit.h"
#include "engine/window/QorWndScrollView.h"
#include "engine/window/QorWndTreeView.h"

#include "tests/engine/window/ControlEngines.h"
#include "tests/engine/window/FixedItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Item = QorWndTreeView::QorItem;
using Log = std::vector<std::string>;

std::string labelOf(const Item* item) {
    return item ? item->getLabel().getText() : "-";
}

// Writes the tree notifications; refuses moves while `refuseMoves` is set and
// removes items offered for deletion.
class TreeLog : public QorWnd::QorHandler {
public:
    explicit TreeLog(Log& log) : mLog(log) {}
    void onItemMove(QorWnd*, QorWndTreeView::QorMoveInfo& info) override {
        if (mRefuseMoves) info.permission = false;
    }
    void onItemSelect(QorWnd*, const QorWndTreeView::QorSelectInfo& info) override {
        mLog.push_back("select " + labelOf(info.item));
    }
    void onItemSelectionChanged(QorWnd*, const QorWndTreeView::QorSelectInfo& info) override {
        mLog.push_back("change " + labelOf(info.item));
    }
    void onItemDrop(QorWnd*, const QorWndTreeView::QorDropInfo& info) override {
        mLog.push_back("drop " + labelOf(info.target) + " " + labelOf(info.dragged) + " " +
                       std::to_string(info.placement));
    }
    void onItemRemoveSelected(QorWnd* wnd, QorWndTreeView::QorRemoveSelectedInfo& info) override {
        mLog.push_back("delete " + labelOf(info.item));
        static_cast<QorWndTreeView*>(wnd)->removeItem(info.item);
    }
    void onItemEditEnd(QorWnd*, QorWndTreeView::QorEditInfo& info) override {
        mLog.push_back("edit end " + labelOf(info.item) + " " + info.text.getText());
    }
    void onItemEdited(QorWnd*, const QorWndTreeView::QorEditInfo& info) override {
        mLog.push_back("edit unchanged " + labelOf(info.item));
    }
    Log& mLog;
    bool mRefuseMoves = false;
};

class TreeViewTest : public ControlEngines {
protected:
    // A 400 x 300 tree view at the screen's centre, listened to.
    QorWndTreeView* makeTree(int32_t multiSelect = 1) {
        auto* tree = new QorWndTreeView(nullptr, multiSelect, 1); // the window tree owns it
        tree->setRect(0.0f, 0.0f, 400.0f, 300.0f);
        mHandler = new TreeLog(mLog);
        tree->addHandler(mHandler);
        return tree;
    }
    Item* add(QorWndTreeView* tree, Item* target, const char* label, int32_t mode = 3, float width = 100.0f) {
        Item::SPtr item(new FixedItem(tree, label, width, 20.0f));
        tree->moveItem(target, item.get(), mode);
        return item.get();
    }
    // a(a1, a2, a3), b(b1(b11)), c; rows 20 high: a spans y 0 to -20, a1 -20 to -40.
    void build(QorWndTreeView* tree) {
        a = add(tree, nullptr, "a");
        a1 = add(tree, a, "a1");
        a2 = add(tree, a, "a2");
        a3 = add(tree, a, "a3");
        b = add(tree, nullptr, "b");
        b1 = add(tree, b, "b1");
        b11 = add(tree, b1, "b11");
        c = add(tree, nullptr, "c");
    }
    // The labels in thread order.
    static std::string order(QorWndTreeView* tree) {
        std::string out;
        for (Item* n = tree->getRoot()->getThreadNext(); n != tree->getRoot(); n = n->getThreadNext())
            out += labelOf(n) + " ";
        return out;
    }
    static std::string selected(QorWndTreeView* tree) {
        std::string out;
        for (Item* n = tree->getRoot()->getThreadNext(); n != tree->getRoot(); n = n->getThreadNext())
            if (n->isSelected()) out += labelOf(n) + " ";
        return out;
    }
    // A mouse event of the kind in the middle of the row, x from its left.
    void clickRow(QorWndTreeView* tree, int32_t kind, Item* item, float x = 60.0f, float dy = -10.0f,
                  uint32_t mods = 0) {
        const QorMatrix contents = tree->getContents()->getWorldTransform();
        mouse(kind, contents.get(3, 0) + item->getRowX() + x, contents.get(3, 1) + item->getRowY() + dy,
              mods);
        frames();
    }

    Log mLog;
    TreeLog* mHandler = nullptr;
    Item *a = nullptr, *a1 = nullptr, *a2 = nullptr, *a3 = nullptr, *b = nullptr, *b1 = nullptr,
         *b11 = nullptr, *c = nullptr;
};

} // namespace

TEST_F(TreeViewTest, ItemsWithoutATargetGoLastForBeforeAndFirstForAfter) {
    QorWndTreeView* tree = makeTree();
    EXPECT_EQ(tree->getContentWidth(), 0.0f);
    EXPECT_EQ(tree->getContentHeight(), 0.0f);
    add(tree, nullptr, "x", 0);
    add(tree, nullptr, "y", 0);
    add(tree, Item::getEmpty(), "z", 1);
    EXPECT_EQ(order(tree), "z x y ");
    EXPECT_EQ(tree->getContentHeight(), 60.0f);
    EXPECT_EQ(tree->getRoot()->getChild("y")->getRowY(), -40.0f);
}

TEST_F(TreeViewTest, LookupsOfMissingChildrenGiveTheSharedEmptyItem) {
    QorWndTreeView* tree = makeTree();
    build(tree);
    EXPECT_EQ(a1->getChild("x"), Item::getEmpty());
    EXPECT_EQ(a->getChild(), Item::getEmpty());
    EXPECT_TRUE(Item::getEmpty()->isEmptyItem());
    EXPECT_EQ(Item::getEmpty()->getExpandButton(), nullptr);
    EXPECT_EQ(Item::getEmpty()->mIconSize, 16.0f);
    a2->setName("renamed");
    EXPECT_EQ(a->getChild("renamed"), a2);
    EXPECT_EQ(a->getChild("a2"), Item::getEmpty());
}

TEST_F(TreeViewTest, TheExpandButtonShowsWhileTheItemHasChildren) {
    QorWndTreeView* tree = makeTree();
    build(tree);
    EXPECT_TRUE(a->mExpandButton.get()->mVisible);
    EXPECT_FALSE(c->mExpandButton.get()->mVisible);
    tree->removeItem(a1);
    EXPECT_TRUE(a->mExpandButton.get()->mVisible);
    tree->removeItem(b1);
    EXPECT_FALSE(b->mExpandButton.get()->mVisible);
    EXPECT_EQ(order(tree), "a a2 a3 b c ");
    EXPECT_EQ(tree->getContentHeight(), 100.0f);
    EXPECT_EQ(c->getRowY(), -80.0f);
}

TEST_F(TreeViewTest, CollapsingTakesTheChildRowsOutAndMovesTheFollowingRowsUp) {
    QorWndTreeView* tree = makeTree();
    build(tree);
    EXPECT_EQ(tree->getContentHeight(), 160.0f);
    EXPECT_EQ(b->getRowY(), -80.0f);
    tree->setItemExpanded(a, false);
    EXPECT_EQ(tree->getContentHeight(), 100.0f);
    EXPECT_EQ(b->getRowY(), -20.0f);
    EXPECT_EQ(c->getRowY(), -80.0f);
    EXPECT_FALSE(a2->mVisible);
    EXPECT_EQ(tree->countShownRows(), 5);
    tree->setItemHidden(b1, true);
    EXPECT_EQ(tree->getContentHeight(), 60.0f);
    EXPECT_EQ(c->getRowY(), -40.0f);
    tree->setItemExpanded(a, true);
    EXPECT_EQ(tree->getContentHeight(), 120.0f);
    EXPECT_EQ(c->getRowY(), -100.0f);
    // The root neither collapses nor tells anyone.
    tree->setItemExpanded(tree->getRoot(), false);
    EXPECT_TRUE(tree->getRoot()->isExpanded());
}

TEST_F(TreeViewTest, TheWidestRowSetsTheContentWidth) {
    QorWndTreeView* tree = makeTree();
    build(tree);
    // b11 is 100 wide at depth 3: 160.
    EXPECT_EQ(tree->getContentWidth(), 160.0f);
    Item* wide = add(tree, nullptr, "wide", 3, 250.0f);
    EXPECT_EQ(tree->getContentWidth(), 250.0f);
    tree->removeItem(wide);
    EXPECT_EQ(tree->getContentWidth(), 160.0f);
    tree->removeAllItems();
    EXPECT_EQ(tree->getContentWidth(), 0.0f);
    EXPECT_EQ(tree->getContentHeight(), 0.0f);
    EXPECT_EQ(order(tree), "");
}

TEST_F(TreeViewTest, SelectionNotifiesOnlyChangesAndByClickInModeOne) {
    QorWndTreeView* tree = makeTree();
    build(tree);
    tree->setAllSelected(false);
    EXPECT_TRUE(mLog.empty());
    tree->selectOnly(a1);
    EXPECT_EQ(mLog, (Log{"select a1", "change a1"}));
    mLog.clear();
    tree->mSelectNotifyMode = 1;
    tree->onKey(QorWndTreeView::kKeyDown, 0);
    EXPECT_EQ(selected(tree), "a2 ");
    // Only the deselection of a1 by the sweep is told.
    EXPECT_EQ(mLog, (Log{"change a1"}));
}

TEST_F(TreeViewTest, CtrlASelectsEveryItemOnlyInAMultiSelectionTree) {
    for (int32_t multi : {0, 1}) {
        SCOPED_TRACE(multi);
        mLog.clear();
        QorWndTreeView* tree = makeTree(multi);
        build(tree);
        tree->setItemExpanded(b, false);
        tree->setItemHidden(c, true);
        tree->onKey(QorWndTreeView::kKeyA, QorWndTreeView::kCtrl);
        if (multi == 0) {
            EXPECT_EQ(selected(tree), "");
            EXPECT_TRUE(mLog.empty());
        } else {
            EXPECT_EQ(selected(tree), "a a1 a2 a3 b b1 b11 c ");
            EXPECT_EQ(mLog.size(), 8u);
        }
        tree->queryClose();
    }
}

TEST_F(TreeViewTest, UpAndDownStepOverCollapsedRowsAndPassThroughNoSelection) {
    QorWndTreeView* tree = makeTree();
    build(tree);
    tree->setItemExpanded(b1, false);
    frames();
    tree->onKey(QorWndTreeView::kKeyDown, 0);
    EXPECT_EQ(selected(tree), "a ");
    tree->onKey(QorWndTreeView::kKeyUp, 0);
    EXPECT_EQ(selected(tree), "");
    tree->onKey(QorWndTreeView::kKeyUp, 0);
    EXPECT_EQ(selected(tree), "c ");
    tree->onKey(QorWndTreeView::kKeyUp, 0);
    EXPECT_EQ(selected(tree), "b1 ");
    // Shift extends from the anchor.
    tree->onKey(QorWndTreeView::kKeyUp, QorWndTreeView::kShift);
    EXPECT_EQ(selected(tree), "b b1 ");
}

TEST_F(TreeViewTest, ShiftClickWithTheAnchorAtTheRootSelectsFromTheFirstRow) {
    QorWndTreeView* tree = makeTree();
    build(tree);
    frames(2);
    clickRow(tree, kDown, a3, 60.0f, -10.0f, QorWndTreeView::kShift);
    clickRow(tree, kUp, a3, 60.0f, -10.0f, QorWndTreeView::kShift);
    EXPECT_EQ(selected(tree), "a a1 a2 a3 ");
    // A plain click selects only the row; Ctrl adds one.
    clickRow(tree, kDown, b, 60.0f);
    clickRow(tree, kUp, b, 60.0f);
    clickRow(tree, kDown, c, 60.0f, -10.0f, QorWndTreeView::kCtrl);
    clickRow(tree, kUp, c, 60.0f, -10.0f, QorWndTreeView::kCtrl);
    EXPECT_EQ(selected(tree), "b c ");
    EXPECT_EQ(tree->mAnchorItem, c);
}

TEST_F(TreeViewTest, DraggingOntoAnOwnDescendantIsRefusedAndDropsNothing) {
    QorSFrameWindow::create();
    QorSCursor::create();
    const int32_t& cursor = QorSFrameWindow::getInstance()->getImplementation()->mCursorShape;
    QorWndTreeView* tree = makeTree();
    build(tree);
    frames(2);
    clickRow(tree, kDown, b, 60.0f);
    clickRow(tree, kMove, b11, 60.0f);
    EXPECT_EQ(cursor, 7);
    EXPECT_TRUE(tree->mDropIndicator->mVisible);
    clickRow(tree, kUp, b11, 60.0f);
    EXPECT_EQ(cursor, 0);
    for (const std::string& line : mLog) EXPECT_EQ(line.rfind("drop", 0), std::string::npos) << line;

    // Onto another row, lower half: after it; a refusing handler shows the no-entry cursor.
    mLog.clear();
    clickRow(tree, kDown, b, 60.0f);
    mHandler->mRefuseMoves = true;
    clickRow(tree, kMove, a2, 60.0f, -15.0f);
    EXPECT_EQ(cursor, 7);
    mHandler->mRefuseMoves = false;
    clickRow(tree, kMove, a2, 60.0f, -15.0f);
    EXPECT_EQ(cursor, 6);
    clickRow(tree, kUp, a2, 60.0f, -15.0f);
    EXPECT_EQ(mLog.back(), "drop a2 b 1");
    EXPECT_EQ(tree->mDragItem, nullptr);
    QorSCursor::destroy();
    QorSFrameWindow::destroy();
}

TEST_F(TreeViewTest, TheRightOfALowerHalfNestsOnlyUnderAnItemThatAcceptsChildren) {
    QorWndTreeView* tree = makeTree();
    build(tree);
    struct Case {
        float x, y;
        bool accepts;
        int32_t mode;
    } cases[] = {{60.0f, -25.0f, true, 0},
                 {60.0f, -35.0f, true, 1},
                 {200.0f, -35.0f, true, 2},
                 {200.0f, -35.0f, false, 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.x + k.y);
        a1->setAcceptsChildren(k.accepts);
        const float position[3] = {k.x, k.y, 0.0f};
        EXPECT_EQ(tree->placeDropIndicator(a1, position), k.mode);
    }
}

TEST_F(TreeViewTest, DeleteOffersSelectedItemsAndTheSecondDeleteCodeDoesNothing) {
    QorWndTreeView* tree = makeTree();
    build(tree);
    tree->setAllSelected(true);
    a->setDeletable(false);
    mLog.clear();
    tree->onKey(QorWndTreeView::kKeyDelete + 1, 0);
    EXPECT_EQ(order(tree), "a a1 a2 a3 b b1 b11 c ");
    tree->onKey(QorWndTreeView::kKeyDelete, 0);
    EXPECT_EQ(order(tree), "a ");
    EXPECT_EQ((Log{mLog.begin(), mLog.begin() + 5}),
              (Log{"delete a1", "delete a2", "delete a3", "delete b", "delete c"}));
    EXPECT_EQ(tree->mAnchorItem, tree->getRoot());
    EXPECT_EQ(tree->getContentHeight(), 20.0f);
}

TEST_F(TreeViewTest, EditingALabelToTheSameTextReportsItUnchanged) {
    QorWndTreeView* tree = makeTree();
    build(tree);
    frames();
    tree->selectOnly(a2);
    mWindows->setFocus(tree->getContents());
    mLog.clear();
    key(QorWndTreeView::kKeyF2);
    frames();
    ASSERT_TRUE(tree->isLabelEditOpen());
    EXPECT_EQ(mWindows->getFocus(), tree->getLabelEdit()->getContents());
    key(QorWndTreeView::kKeyEnter);
    frames();
    EXPECT_FALSE(tree->isLabelEditOpen());
    EXPECT_EQ(mLog, (Log{"edit unchanged a2"}));

    // A new text is applied; Enter while composing keeps the edit open.
    mLog.clear();
    tree->beginLabelEdit();
    tree->getLabelEdit()->setText("new");
    QorSInputEng::TextEvent composing;
    composing.kind = 0;
    composing.text = "ka";
    mInput->pushTextEvent(composing);
    frames();
    key(QorWndTreeView::kKeyEnter);
    frames();
    EXPECT_TRUE(tree->isLabelEditOpen());
    QorSInputEng::TextEvent ended;
    ended.kind = 1;
    mInput->pushTextEvent(ended);
    frames();
    key(QorWndTreeView::kKeyEnter);
    frames();
    EXPECT_FALSE(tree->isLabelEditOpen());
    ASSERT_FALSE(mLog.empty());
    EXPECT_EQ(mLog.back().rfind("edit end a2 new", 0), 0u) << mLog.back();
    EXPECT_EQ(labelOf(a2).rfind("new", 0), 0u);

    // Escape cancels.
    mLog.clear();
    tree->beginLabelEdit();
    tree->getLabelEdit()->setText("other");
    key(QorWndTreeView::kKeyEscape);
    frames();
    EXPECT_FALSE(tree->isLabelEditOpen());
    EXPECT_EQ(mLog.size(), 1u);
    EXPECT_EQ(mLog.back().rfind("edit unchanged", 0), 0u);
}

TEST_F(TreeViewTest, OnlyShownRowsInViewAreDrawnAndRowsLeavingAreReleased) {
    QorWndTreeView* tree = makeTree();
    frames();
    QorSceneGraph* graph = tree->getContents()->findSceneGraph();
    ASSERT_NE(graph, nullptr);
    EXPECT_TRUE(drawListHolds(tree->findSceneGraph(), 0, tree->mFrameSprite.get()));
    build(tree);
    // Rows far below the 300-high view.
    Item* far = nullptr;
    for (int i = 0; i < 30; ++i) far = add(tree, nullptr, "row");
    frames();
    EXPECT_TRUE(drawListHolds(graph, 0, a1->getHighlightSprite()));
    EXPECT_TRUE(drawListHolds(graph, 1, c->getLabelSprite()));
    EXPECT_FALSE(drawListHolds(graph, 0, far->getHighlightSprite()));
    tree->setItemExpanded(a, false);
    frames();
    EXPECT_FALSE(drawListHolds(graph, 0, a1->getHighlightSprite()));
    EXPECT_TRUE(drawListHolds(graph, 0, b->getHighlightSprite()));
    // Scrolled to the end: the first rows leave, the last ones come.
    tree->getScrollView()->setScrollPosition(0.0f, tree->getContentHeight());
    frames(2);
    EXPECT_FALSE(drawListHolds(graph, 0, a->getHighlightSprite()));
    EXPECT_TRUE(drawListHolds(graph, 0, far->getHighlightSprite()));
}

TEST_F(TreeViewTest, TheArrowAndADoubleClickToggleTheRowAndRemovalResetsTheAnchor) {
    QorWndTreeView* tree = makeTree();
    build(tree);
    frames(2);
    // The arrow column: the button's click collapses, its press also selects the row.
    clickRow(tree, kDown, a, 12.0f);
    clickRow(tree, kUp, a, 12.0f);
    EXPECT_FALSE(a->isExpanded());
    EXPECT_EQ(selected(tree), "a ");
    EXPECT_EQ(mWindows->getFocus(), tree->getContents());
    clickRow(tree, 2, b, 60.0f);
    EXPECT_FALSE(b->isExpanded());
    EXPECT_EQ(b1->mVisible, 0);
    tree->selectOnly(b);
    tree->removeItem(b);
    EXPECT_EQ(tree->mAnchorItem, tree->getRoot());
    EXPECT_EQ(tree->mFocusItem, tree->getRoot());
    EXPECT_EQ(order(tree), "a a1 a2 a3 c ");
    EXPECT_EQ(c->getRowY(), -20.0f);
}

TEST_F(TreeViewTest, SelectingARowScrollsItIntoView) {
    QorWndTreeView* tree = makeTree();
    Item* last = nullptr;
    for (int i = 0; i < 30; ++i) last = add(tree, nullptr, "row");
    frames();
    const float viewHeight = tree->getScrollView()->getClipSize().height;
    tree->selectOnly(last);
    float scroll[3];
    tree->getScrollView()->getScrollPosition(scroll);
    // The row's bottom at the view's bottom: -8 + (-580) + sy = 20 - viewHeight.
    EXPECT_FLOAT_EQ(scroll[1], 608.0f - viewHeight);
    tree->selectOnly(tree->getRoot()->getThreadNext());
    tree->getScrollView()->getScrollPosition(scroll);
    EXPECT_FLOAT_EQ(scroll[1], 8.0f);
}
