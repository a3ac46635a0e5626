#include "engine/window/QorWndPullDown.h"

#include "engine/core/QorSync.h"
#include "engine/font/QorTextSprite.h"
#include "engine/graphics/QorPassContext.h"
#include "engine/graphics/QorSOSprite.h"
#include "engine/graphics/QorSceneGraph.h"
#include "engine/window/QorSWndEng.h"
#include "engine/window/QorWndButton.h"
#include "engine/window/QorWndHandlerBase.h"
#include "engine/window/QorWndQuads.h"
#include "engine/window/QorWndView.h"

#include <algorithm>

namespace {

constexpr float kButtonWidth = 24.0f;
constexpr float kButtonHeight = 30.0f;
constexpr float kListPadding = 18.0f;
constexpr float kScrollBarRoom = 20.0f;
constexpr float kTextInset = 8.0f;
constexpr float kZero[3] = {0.0f, 0.0f, 0.0f};

const float* pullDownThemeColor(int32_t index) {
    static constexpr float kFallback[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    QorSWndEng* engine = QorSWndEng::getInstance();
    return engine ? engine->getThemeColor(index) : kFallback;
}

void redrawPullDown(QorWnd* wnd) {
    wnd->forEachHandler([wnd](QorWnd::QorHandler& h) { h.onResize(wnd); });
}

void focus(QorWnd* wnd) {
    if (QorSWndEng* engine = QorSWndEng::getInstance()) engine->setFocus(wnd);
}

bool isWithin(const QorWnd* wnd, const QorWnd* top) {
    for (; wnd; wnd = wnd->getParentWnd())
        if (wnd == top) return true;
    return false;
}

class QorWndPullDownItemViewHandler : public QorWnd::QorHandler {
public:
    explicit QorWndPullDownItemViewHandler(QorWndPullDown* pullDown) : mPullDown(pullDown) {}
    void onResize(QorWnd* wnd) override { mPullDown->updateFace(wnd); }
    void onDraw(QorWnd* wnd) override { mPullDown->addSceneObjects(wnd->findSceneGraph()); }
    void onFocusQuery(QorWnd*, bool& answer) override { answer = true; }
    // The frame's colour shows the focus.
    void onFocusGained(QorWnd* wnd) override { redrawPullDown(wnd); }
    void onFocusLost(QorWnd* wnd) override { redrawPullDown(wnd); }
    void onKeyDown(QorWnd*, const KeyEvent& event) override {
        const bool up = event.keyCode == QorWndTreeView::kKeyUp;
        if ((!up && event.keyCode != QorWndTreeView::kKeyDown) || !mPullDown->mSelectedItem) return;
        QorWndTreeView* list = mPullDown->mItemList;
        list->setAllSelected(false);
        // The neighbours skip the root, so the list wraps around.
        QorWndTreeView::QorItem* candidate =
            up ? list->getPrevItem(mPullDown->mSelectedItem) : list->getNextItem(mPullDown->mSelectedItem);
        QorWndTreeView::QorItem::SPtr hold(candidate);
        list->setItemSelected(candidate, true, false, false, kZero, 0);
        list->mAnchorItem = list->mFocusItem = candidate;
        focus(mPullDown->mItemView);
    }

private:
    QorWndPullDown* mPullDown;
};

class QorWndPullDownButtonHandler : public QorWnd::QorHandler {
public:
    explicit QorWndPullDownButtonHandler(QorWndPullDown* pullDown) : mPullDown(pullDown) {}
    void onClick(QorWnd*, uint32_t) override { mPullDown->openList(!mPullDown->isListOpen()); }

private:
    QorWndPullDown* mPullDown;
};

class QorWndPullDownItemListHandler : public QorWnd::QorHandler {
public:
    explicit QorWndPullDownItemListHandler(QorWndPullDown* pullDown) : mPullDown(pullDown) {}
    void onItemSelect(QorWnd*, const QorWndTreeView::QorSelectInfo& info) override {
        mPullDown->setSelectedItem(info.item, true);
        mPullDown->openList(false);
        focus(mPullDown->mItemView);
    }

private:
    QorWndPullDown* mPullDown;
};

class QorWndPullDownItemListContentsHandler : public QorWnd::QorHandler {
public:
    explicit QorWndPullDownItemListContentsHandler(QorWndPullDown* pullDown) : mPullDown(pullDown) {}
    void onFocusLost(QorWnd*) override {
        // A click on the button toggles the list itself.
        QorSWndEng* engine = QorSWndEng::getInstance();
        if (!mPullDown->isListOpen() || (engine && engine->getFocus() == mPullDown->mDropButton)) return;
        mPullDown->openList(false);
    }

private:
    QorWndPullDown* mPullDown;
};

} // namespace

QorWndPullDown::QorItem::QorItem(QorWndTreeView* treeView, const QorString& label)
    : QorWndTreeView::QorItem(treeView, label, QorString()) {}

QorWndPullDown::QorItem::~QorItem() = default;

QorWndPullDown::QorWndPullDown(QorWnd* parent, float maxListHeight)
    : QorWnd(parent), mFrameSprite(new QorSOSprite()), mTextSprite(new QorSFontEng::QorTextSprite()),
      mMaxListHeight(maxListHeight) {
    mItemView = new QorWndView(this);
    mFrameSprite->mParentParams = mItemView;
    mTextSprite->mSprite->mParentParams = mItemView;
    mItemView->setHorizontalMargins(0.0f, kButtonWidth);
    mItemView->setVerticalMargins(0.0f, 0.0f);
    if (QorSceneGraph::QorPassContext* pass = mItemView->getPassContext())
        std::copy_n(pullDownThemeColor(6), 4, pass->mClearColor);
    mItemView->addHandler(new QorWndPullDownItemViewHandler(this));

    mDropButton = new QorWndButton(this, "▼");
    mDropButton->setSize(kButtonWidth, kButtonHeight);
    mDropButton->setHorizontalAlign(kAlignHigh, 0.0f);
    mDropButton->setVerticalMargins(0.0f, 0.0f);
    mDropButton->addHandler(new QorWndPullDownButtonHandler(this));

    mItemList = new QorWndTreeView(this, 0, 1);
    mItemList->mLabelEditEnabled = 0;
    mItemList->mDragEnabled = 0;
    mItemList->mDeleteEnabled = 0;
    mItemList->mVisible = 0;
    mItemList->mParentParams = this;
    // Opening lifts it; raising it again would bind its transform to the root view.
    mItemList->mRaisable = 0;
    mListRef = mItemList;
    mItemList->addHandler(new QorWndPullDownItemListHandler(this));
    mItemList->getContents()->addHandler(new QorWndPullDownItemListContentsHandler(this));
}

QorWndPullDown::~QorWndPullDown() {
    // The list may hang under the root view while open.
    if (QorWnd::SPtr list(mListRef.get()); list && list->getParentWnd() != this) {
        QorScopedLock lock(&QorSWndEng::getLock());
        list->detach(true);
    }
    mTextSprite.reset();
    mFrameSprite.reset();
}

QorWndTreeView::QorItem::SPtr QorWndPullDown::createItem(const QorString& label) {
    return QorWndTreeView::QorItem::SPtr(new QorItem(mItemList, label));
}

void QorWndPullDown::addItem(QorWndTreeView::QorItem* item) {
    mItemList->moveItem(nullptr, item, 0);
}

void QorWndPullDown::setSelectedItem(QorWndTreeView::QorItem* item, bool notify) {
    mSelectedItem = item;
    redrawPullDown(mItemView);
    if (notify) forEachHandler([this, item](QorHandler& h) { h.onSelectionChanged(this, item); });
}

QorWndTreeView::QorItem* QorWndPullDown::selectByName(const QorString& name, bool notify) {
    QorWndTreeView::QorItem* found = mItemList->getRoot()->getChild(name);
    if (found->isEmptyItem()) return found;
    setSelectedItem(found, notify);
    return found;
}

void QorWndPullDown::clearItems() {
    setSelectedItem(nullptr, true);
    mItemList->removeAllItems();
}

bool QorWndPullDown::isListOpen() const {
    return mItemList->mVisible != 0;
}

void QorWndPullDown::openList(bool open) {
    QorSWndEng* engine = QorSWndEng::getInstance();
    if (open) {
        if (engine) {
            QorScopedLock lock(&QorSWndEng::getLock());
            mItemList->setParent(engine->getRootView());
        }
        // It moves with the field.
        mItemList->mParentParams = this;
        const float w = getSize().width, h = getSize().height;
        float listHeight = mItemList->getContentHeight() + kListPadding;
        if (w < mItemList->getContentWidth()) listHeight += kScrollBarRoom;
        listHeight = std::min(listHeight, mMaxListHeight);
        mItemList->setRect(0.0f, -listHeight / 2.0f - h / 2.0f, w, listHeight);
        mItemList->mVisible = 1;
        focus(mItemList);
        return;
    }
    // Hidden first: leaving the root view takes the focus from the list, and
    // that focus loss must not close it a second time.
    mItemList->mVisible = 0;
    mItemList->setParent(this);
    // Only a focus inside the list goes: a window that just took it keeps it.
    if (engine && isWithin(engine->getFocus(), mItemList)) engine->setFocus(nullptr);
}

void QorWndPullDown::updateFace(QorWnd* itemView) {
    const float w = itemView->getSize().width, h = itemView->getSize().height;
    const QorString text = mSelectedItem ? mSelectedItem->getLabel() : QorString();
    mTextSprite->mStyle.size =
        mTextScale *
        (QorSWndEng::getInstance() ? QorSWndEng::getInstance()->getTheme().textSize : kBaseTextSize);
    mTextSprite->layout(0, 1, text, true, {});
    mTextSprite->mSprite->mLocalMatrix.setTranslation(1.0f - w / 2.0f + kTextInset, 0.0f, 0.0f);

    QorSWndEng* engine = QorSWndEng::getInstance();
    const float* color = pullDownThemeColor(engine && engine->getFocus() == itemView ? 7 : 2);
    QorWndQuads quads;
    quads.add("QorWndPartsFace", 1.0f - w / 2.0f, 0.0f, 1.0f, h, color);
    quads.add("QorWndPartsFace", w / 2.0f, 0.0f, 1.0f, h, color);
    quads.add("QorWndPartsFace", 0.0f, 1.0f - h / 2.0f, w, 1.0f, color);
    quads.add("QorWndPartsFace", 0.0f, h / 2.0f, w, 1.0f, color);
    quads.applyTo(*mFrameSprite);
}

void QorWndPullDown::addSceneObjects(QorSceneGraph* graph) {
    if (!graph) return;
    graph->addSOByPriority(mTextSprite->mSprite.get(), uint32_t(mDrawPriority + 1));
    graph->addSOByPriority(mFrameSprite.get(), uint32_t(mDrawPriority));
}

CO_FUNC(QorWndPullDown, wndMain) {
    CO_BEGIN(wndMain);
    for (;;) {
        if (QorSceneGraph::QorPassContext* pass = mItemView->getPassContext())
            std::copy_n(pullDownThemeColor(6), 4, pass->mClearColor);
        CO_SLEEP(0);
    }
    CO_END;
}
