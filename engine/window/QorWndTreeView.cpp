#include "engine/window/QorWndTreeView.h"

#include "engine/core/QorSync.h"
#include "engine/font/QorTextSprite.h"
#include "engine/graphics/QorSOSprite.h"
#include "engine/graphics/QorSceneGraph.h"
#include "engine/window/QorSCursor.h"
#include "engine/window/QorSWndEng.h"
#include "engine/window/QorWndButton.h"
#include "engine/window/QorWndEdit.h"
#include "engine/window/QorWndHandlerBase.h"
#include "engine/window/QorWndQuads.h"
#include "engine/window/QorWndScrollView.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr float kArrowColumn = 24.0f;
constexpr float kHighlightWidth = 3000.0f;
constexpr float kContentOffsetX = 8.0f;
constexpr float kContentOffsetY = -8.0f;
constexpr float kQuarterTurn = -1.5707964f;
constexpr int32_t kTreeCursorArrow = 0;
constexpr int32_t kTreeCursorHand = 6;
constexpr int32_t kTreeCursorNo = 7;
constexpr float kTreeZero[3] = {0.0f, 0.0f, 0.0f};

const float* treeThemeColor(int32_t index) {
    static constexpr float kFallback[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    QorSWndEng* engine = QorSWndEng::getInstance();
    return engine ? engine->getThemeColor(index) : kFallback;
}

void setTreeColor(QorColor& color, const float* c) {
    color = {c[0], c[1], c[2], c[3]};
}

void setTreeCursor(int32_t shape) {
    if (QorSCursor* cursor = QorSCursor::getInstance()) cursor->setCursor(shape);
}

// The item after the subtree when it is collapsed or hidden, else the next one.
QorWndTreeView::QorItem* nextEnteringExpanded(QorWndTreeView::QorItem* item) {
    if (!item->isExpanded() || item->isHidden()) return item->getLastDescendant()->getThreadNext();
    return item->getThreadNext();
}

} // namespace

struct QorWndTreeView::QorItem::QorSprites {
    QorSFontEng::QorTextSprite::SPtr label{new QorSFontEng::QorTextSprite()};
    QorTSharedPointer<QorSOSprite> highlight{new QorSOSprite()};
    QorTSharedPointer<QorSOSprite> icon{new QorSOSprite()};
};

// The arrow button of a row; input on it also reaches the contents window.
class QorWndTreeView::QorWndExpandButton : public QorWndButton {
public:
    explicit QorWndExpandButton(QorWnd* parent)
        : QorWndButton(parent, QorString()), mArrowSprite(new QorSOSprite()) {
        mArrowSprite->mParentParams = this;
        mPassInputToParent = 1;
        updateFace();
    }
    void updateFace() override {
        QorWndButton::updateFace();
        if (!mArrowSprite) return;
        QorWndQuads quads;
        quads.add("QorWndPartsArrowR", 0.0f, 0.0f, 8.0f, 13.0f, QorWndQuads::kWhite);
        quads.applyTo(*mArrowSprite);
    }
    void addSceneObjects(QorSceneGraph* graph) override {
        if (graph) graph->addSOByPriority(mArrowSprite.get(), 0);
    }

    QorTSharedPointer<QorSOSprite> mArrowSprite;
};

namespace {

class QorWndExpandButtonHandler : public QorWnd::QorHandler {
public:
    QorWndExpandButtonHandler(QorWndTreeView* treeView, QorWndTreeView::QorItem* item)
        : mTreeView(treeView), mItem(item) {}
    void onClick(QorWnd*, uint32_t) override {
        mTreeView->setItemExpanded(mItem, !mItem->isExpanded());
        if (QorSWndEng* engine = QorSWndEng::getInstance()) engine->setFocus(mTreeView->getContents());
    }

    QorWndTreeView* mTreeView;
    QorWndTreeView::QorItem* mItem;
};

} // namespace

// Tree-view items.

QorWndTreeView::QorItem::QorItem(QorWndTreeView* treeView, const QorString& label, const QorString& name)
    : QorTNamedNode(name), mLabel(label), mSprites(new QorSprites()) {
    QorSWndEng* engine = QorSWndEng::getInstance();
    if (!treeView || !engine) return;
    mSprites->label->mSprite->mParentParams = this;
    mSprites->highlight->mParentParams = this;
    mSprites->icon->mParentParams = this;
    // Rows follow the contents window from the start, so their world
    // visibility means something before the first drawing.
    mParentParams = treeView->getContents();
    mIconSize = engine->getTheme().textSize * treeView->mTextScale;
    setTreeColor(mSprites->highlight->mModColor, treeThemeColor(6));
    updateLabel();
    auto* button = new QorWndExpandButton(treeView->getContents());
    button->addHandler(new QorWndExpandButtonHandler(treeView, this));
    button->mParentParams = this;
    float w = 0.0f, h = 0.0f;
    getSize(w, h);
    button->setRect(12.0f, -h / 2.0f, 24.0f, 24.0f);
    mExpandButton = button;
}

QorWndTreeView::QorItem::~QorItem() {
    if (QorWnd* button = mExpandButton.get()) {
        QorScopedLock lock(&QorSWndEng::getLock());
        button->detach(true);
    }
    removeFromScene();
    delete mSprites;
}

QorWndTreeView::QorItem* QorWndTreeView::QorItem::getEmpty() {
    static QorItem* const empty = [] {
        auto* item = new QorItem(nullptr, QorString(), QorString());
        item->addRef(); // held for the life of the process
        return item;
    }();
    return empty;
}

QorWndTreeView::QorWndExpandButton* QorWndTreeView::QorItem::getExpandButton() const {
    return static_cast<QorWndExpandButton*>(mExpandButton.get());
}

QorSOSprite* QorWndTreeView::QorItem::getHighlightSprite() const {
    return mSprites->highlight.get();
}

QorSOSprite* QorWndTreeView::QorItem::getIconSprite() const {
    return mSprites->icon.get();
}

QorSOSprite* QorWndTreeView::QorItem::getLabelSprite() const {
    return mSprites->label->mSprite.get();
}

float QorWndTreeView::QorItem::getRowX() const {
    return mLocalMatrix.get(3, 0);
}

float QorWndTreeView::QorItem::getRowY() const {
    return mLocalMatrix.get(3, 1);
}

float QorWndTreeView::QorItem::getRowZ() const {
    return mLocalMatrix.get(3, 2);
}

float QorWndTreeView::QorItem::getRowHeight() const {
    float w = 0.0f, h = 0.0f;
    getSize(w, h);
    return h;
}

void QorWndTreeView::QorItem::getSize(float& width, float& height) const {
    const QorSFontEng::QorTextSprite::Bounds& text = mSprites->label->mBounds;
    width = mIconSize + 4.0f + (text.width + 24.0f);
    height = text.height + 2.0f;
}

void QorWndTreeView::QorItem::updateLabel() {
    QorSFontEng::QorTextSprite& label = *mSprites->label;
    label.mStyle.size = mIconSize;
    label.layout(0, 1, mLabel, false, {});
    float w = 0.0f, h = 0.0f;
    getSize(w, h);
    mSprites->icon->mLocalMatrix.setTranslation(mIconSize / 2.0f + kArrowColumn, -h / 2.0f, 0.0f);
    label.mSprite->mLocalMatrix.setTranslation(mIconSize + 28.0f, -h / 2.0f, 0.0f);
    QorWndQuads highlight;
    highlight.add("QorWndPartsFace", 0.0f, -h / 2.0f, kHighlightWidth, h, QorWndQuads::kWhite);
    highlight.applyTo(*mSprites->highlight);
    if (mIconName.isEmpty()) return;
    QorSWndEng* engine = QorSWndEng::getInstance();
    QorWndQuads icon;
    if (engine && engine->findPartsImage(mIconName.getHash()))
        icon.add(mIconName.getHash(), 0.0f, 0.0f, mIconSize, mIconSize, QorWndQuads::kWhite);
    icon.applyTo(*mSprites->icon);
}

void QorWndTreeView::QorItem::addToScene(QorSceneGraph* graph) {
    if (!graph) return;
    setTreeColor(mSprites->highlight->mModColor, treeThemeColor(mSelected ? 10 : 6));
    graph->addSOByPriority(mSprites->highlight.get(), 0);
    graph->addSOByPriority(mSprites->icon.get(), 0);
    QorSFontEng::QorTextSprite& label = *mSprites->label;
    label.mStyle.size = mIconSize;
    label.layout(0, 1, mLabel, true, {});
    graph->addSOByPriority(label.mSprite.get(), 1);
}

void QorWndTreeView::QorItem::releaseLabelGlyphs() {
    mSprites->label->releaseGlyphs();
}

void QorWndTreeView::QorItem::removeFromScene() {
    mSprites->label->mSprite->unlink();
    mSprites->highlight->unlink();
    mSprites->icon->unlink();
}

// Handlers of the tree view, its contents window and the label edit box.

namespace {

class QorWndTreeViewHandler : public QorWnd::QorHandler {
public:
    void onResize(QorWnd* wnd) override {
        auto* tree = static_cast<QorWndTreeView*>(wnd);
        const float w = wnd->getSize().width, h = wnd->getSize().height;
        const float* color = treeThemeColor(2);
        QorWndQuads quads;
        quads.add("QorWndPartsFace", 1.0f - w / 2.0f, 0.0f, 1.0f, h, color);
        quads.add("QorWndPartsFace", w / 2.0f, 0.0f, 1.0f, h, color);
        quads.add("QorWndPartsFace", 0.0f, 1.0f - h / 2.0f, w, 1.0f, color);
        quads.add("QorWndPartsFace", 0.0f, h / 2.0f, w, 1.0f, color);
        quads.applyTo(*tree->mFrameSprite);
        setTreeColor(tree->mDropIndicator->mModColor, treeThemeColor(11));
    }
    void onDraw(QorWnd* wnd) override {
        if (QorSceneGraph* graph = wnd->findSceneGraph())
            graph->addSOByPriority(static_cast<QorWndTreeView*>(wnd)->mFrameSprite.get(), 0);
    }
};

} // namespace

class QorWndTreeViewContentHandler : public QorWnd::QorHandler {
public:
    using Item = QorWndTreeView::QorItem;

    explicit QorWndTreeViewContentHandler(QorWndTreeView* treeView) : mTree(treeView) {}

    void onLButtonDown(QorWnd*, const PointerEvent& event, const float* local) override {
        Item::SPtr item(mTree->itemAt(local));
        if (!item) return;
        const uint32_t mods = event.modifiers;
        const bool shift = mods & QorWndTreeView::kShift, ctrl = mods & QorWndTreeView::kCtrl;
        if (mTree->mMultiSelect == 0 || (!shift && !ctrl)) {
            mTree->setAllSelected(false);
            mTree->setItemSelected(item.get(), true, true, false, local, mods);
            mTree->mAnchorItem = mTree->mFocusItem = item.get();
        } else if (shift) {
            mTree->setAllSelected(false);
            mTree->selectRange(mTree->mAnchorItem, item.get(), true);
            mTree->mFocusItem = item.get();
        } else if (item->isSelected()) {
            mTree->setItemSelected(item.get(), false, true, false, local, mods);
        } else {
            mTree->setItemSelected(item.get(), true, true, false, local, mods);
            mTree->mAnchorItem = mTree->mFocusItem = item.get();
        }
        if (mTree->mDragEnabled && item->mDraggable && item->getParent()) {
            mTree->mDragItem = item.get();
            mTree->placeDropIndicator(item.get(), local);
        }
    }
    void onLButtonDoubleClick(QorWnd*, const PointerEvent&, const float* local) override {
        Item::SPtr item(mTree->itemAt(local));
        if (!item) return;
        mTree->setItemExpanded(item.get(), !item->isExpanded());
        mTree->forEachHandler([&](QorHandler& h) { h.onItemDoubleClick(mTree, item.get()); });
    }
    void onRButtonUp(QorWnd*, const PointerEvent& event, const float* local) override {
        Item::SPtr item(mTree->itemAt(local));
        if (!item) return;
        if (!item->isSelected()) mTree->setAllSelected(false);
        mTree->setItemSelected(item.get(), true, true, true, local, event.modifiers);
        mTree->mAnchorItem = mTree->mFocusItem = item.get();
    }
    void onMouseMove(QorWnd*, const PointerEvent& event, const float* local) override {
        std::copy(local, local + 3, mTree->mMousePos);
        for (int i = 0; i < 3; ++i) mTree->mMouseScreenPos[i] = float(event.position[i]);
        if (!mTree->mDragItem) return;
        Item* item = mTree->itemAt(local);
        if (!item) {
            setTreeCursor(kTreeCursorNo);
            mTree->mDropIndicator->mVisible = 0;
            return;
        }
        const int32_t mode = mTree->placeDropIndicator(item, local);
        mTree->mDropIndicator->mVisible = 1;
        if (mTree->isInSubtree(item, mTree->mDragItem)) {
            setTreeCursor(kTreeCursorNo);
            return;
        }
        QorWndTreeView::QorMoveInfo info{mTree->mDragItem, item, mode, true};
        mTree->forEachHandler([&](QorHandler& h) { h.onItemMove(mTree, info); });
        setTreeCursor(info.permission ? kTreeCursorHand : kTreeCursorNo);
    }
    void onLButtonUp(QorWnd*, const PointerEvent&, const float* local) override {
        if (!mTree->mDragItem) return;
        Item::SPtr dragged(mTree->mDragItem);
        Item* item = mTree->itemAt(local);
        if (item && !mTree->isInSubtree(item, dragged.get())) {
            Item::SPtr target(item);
            const int32_t mode = mTree->placeDropIndicator(item, local);
            QorWndTreeView::QorMoveInfo info{dragged.get(), item, mode, true};
            mTree->forEachHandler([&](QorHandler& h) { h.onItemMove(mTree, info); });
            if (info.permission) {
                mTree->mAnchorItem = mTree->mFocusItem =
                    dragged->getParent() ? dragged.get() : mTree->getRoot();
                const QorWndTreeView::QorDropInfo drop{item, dragged.get(), mode};
                mTree->forEachHandler([&](QorHandler& h) { h.onItemDrop(mTree, drop); });
            }
        }
        mTree->mDragItem = nullptr;
        mTree->mDropIndicator->mVisible = 0;
        setTreeCursor(kTreeCursorArrow);
    }
    void onMouseEnter(QorWnd*, const PointerEvent&, const float*) override { mTree->mHovering = 1; }
    void onMouseLeave(QorWnd*, const PointerEvent&, const float*) override { mTree->mHovering = 0; }
    void onMouseWheel(QorWnd*, const PointerEvent& event, const float*) override {
        float scroll[3];
        mTree->mScrollView->getScrollPosition(scroll);
        mTree->mScrollView->setScrollPosition(scroll[0] - event.movement[0], scroll[1] - event.movement[1]);
    }
    void onDragEnter(QorWnd*, const PointerEvent&, const float* local) override { showFileDrop(local); }
    void onDragOver(QorWnd*, const PointerEvent&, const float* local) override { showFileDrop(local); }
    void onDragLeave(QorWnd*, const PointerEvent&, const float*) override {
        mTree->mDropIndicator->mVisible = 0;
    }
    void onDrop(QorWnd*, const PointerEvent&, const float*) override { mTree->mDropIndicator->mVisible = 0; }
    void onDraw(QorWnd*) override { mTree->renderRows(); }
    void onFocusQuery(QorWnd*, bool& answer) override { answer = true; }
    void onKeyDown(QorWnd*, const KeyEvent& event) override { mTree->onKey(event.keyCode, event.modifiers); }

private:
    void showFileDrop(const float* local) {
        if (!mTree->mDropEnabled) return;
        Item* item = mTree->itemAt(local);
        if (!item) return;
        mTree->placeDropIndicator(item, local);
        mTree->mDropIndicator->mVisible = 1;
    }

    QorWndTreeView* mTree;
};

class QorWndLabelEditHandler : public QorWnd::QorHandler {
public:
    explicit QorWndLabelEditHandler(QorWndTreeView* treeView) : mTree(treeView) {}

    void onFocusLost(QorWnd*) override { mTree->endLabelEdit(mTree->mAnchorItem); }
    void onKeyDown(QorWnd*, const KeyEvent& event) override {
        if (event.keyCode == QorWndTreeView::kKeyEnter) {
            // Enter also confirms a composition: that must not end the edit.
            if (!mTree->getLabelEdit()->getCompositionText().isEmpty()) return;
            if (QorSWndEng* engine = QorSWndEng::getInstance()) engine->setFocus(mTree->getContents());
        } else if (event.keyCode == QorWndTreeView::kKeyEscape) {
            mTree->cancelLabelEdit();
        }
    }

private:
    QorWndTreeView* mTree;
};

// The tree view.

template <class F> void QorWndTreeView::tell(F&& f) {
    forEachHandler([&](QorHandler& h) { f(h); });
}

QorWndTreeView::QorWndTreeView(QorWnd* parent, int32_t multiSelect, int32_t allowNesting)
    : QorWnd(parent), mFrameSprite(new QorSOSprite()), mDropIndicator(new QorSOSprite()),
      mRootItem(new QorItem(nullptr, QorString(), QorString())), mMultiSelect(multiSelect),
      mAllowNesting(allowNesting) {
    mFirstInView = mLastInView = mAnchorItem = mFocusItem = mRootItem.get();
    mFrameSprite->mParentParams = this;

    mScrollView = new QorWndScrollView(this, false, true);
    mScrollView->setHorizontalMargins(1.0f, 1.0f);
    mScrollView->setVerticalMargins(1.0f, 1.0f);
    mScrollView->mOffsetX = kContentOffsetX;
    mScrollView->mOffsetY = kContentOffsetY;
    QorWnd* contents = mScrollView->getContents();
    mDropIndicator->mParentParams = contents;
    mDropIndicator->mVisible = 0;

    auto* handler = new QorWndTreeViewHandler();
    addHandler(handler);
    handler->onResize(this);

    mLabelEdit = new QorWndEdit(contents, QorWndEdit::kSingleLine);
    mLabelEdit->setScrollBarsShown(false, false);
    mLabelEdit->mDrawPriority = mDrawPriority + 2;
    mLabelEdit->mVisible = 0;
    mLabelEdit->getContents()->addHandler(new QorWndLabelEditHandler(this));
    contents->addHandler(new QorWndTreeViewContentHandler(this));

    QorWndQuads quads;
    quads.add("QorWndPartsFace", 1500.0f, 0.0f, 3000.0f, 3.0f, QorWndQuads::kWhite);
    quads.add("QorWndPartsFace", 0.0f, 0.0f, 3.0f, 16.0f, QorWndQuads::kWhite);
    quads.applyTo(*mDropIndicator);
    setTreeColor(mDropIndicator->mModColor, treeThemeColor(11));
}

QorWndTreeView::~QorWndTreeView() {
    for (QorItem* item : mWidthList) item->mFiled = false;
    mWidthList.clear();
    mRootItem.reset();
}

QorWnd* QorWndTreeView::getContents() const {
    return mScrollView ? mScrollView->getContents() : nullptr;
}

CO_FUNC(QorWndTreeView, wndMain) {
    CO_BEGIN(wndMain);
    for (;;) {
        stepFrame();
        CO_SLEEP(0);
    }
    CO_END;
}

void QorWndTreeView::stepFrame() {
    float scroll[3];
    mScrollView->getScrollPosition(scroll);
    const float viewHeight = mScrollView->getClipSize().height;
    if (mDragItem) {
        const float c = mMousePos[1] + kContentOffsetY + scroll[1];
        if (c > 0.0f)
            mScrollView->setScrollPosition(scroll[0], scroll[1] - std::min(30.0f, c / 10.0f));
        else if (-c > viewHeight)
            mScrollView->setScrollPosition(scroll[0], scroll[1] + std::min(30.0f, (-c - viewHeight) / 10.0f));
    }
    if (!mHovering) {
        mHoverItem = nullptr;
        return;
    }
    if (!mFirstInView || !mFirstInView->getParent()) return;
    const float y = mMouseScreenPos[1] - getContents()->getWorldTransform().get(3, 1);
    QorItem* root = mRootItem.get();
    for (QorItem* n = mFirstInView; n != root;) {
        if (n->isHidden()) {
            n = n->getLastDescendant()->getThreadNext();
            continue;
        }
        if (n->getRowY() >= y && y > n->getRowY() - n->getRowHeight()) {
            const float* glow = treeThemeColor(5);
            QorColor& add = n->getHighlightSprite()->mAddColor;
            add.r = glow[0];
            add.g = glow[1];
            add.b = glow[2];
            mHoverItem = n;
            return;
        }
        if (n == mLastInView) return;
        n = nextEnteringExpanded(n);
    }
}

void QorWndTreeView::sendContentSize() {
    mScrollView->setContentSize(mContentSize[0], mContentSize[1]);
}

bool QorWndTreeView::isInSubtree(const QorItem* item, const QorItem* top) const {
    for (const QorItem* a = item; a; a = a->getParent())
        if (a == top) return true;
    return false;
}

bool QorWndTreeView::isLabelEditOpen() const {
    return mLabelEdit && mLabelEdit->mVisible;
}

// Item management.

void QorWndTreeView::moveItem(QorItem* target, QorItem* item, int32_t placement) {
    if (!item) return;
    QorItem::SPtr hold(item);
    QorMoveInfo info{item, target && !target->isEmptyItem() ? target : nullptr, placement, true};
    tell([&](QorHandler& h) { h.onItemMove(this, info); });
    if (!info.permission || !info.item || info.item->isEmptyItem()) return;
    QorItem::SPtr moved(info.item);
    item = info.item;
    target = info.target && !info.target->isEmptyItem() ? info.target : nullptr;
    int32_t mode = info.placement;
    if (!target) {
        target = mRootItem.get();
        if (mode == 0)
            mode = 3;
        else if (mode == 1)
            mode = 2;
    }
    // An item linked under itself would close a ring of ownership.
    if (isInSubtree(target, item)) return;

    QorItem* last = item->getLastDescendant();
    for (QorItem* n = item;; n = n->getThreadNext()) {
        if (QorWnd* button = n->mExpandButton.get()) button->mVisible = n->getLastDescendant() != n;
        if (n == last) break;
    }
    switch (mode) {
    case 0:
        target->insertBefore(item);
        break;
    case 1:
        target->insertAfter(item);
        break;
    case 2:
    case 3:
        if (mode == 2)
            target->addChildFirst(item);
        else
            target->addChild(item);
        if (QorWnd* button = target->mExpandButton.get()) button->mVisible = 1;
        break;
    default:
        break;
    }
    for (QorItem* n = item;; n = n->getThreadNext()) {
        updateItemWidth(n);
        if (n == last) break;
    }
    updateShown(item);
    mContentSize[1] += getShownHeight(item);
    sendContentSize();
    layoutRows(item);
    info.item = item;
    info.target = target;
    info.placement = mode;
    tell([&](QorHandler& h) { h.onItemMoved(this, info); });
}

void QorWndTreeView::removeItem(QorItem* item) {
    if (!item || item == mRootItem.get()) return;
    cancelLabelEdit();
    QorItem::SPtr hold(item);
    QorRemoveInfo info{item, true};
    tell([&](QorHandler& h) { h.onItemRemove(this, info); });
    if (!info.permission || !info.item || info.item == mRootItem.get()) return;
    QorItem::SPtr removed(info.item);
    item = info.item;
    const float h = getShownHeight(item);
    QorItem* root = mRootItem.get();
    QorItem* last = item->getLastDescendant();
    QorItem* following = last->getThreadNext();
    for (QorItem* n = item;; n = n->getThreadNext()) {
        if (n->mFiled) {
            mWidthList.erase(n->mWidthEntry);
            n->mFiled = false;
        }
        if (mFirstInView == n) mFirstInView = n->getThreadNext();
        if (mLastInView == n) mLastInView = n->getThreadNext();
        if (mFocusItem == n) mFocusItem = root;
        if (mAnchorItem == n) mAnchorItem = mFocusItem = root;
        // The view keeps no pointer into a subtree that may go away.
        if (mDragItem == n) mDragItem = nullptr;
        if (mHoverItem == n) mHoverItem = nullptr;
        n->removeFromScene();
        n->mVisible = 0;
        if (n == last) break;
    }
    QorItem* parent = item->getParent();
    if (parent && parent->getChildCount() < 2)
        if (QorWnd* button = parent->mExpandButton.get()) button->mVisible = 0;
    item->removeFromParent();
    layoutRows(following);
    updateContentWidth();
    mContentSize[1] -= h;
    sendContentSize();
    tell([&](QorHandler& h2) { h2.onItemRemoved(this, info); });
}

void QorWndTreeView::removeAllItems() {
    cancelLabelEdit();
    for (QorItem* item : mWidthList) item->mFiled = false;
    mWidthList.clear();
    QorItem* root = mRootItem.get();
    while (root->getThreadNext() != root) {
        QorItem::SPtr item(root->getThreadNext());
        QorItem* last = item->getLastDescendant();
        for (QorItem* n = item.get();; n = n->getThreadNext()) {
            n->removeFromScene();
            n->mVisible = 0;
            if (n == last) break;
        }
        item->removeFromParent();
    }
    mContentSize[0] = mContentSize[1] = 0.0f;
    sendContentSize();
    mFirstInView = mLastInView = mAnchorItem = mFocusItem = root;
    mDragItem = mHoverItem = nullptr;
}

void QorWndTreeView::setItemExpanded(QorItem* item, bool expanded) {
    if (!item || item == mRootItem.get() || item->isExpanded() == expanded) return;
    const float h0 = getShownHeight(item);
    item->mExpanded = expanded;
    const float h1 = getShownHeight(item);
    const QorExpandInfo info{item, expanded};
    tell([&](QorHandler& h) { h.onItemExpand(this, info); });
    mContentSize[1] += h1 - h0;
    sendContentSize();
    updateShown(item);
    layoutRows(item);
}

void QorWndTreeView::setItemHidden(QorItem* item, bool hidden) {
    if (!item || item == mRootItem.get() || item->isHidden() == hidden) return;
    const float h0 = getShownHeight(item);
    item->mHidden = hidden;
    const float h1 = getShownHeight(item);
    mContentSize[1] += h1 - h0;
    sendContentSize();
    updateShown(item);
    layoutRows(item);
}

void QorWndTreeView::setItemText(QorItem* item, const QorString& text) {
    if (!item) return;
    item->mLabel = text;
    item->updateLabel();
    updateItemWidth(item);
}

void QorWndTreeView::prepareItem(QorItem* item) {
    if (item && mAllowNesting == 0) item->mAcceptsChildren = 0;
}

namespace {

float rowWidth(const QorWndTreeView::QorItem* item) {
    float w = 0.0f, h = 0.0f;
    item->getSize(w, h);
    return w + QorWndTreeView::kIndent * float(item->getDepth() - 1);
}

} // namespace

void QorWndTreeView::updateItemWidth(QorItem* item) {
    if (!item || item == mRootItem.get()) return;
    if (item->mFiled) mWidthList.erase(item->mWidthEntry);
    const float w = rowWidth(item);
    auto at =
        std::find_if(mWidthList.begin(), mWidthList.end(), [w](QorItem* e) { return !(rowWidth(e) > w); });
    item->mWidthEntry = mWidthList.insert(at, item);
    item->mFiled = true;
    updateContentWidth();
}

void QorWndTreeView::updateContentWidth() {
    mContentSize[0] = mWidthList.empty() ? 0.0f : rowWidth(mWidthList.front());
    sendContentSize();
}

float QorWndTreeView::getShownHeight(QorItem* item) const {
    if (!item || item->isHidden()) return 0.0f;
    for (QorItem* a = item->getParent(); a && a->getParent(); a = a->getParent())
        if (!a->isExpanded() || a->isHidden()) return 0.0f;
    float sum = 0.0f;
    QorItem* end = item->getLastDescendant();
    for (QorItem* n = item;;) {
        QorItem* skipTo = n;
        if (n->isHidden()) {
            skipTo = n->getLastDescendant();
        } else {
            sum += n->getRowHeight();
            if (!n->isExpanded()) skipTo = n->getLastDescendant();
        }
        if (skipTo == end) break;
        n = skipTo->getThreadNext();
    }
    return sum;
}

int32_t QorWndTreeView::countShownRows() const {
    int32_t count = 0;
    QorItem* root = mRootItem.get();
    for (QorItem* n = root->getThreadNext(); n != root;) {
        if (n->isHidden()) {
            n = n->getLastDescendant()->getThreadNext();
            continue;
        }
        ++count;
        n = nextEnteringExpanded(n);
    }
    return count;
}

namespace {

void setSubtreeVisible(QorWndTreeView::QorItem* item, uint8_t visible) {
    QorWndTreeView::QorItem* last = item->getLastDescendant();
    for (QorWndTreeView::QorItem* n = item;; n = n->getThreadNext()) {
        n->mVisible = visible;
        if (n == last) break;
    }
}

} // namespace

void QorWndTreeView::updateShown(QorItem* item) {
    if (!item) return;
    for (QorItem* a = item->getParent(); a && a->getParent(); a = a->getParent()) {
        if (!a->isExpanded() || a->isHidden()) {
            setSubtreeVisible(item, 0);
            return;
        }
    }
    if (item->isHidden()) {
        setSubtreeVisible(item, 0);
        return;
    }
    item->mVisible = 1;
    QorItem* end = item->getLastDescendant();
    if (end == item) return;
    for (QorItem* n = item->getThreadNext();;) {
        QorItem* skipTo = n;
        if (n->isHidden() || !n->getParent()->isExpanded()) {
            setSubtreeVisible(n, 0);
            skipTo = n->getLastDescendant();
        } else {
            n->mVisible = 1;
        }
        if (skipTo == end) break;
        n = skipTo->getThreadNext();
    }
}

void QorWndTreeView::layoutRows(QorItem* start) {
    QorItem* root = mRootItem.get();
    if (!start || start == root) return;
    QorItem* pred = start->getThreadPrev();
    float y = pred->getRowY();
    if (pred != root && pred->mVisible) y -= pred->getRowHeight();
    const float z = pred->getRowZ();
    for (QorItem* n = start; n != root; n = n->getThreadNext()) {
        if (QorWndExpandButton* button = n->getExpandButton()) {
            if (n->isExpanded())
                button->mArrowSprite->mLocalMatrix.setRotationZ(kQuarterTurn);
            else
                button->mArrowSprite->mLocalMatrix.setIdentity();
        }
        n->mLocalMatrix.setTranslation(kIndent * float(n->getDepth() - 1), y, z);
        if (n->mVisible) y -= n->getRowHeight();
    }
}

QorWndTreeView::QorItem* QorWndTreeView::itemAt(const float* position) const {
    QorItem* root = mRootItem.get();
    if (!mFirstInView || mFirstInView == root) return nullptr;
    const float y = position[1];
    for (QorItem* n = mFirstInView; n != root;) {
        if (n->isHidden()) {
            if (n == mLastInView) return nullptr;
            n = n->getLastDescendant()->getThreadNext();
            continue;
        }
        if (n->getRowY() >= y && y > n->getRowY() - n->getRowHeight()) return n;
        if (n == mLastInView) return nullptr;
        n = nextEnteringExpanded(n);
    }
    return nullptr;
}

QorWndTreeView::QorItem* QorWndTreeView::getPrevItem(QorItem* item) const {
    QorItem* prev = item->getThreadPrev();
    return prev == mRootItem.get() ? prev->getThreadPrev() : prev;
}

QorWndTreeView::QorItem* QorWndTreeView::getNextItem(QorItem* item) const {
    QorItem* next = item->getThreadNext();
    return next == mRootItem.get() ? next->getThreadNext() : next;
}

// Selection.

void QorWndTreeView::setItemSelected(QorItem* item, bool selected, bool byClick, bool rightButton,
                                     const float* position, uint32_t flags) {
    if (!item || item == mRootItem.get()) return;
    item->mSelected = selected;
    if (selected) {
        setTreeColor(item->getHighlightSprite()->mModColor, treeThemeColor(10));
        float scroll[3];
        mScrollView->getScrollPosition(scroll);
        const float viewHeight = mScrollView->getClipSize().height;
        const float rowHeight = item->getRowHeight();
        const float d = kContentOffsetY + item->getRowY() + scroll[1];
        if (d > 0.0f)
            mScrollView->setScrollPosition(scroll[0], scroll[1] - d);
        else if (viewHeight < rowHeight - d)
            mScrollView->setScrollPosition(scroll[0], scroll[1] + (rowHeight - d - viewHeight));
        endLabelEdit(mAnchorItem);
    } else {
        setTreeColor(item->getHighlightSprite()->mModColor, treeThemeColor(6));
    }
    if (!item->mNotifySelect || !(mSelectNotifyMode == 0 || (mSelectNotifyMode == 1 && byClick))) return;
    if (!position) position = kTreeZero;
    const QorSelectInfo info{item, rightButton, byClick, {position[0], position[1]}, flags};
    if (selected) tell([&](QorHandler& h) { h.onItemSelect(this, info); });
    tell([&](QorHandler& h) { h.onItemSelectionChanged(this, info); });
}

void QorWndTreeView::setAllSelected(bool value) {
    QorItem* root = mRootItem.get();
    for (QorItem* n = root->getThreadNext(); n != root; n = n->getThreadNext()) {
        if (n->isSelected() == value) continue;
        n->mSelected = value;
        const QorSelectInfo info{n, false, false, {0.0f, 0.0f}, 0};
        tell([&](QorHandler& h) { h.onItemSelectionChanged(this, info); });
    }
}

void QorWndTreeView::selectRange(QorItem* from, QorItem* to, bool byClick) {
    if (!from || !to) return;
    const bool forward = from->getRowY() > to->getRowY();
    for (QorItem* n = from;;) {
        QorItem::SPtr hold(n);
        setItemSelected(n, true, byClick, false, kTreeZero, 0);
        if (n == to) break;
        n = forward ? n->getThreadNext() : n->getThreadPrev();
        // `to` outside this ring: one lap and no more.
        if (n == from) break;
    }
}

void QorWndTreeView::selectOnly(QorItem* item) {
    setItemSelected(item, true, false, false, kTreeZero, 0);
    mAnchorItem = mFocusItem = item;
}

void QorWndTreeView::deleteSelectedItems(uint32_t flags) {
    QorItem::SPtr root(mRootItem);
    QorItem::SPtr first(root->getThreadNext());
    tell([&](QorHandler& h) { h.onRemoveSelectedBegin(this); });
    for (QorItem* n = root->getThreadNext(); n != root.get();) {
        if (!n->isSelected() || !n->mDeletable) {
            n = n->getThreadNext();
            continue;
        }
        QorItem::SPtr hold(n);
        QorItem::SPtr following(n->getLastDescendant()->getThreadNext());
        QorRemoveSelectedInfo info{n, following.get(), true, flags};
        tell([&](QorHandler& h) { h.onItemRemoveSelected(this, info); });
        QorItem::SPtr next(info.next);
        if (!next || !next->getParent()) {
            mAnchorItem = mFocusItem = root.get();
            break;
        }
        if (info.permission || !n->getParent()) {
            mAnchorItem = mFocusItem = next.get();
            n = next.get();
        } else {
            n = n->getThreadNext();
        }
    }
    setItemSelected(mAnchorItem, true, false, false, kTreeZero, 0);
    tell([&](QorHandler& h) { h.onRemoveSelectedEnd(this); });
}

// Drawing.

void QorWndTreeView::renderRows() {
    QorItem* root = mRootItem.get();
    std::vector<QorItem*> previous;
    for (QorItem* n = mFirstInView; n && n != root; n = n->getThreadNext()) {
        previous.push_back(n);
        n->removeFromScene();
        if (n == mLastInView) break;
    }

    float scroll[3];
    mScrollView->getScrollPosition(scroll);
    const float d = scroll[1] + kContentOffsetY;
    const float viewHeight = mScrollView->getClipSize().height;
    auto above = [d](QorItem* n) { return n->getRowY() + d - n->getRowHeight() > 0.0f; };
    auto below = [d, viewHeight](QorItem* n) { return viewHeight <= -(d + n->getRowY()); };

    QorItem* first = mFirstInView && mFirstInView != root ? mFirstInView : root->getThreadNext();
    if (first != root && above(first)) {
        while (first != root && above(first)) first = nextEnteringExpanded(first);
    } else if (first != root) {
        // Rows that are not shown take no room: the walk goes on past them.
        for (QorItem* p = first->getThreadPrev(); p != root; p = p->getThreadPrev()) {
            if (!p->isWorldVisible()) continue;
            if (above(p)) break;
            first = p;
        }
    }
    if (first == root) first = root->getThreadNext();
    mFirstInView = first;

    QorItem* last = mLastInView && mLastInView != root ? mLastInView : root->getThreadPrev();
    if (last != root && below(last)) {
        while (last != first && last != root && (below(last) || !last->isWorldVisible()))
            last = last->getThreadPrev();
    } else if (last != root) {
        for (QorItem* n = last;;) {
            QorItem* next = nextEnteringExpanded(n);
            if (next == root) {
                last = root;
                break;
            }
            if (next->isWorldVisible() && below(next)) {
                last = n;
                break;
            }
            n = next;
        }
    }
    mLastInView = last;

    QorSceneGraph* graph = getContents()->findSceneGraph();
    for (QorItem* n = first; n != root;) {
        if (n != mHoverItem) {
            QorColor& add = n->getHighlightSprite()->mAddColor;
            add.r = std::max(0.0f, add.r - 0.01f);
            add.g = std::max(0.0f, add.g - 0.01f);
            add.b = std::max(0.0f, add.b - 0.01f);
        }
        if (n->isWorldVisible() && graph) {
            n->mParentParams = getContents();
            n->addToScene(graph);
            previous.erase(std::remove(previous.begin(), previous.end(), n), previous.end());
        }
        if (n == last) break;
        n = nextEnteringExpanded(n);
    }
    for (QorItem* n : previous) {
        n->releaseLabelGlyphs();
        n->getHighlightSprite()->mAddColor = QorColor{0.0f, 0.0f, 0.0f, 0.0f};
    }
    if (graph) graph->addSOByPriority(mDropIndicator.get(), 0);
}

int32_t QorWndTreeView::placeDropIndicator(QorItem* item, const float* position) {
    float x = item->getRowX() + kArrowColumn;
    float y = item->getRowY();
    const float h = item->getRowHeight();
    int32_t mode = 0;
    if (position[1] < y - h / 2.0f) {
        mode = 1;
        y -= h;
        if (item->mAcceptsChildren && position[0] > x + 100.0f) {
            mode = 2;
            x += kIndent;
        }
    }
    mDropIndicator->mLocalMatrix.setTranslation(x, y, item->getRowZ());
    return mode;
}

// Keys.

void QorWndTreeView::onKey(int32_t key, uint32_t flags) {
    QorItem* root = mRootItem.get();
    switch (key) {
    case kKeyA:
        if ((flags & kCtrl) && mMultiSelect == 1) setAllSelected(true);
        break;
    case kKeyEnter:
    case kKeyF2:
        beginLabelEdit();
        break;
    case kKeyLeft:
    case kKeyRight:
        setItemExpanded(mAnchorItem, key == kKeyRight);
        break;
    case kKeyUp:
    case kKeyDown: {
        setAllSelected(false);
        auto step = [key](QorItem* n) { return key == kKeyUp ? n->getThreadPrev() : n->getThreadNext(); };
        QorItem* focus = step(mFocusItem);
        while (focus != root && !focus->isWorldVisible()) focus = step(focus);
        mFocusItem = focus;
        if ((flags & kShift) && mMultiSelect == 1) {
            selectRange(mAnchorItem, mFocusItem, false);
        } else {
            mAnchorItem = mFocusItem;
            setItemSelected(mFocusItem, true, false, false, kTreeZero, 0);
        }
        break;
    }
    case kKeyDelete:
        if (mDeleteEnabled) deleteSelectedItems(flags);
        break;
    default:
        break;
    }
}

// Label editing.

void QorWndTreeView::beginLabelEdit() {
    QorItem* anchor = mAnchorItem;
    if (!anchor || anchor == mRootItem.get() || !mLabelEditEnabled || !anchor->mLabelEditable) return;
    QorEditInfo info{anchor, QorString(), true};
    tell([&](QorHandler& h) { h.onItemEditBegin(this, info); });
    if (!info.permission || !info.item) return;
    const float viewWidth = mScrollView->getClipSize().width;
    const float x0 = anchor->getRowX() + kArrowColumn;
    const float h = info.item->getRowHeight();
    const float width = viewWidth - x0 - 8.0f;
    QorSWndEng* engine = QorSWndEng::getInstance();
    const float textSize = (engine ? engine->getTheme().textSize : kBaseTextSize) * mTextScale;
    mLabelEdit->setRect(textSize + x0 + width / 2.0f + 4.0f, anchor->getRowY() - h / 2.0f, width, h + 8.0f);
    mLabelEdit->selectAll();
    mLabelEdit->deleteSelection();
    mLabelEdit->insertText(info.item->mLabel);
    mLabelEdit->selectAll();
    mLabelEdit->mVisible = 1;
    if (engine) engine->setFocus(mLabelEdit->getContents());
}

void QorWndTreeView::endLabelEdit(QorItem* item) {
    if (!isLabelEditOpen()) return;
    mLabelEdit->mVisible = 0;
    if (!item || item == mRootItem.get()) return;
    QorItem::SPtr hold(item);
    const QorString text = mLabelEdit->getText();
    const QorString& label = item->mLabel;
    const bool same = text.getByteLength() == label.getByteLength() &&
                      std::memcmp(text.getText(), label.getText(), text.getByteLength()) == 0;
    QorEditInfo info{item, text, true};
    if (same) {
        tell([&](QorHandler& h) { h.onItemEdited(this, info); });
        return;
    }
    tell([&](QorHandler& h) { h.onItemEditEnd(this, info); });
    item->mLabel = info.text;
    item->updateLabel();
    updateItemWidth(item);
}

void QorWndTreeView::cancelLabelEdit() {
    if (!isLabelEditOpen() || !mAnchorItem || !mLabelEdit->getCompositionText().isEmpty()) return;
    mLabelEdit->setText(mAnchorItem->mLabel);
    if (QorSWndEng* engine = QorSWndEng::getInstance()) engine->setFocus(getContents());
    // The focus may not have been in the box: close it here then.
    endLabelEdit(mAnchorItem);
}
