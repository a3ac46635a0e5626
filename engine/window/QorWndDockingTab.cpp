#include "engine/window/QorWndDockingTab.h"

#include "engine/core/QorJSONValue.h"
#include "engine/core/QorSync.h"
#include "engine/font/QorTextSprite.h"
#include "engine/graphics/QorSOSprite.h"
#include "engine/window/QorSWndEng.h"
#include "engine/window/QorWndButton.h"
#include "engine/window/QorWndDockingFrame.h"
#include "engine/window/QorWndFrame.h"
#include "engine/window/QorWndHandlerBase.h"
#include "engine/window/QorWndQuads.h"
#include "engine/window/QorWndScrollView.h"
#include "engine/window/QorWndView.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <vector>

namespace {

constexpr float kStripHeight = 25.0f;
constexpr float kStripMargin = 16.0f;
constexpr float kFirstButtonX = 4.0f;
constexpr float kButtonGap = 6.0f;
constexpr float kArrowSpeed = 16.0f;
constexpr float kBackgroundColor[4] = {0.11f, 0.11f, 0.13f, 1.0f};

void redrawTab(QorWnd& wnd) {
    wnd.forEachHandler([&wnd](QorWnd::QorHandler& h) { h.onResize(&wnd); });
}

QorWndDockingTab* tabOf(const QorTWeakPointer<QorWnd>& tab) {
    return static_cast<QorWndDockingTab*>(tab.get());
}

// On the tab: the blue line under the strip.
class QorTabViewHandler : public QorWnd::QorHandler {
public:
    void onHandlerAdded(QorWnd* wnd) override {
        mSprite = QorTSharedPointer<QorSOSprite>(new QorSOSprite());
        mSprite->mParentParams = wnd;
    }
    void onResize(QorWnd* wnd) override {
        if (!mSprite) return;
        const float w = wnd->getSize().width, h = wnd->getSize().height;
        QorWndQuads quads;
        quads.add("QorWndPartsFace", 0.0f, h / 2.0f - 27.0f, w, 2.0f, QorWndDockingTab::kSelectedColor);
        quads.applyTo(*mSprite);
    }
    void onDraw(QorWnd* wnd) override {
        if (mSprite) addToNearestGraph(wnd, mSprite.get());
    }

    QorTSharedPointer<QorSOSprite> mSprite;
};

// On each arrow button: scrolls the strip while it is held.
class QorLRHandler : public QorWnd::QorHandler {
public:
    QorLRHandler(QorWndDockingTab* tab, QorWndScrollView* strip) : mTab(tab), mStrip(strip) {}
    void onLButtonDown(QorWnd* wnd, const PointerEvent&, const float*) override {
        QorWndDockingTab* tab = tabOf(mTab);
        if (!tab) return;
        if (std::strcmp(wnd->getTag().getText(), "Left") == 0)
            tab->setScrollSpeed(kArrowSpeed);
        else if (std::strcmp(wnd->getTag().getText(), "Right") == 0)
            tab->setScrollSpeed(-kArrowSpeed);
    }
    void onLButtonUp(QorWnd*, const PointerEvent&, const float*) override {
        if (QorWndDockingTab* tab = tabOf(mTab)) tab->setScrollSpeed(0.0f);
    }

    QorTWeakPointer<QorWnd> mTab;
    QorWndScrollView* mStrip;
};

// On each tab button: selects its frame, reorders by dragging sideways and
// tears the frame off when dragged off the strip.
class QorTabHandler : public QorWnd::QorHandler {
public:
    QorTabHandler(QorWndDockingTab* tab, QorWndFrame* frame) : mTab(tab), mFrame(frame) {}
    void onClick(QorWnd*, uint32_t) override {
        QorWndDockingTab* tab = tabOf(mTab);
        QorWndFrame* frame = mFrame.get();
        if (!tab || !frame) return;
        tab->selectWndFrame(frame);
        tab->scrollToWndFrame(frame);
    }
    void onLButtonDown(QorWnd*, const PointerEvent&, const float*) override {
        if (QorWndDockingTab* tab = tabOf(mTab)) tab->getInsertIndicator()->mVisible = 0;
    }
    void onLButtonDrag(QorWnd* wnd, const PointerEvent& event, const float* localPos) override;
    void onLButtonUp(QorWnd* wnd, const PointerEvent& event, const float* localPos) override;

    QorTWeakPointer<QorWnd> mTab;
    QorTWeakPointer<QorWndFrame> mFrame;
};

void QorTabHandler::onLButtonDrag(QorWnd* wnd, const PointerEvent&, const float* localPos) {
    QorWndDockingTab* tab = tabOf(mTab);
    QorWndFrame* frame = mFrame.get();
    if (!tab || !frame) return;
    QorWndScrollView* strip = tab->getTabStrip();
    const float x = wnd->getX() + localPos[0];
    tab->findInsertPos(x);
    tab->getInsertIndicator()->mVisible = 1;
    const float contentWidth = strip->getContents()->getSize().width;
    const float left = tab->getStripScroll() - contentWidth / 2.0f;
    const float visibleWidth = strip->getClipSize().width, visibleHeight = strip->getClipSize().height;
    tab->setScrollSpeed(x < left ? kArrowSpeed : x > left + visibleWidth ? -kArrowSpeed : 0.0f);
    if (std::fabs(localPos[1]) <= visibleHeight) return;

    // Torn off: the frame floats on top of everything, out of the tab.
    QorWndFrame::SPtr hold(frame);
    if (QorSWndEng* engine = QorSWndEng::getInstance()) engine->setFocus(frame);
    tab->setScrollSpeed(0.0f);
    tab->getInsertIndicator()->mVisible = 0;
    const bool last = tab->getWndFrameCount() == 1;
    tab->removeWndFrame(frame);
    if (last) mTab.reset();
    // Transparent until it is next moved by its caption or docked.
    frame->mModColor = QorColor{1.0f, 1.0f, 1.0f, 0.0f};
    if (QorSWndEng* engine = QorSWndEng::getInstance(); engine && engine->getRootView()) {
        QorScopedLock lock(&QorSWndEng::getLock());
        // A move among the root's children keeps the focus just given.
        frame->mReordering = 1;
        engine->getRootView()->addChild(frame);
        frame->mReordering = 0;
    }
    mFrame.reset();
}

void QorTabHandler::onLButtonUp(QorWnd* wnd, const PointerEvent&, const float* localPos) {
    QorWndDockingTab* tab = tabOf(mTab);
    if (!tab) return;
    tab->setScrollSpeed(0.0f);
    tab->getInsertIndicator()->mVisible = 0;
    QorWndFrame* frame = mFrame.get();
    if (!frame) return;
    QorWndFrame* before = tab->findInsertPos(wnd->getX() + localPos[0]);
    if (before == frame || tab->getWndFrameCount() <= 1) return;
    QorWndDockingTab::SPtr holdTab(tab);
    QorWnd::SPtr holdFrame(frame);
    tab->removeWndFrame(frame);
    tab->addWndFrame(frame, before);
}

// On each tab's "X" button: asks its frame to close.
class QorCloseButtonHandler : public QorWnd::QorHandler {
public:
    QorCloseButtonHandler(QorWndDockingTab* tab, QorWndFrame* frame) : mTab(tab), mFrame(frame) {}
    void onClick(QorWnd*, uint32_t) override {
        if (QorWnd::SPtr frame{mFrame.get()}) frame->queryClose();
    }

    QorTWeakPointer<QorWnd> mTab;
    QorTWeakPointer<QorWndFrame> mFrame;
};

void collectTabs(QorWnd* wnd, std::vector<QorWnd::SPtr>& tabs) {
    for (const QorWnd::SPtr& w : wnd->collectDescendants())
        if (dynamic_cast<QorWndDockingTab*>(w.get())) tabs.push_back(w);
}

} // namespace

QorWndDockingTab::QorWndFrameHandler::QorWndFrameHandler(QorWndDockingTab* tab, QorWndFrame* frame)
    : mTab(tab), mFrame(frame) {}

void QorWndDockingTab::QorWndFrameHandler::onCloseQuery(QorWnd*, bool&) {
    QorWndDockingTab* tab = tabOf(mTab);
    QorWndFrame* frame = mFrame.get();
    if (tab && frame) tab->removeWndFrame(frame);
}

QorWndDockingTab::QorWndDockingTab(QorWnd* parent) : QorWnd(parent) {
    addHandler(new QorTabViewHandler());

    mTabStrip = new QorWndScrollView(this, true, false);
    mTabStrip->setScrollBarsShown(false, false);
    mTabStrip->setHorizontalMargins(kStripMargin, kStripMargin);
    mTabStrip->setVerticalAlign(kAlignHigh, 0.0f);
    mTabStrip->setHeight(kStripHeight);
    mTabStrip->mOffsetX = 0.0f;
    mTabStrip->mOffsetY = -3.0f;
    mTabStrip->mOffsetZ = 0.0f;
    mTabStrip->mContentAlignX = 1;
    mTabStrip->mContentAlignY = 2;
    QorSWndEng* engine = QorSWndEng::getInstance();
    const float* background = engine ? engine->getThemeColor(8) : kBackgroundColor;
    mTabStrip->setBackgroundColor(QorColor{background[0], background[1], background[2], background[3]});

    mInsertIndicator = new QorWnd(mTabStrip->getContents());
    mInsertIndicator->mFaceName = "QorWndPartsFace";
    std::fill_n(mInsertIndicator->mFaceColor, 4, 1.0f);
    mInsertIndicator->setSize(2.0f, 27.0f);
    mInsertIndicator->mVisible = 0;

    struct Arrow {
        const char* tag;
        const char* icon;
        int32_t align;
    };
    for (const Arrow& arrow :
         {Arrow{"Left", "QorWndPartsArrowL", kAlignLow}, Arrow{"Right", "QorWndPartsArrowR", kAlignHigh}}) {
        auto* button = new QorWndButton(this, QorString());
        button->mTag = arrow.tag;
        button->mIconName = arrow.icon;
        button->mStretchIcon = false;
        button->setSize(16.0f, 26.0f);
        button->setHorizontalAlign(arrow.align, 0.0f);
        button->setVerticalAlign(kAlignHigh, 0.0f);
        button->addHandler(new QorLRHandler(this, mTabStrip));
        redrawTab(*button);
    }
}

QorWndDockingTab::~QorWndDockingTab() {
    // Frames still docked forget the tab; their handlers must not outlive it in their lists.
    for (QorTabEntry& entry : mTabEntries)
        if (QorWndFrame* frame = entry.frame.get()) frame->removeHandler(entry.frameHandler.get());
    mTabEntries.clear();
}

std::list<QorWndDockingTab::QorTabEntry>::iterator QorWndDockingTab::findEntry(QorWndFrame* frame) {
    auto it = mTabEntries.begin();
    while (it != mTabEntries.end() && (!frame || it->frame.get() != frame)) ++it;
    return it;
}

QorWndFrame* QorWndDockingTab::getWndFrame(int32_t index) const {
    for (const QorTabEntry& entry : mTabEntries)
        if (index-- == 0) return entry.frame.get();
    return nullptr;
}

QorWndButton* QorWndDockingTab::getTabButton(QorWndFrame* frame) const {
    for (const QorTabEntry& entry : mTabEntries)
        if (entry.frame.get() == frame) return entry.button.get();
    return nullptr;
}

float QorWndDockingTab::getStripScroll() const {
    float position[3] = {};
    mTabStrip->getScrollPosition(position);
    return -position[0];
}

void QorWndDockingTab::setStripScroll(float position) {
    float current[3] = {};
    mTabStrip->getScrollPosition(current);
    mTabStrip->setScrollPosition(-position, current[1]);
}

void QorWndDockingTab::addWndFrame(QorWndFrame* frame, QorWndFrame* before) {
    if (!frame || findEntry(frame) != mTabEntries.end()) return;
    QorWnd::SPtr hold(frame);
    if (dynamic_cast<QorWndDockingFrame*>(frame)) {
        std::vector<QorWnd::SPtr> tabs;
        collectTabs(frame, tabs);
        for (const QorWnd::SPtr& w : tabs) {
            auto* tab = static_cast<QorWndDockingTab*>(w.get());
            while (QorWndFrame* first = tab->getWndFrame(0)) {
                QorWnd::SPtr holdFirst(first);
                tab->removeWndFrame(first);
                addWndFrame(first, before);
            }
        }
        return;
    }
    QorTSharedPointer<QorWndFrameHandler> frameHandler(new QorWndFrameHandler(this, frame));
    frame->addHandlerFront(frameHandler.get());

    QorWndFrame::QorWndContents* contents = frame->getContents();
    auto* button = new QorWndButton(mTabStrip->getContents(), frame->getCaption());
    button->addHandler(new QorTabHandler(this, frame));
    button->mIconName = contents->mCaptionIcon;
    button->mStretchIcon = false;
    redrawTab(*button);
    button->mIconWidth = 16.0f;
    button->mIconHeight = 16.0f;
    button->mIconAlignX = 1;
    button->mIconMargin = 8.0f;
    redrawTab(*button);
    button->setTextScale(0.9f);
    redrawTab(*button);
    button->mCaptionAlignX = 1;
    button->mCaptionMargin = 32.0f;
    redrawTab(*button);
    button->setSize(button->mCaptionSprite->mBounds.width + 64.0f, 20.0f);

    auto* close = new QorWndButton(button, "X");
    close->addHandler(new QorCloseButtonHandler(this, frame));
    close->setSize(16.0f, 16.0f);
    close->setHorizontalAlign(kAlignHigh, 4.0f);

    mTabEntries.insert(findEntry(before), QorTabEntry{button, frame, frameHandler});

    if (QorWndView* client = frame->getClientView()) {
        client->setParent(this);
        redrawTab(*client);
        frame->mVisible = 0;
    }
    // Docking makes a torn-off frame opaque again.
    if (frame->mModColor.a == 0.0f) frame->mModColor = QorColor{1.0f, 1.0f, 1.0f, 1.0f};
    selectWndFrame(frame);
    layoutTabButtons();
    scrollToWndFrame(frame);
}

void QorWndDockingTab::removeWndFrame(QorWndFrame* frame) {
    const auto it = findEntry(frame);
    if (!frame || it == mTabEntries.end()) return;
    QorWnd::SPtr hold(frame);
    QorWnd::SPtr holdTab(this);
    const bool wasFirst = it == mTabEntries.begin();
    QorWndFrame* earlier = wasFirst ? nullptr : std::prev(it)->frame.get();

    if (QorWndView* client = frame->getClientView()) {
        client->setParent(frame->getContents());
        client->mVisible = 1;
    }
    frame->mVisible = 1;
    frame->removeHandler(it->frameHandler.get());
    if (QorWndButton* button = it->button.get()) button->end();
    mTabEntries.erase(it);
    layoutTabButtons();
    if (!mTabEntries.empty()) selectWndFrame(wasFirst ? getWndFrame(0) : earlier);

    // Told to the tab, then up the ancestors as they were before anyone collapsed.
    std::vector<QorWnd::SPtr> chain;
    for (QorWnd* up = this; up; up = up->getParentWnd()) chain.emplace_back(up);
    for (const QorWnd::SPtr& w : chain)
        w->forEachHandler([&](QorHandler& h) { h.onDock(w.get(), this, frame); });
}

void QorWndDockingTab::selectWndFrame(QorWndFrame* frame) {
    for (QorTabEntry& entry : mTabEntries) {
        QorWndFrame* f = entry.frame.get();
        QorWndButton* button = entry.button.get();
        const bool selected = f && f == frame;
        if (button) {
            if (selected)
                button->setColor(
                    QorColor{kSelectedColor[0], kSelectedColor[1], kSelectedColor[2], kSelectedColor[3]});
            else
                button->resetButtonColor();
        }
        if (QorWndView* client = f ? f->getClientView() : nullptr) client->mVisible = selected ? 1 : 0;
    }
}

void QorWndDockingTab::scrollToWndFrame(QorWndFrame* frame) {
    QorWndButton* button = getTabButton(frame);
    if (!frame || !button) return;
    const float contentWidth = mTabStrip->getContents()->getSize().width;
    const float visibleWidth = mTabStrip->getClipSize().width;
    const float left = getStripScroll() - contentWidth / 2.0f;
    const float bx = button->getX(), bw = button->getSize().width;
    if (left + visibleWidth < bx + bw / 2.0f)
        setStripScroll(bx + bw / 2.0f - visibleWidth + contentWidth / 2.0f);
    else if (left > bx - bw / 2.0f)
        setStripScroll(bx - bw / 2.0f + contentWidth / 2.0f);
}

void QorWndDockingTab::layoutTabButtons() {
    float x = kFirstButtonX;
    for (QorTabEntry& entry : mTabEntries) {
        QorWndButton* button = entry.button.get();
        if (!button) continue;
        button->setHorizontalAlign(kAlignLow, x);
        x += button->getSize().width + kButtonGap;
    }
    mTabStrip->setContentSize(x, 26.0f);
}

QorWndFrame* QorWndDockingTab::findInsertPos(float x) {
    QorWndButton* last = nullptr;
    for (QorTabEntry& entry : mTabEntries) {
        QorWndButton* button = entry.button.get();
        if (!button) continue;
        if (button->getX() > x) {
            mInsertIndicator->setX(button->getX() - button->getSize().width / 2.0f - 3.0f);
            return entry.frame.get();
        }
        last = button;
    }
    if (last) mInsertIndicator->setX(last->getX() + last->getSize().width / 2.0f + 3.0f);
    return nullptr;
}

CO_FUNC(QorWndDockingTab, wndMain) {
    CO_BEGIN(wndMain);
    for (;;) {
        if (mScrollSpeed != 0.0f) setStripScroll(getStripScroll() - mScrollSpeed);
        CO_SLEEP(0);
    }
    CO_END;
}

void QorWndDockingTab::writeLayout(QorJSONValue& parent) {
    QorWnd::writeLayout(parent);
    QorJSONValue* object = parent.findChild(QorString(int64_t(getWndId())));
    if (!object) return;
    QorJSONValue::SPtr list(new QorJSONValue("wndList", QorString()));
    object->addChild(list.get());
    int64_t index = 0;
    for (const QorTabEntry& entry : mTabEntries) {
        QorJSONValue::SPtr item(new QorJSONValue(QorString(index++), QorString()));
        list->addChild(item.get());
        QorWndFrame* frame = entry.frame.get();
        if (!frame) continue;
        item->addChild(
            QorJSONValue::SPtr(new QorJSONValue("wndId", QorString(int64_t(frame->getWndId())))).get());
        item->addChild(
            QorJSONValue::SPtr(new QorJSONValue("tagId", QorString(int64_t(frame->mNodeType)))).get());
    }
}
