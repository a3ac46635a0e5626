#include "engine/window/QorWndScrollView.h"

#include "engine/graphics/QorPassContext.h"
#include "engine/window/QorSWndEng.h"
#include "engine/window/QorWndScrollBar.h"

#include <algorithm>

namespace {

constexpr float kClipColor[4] = {0.04f, 0.04f, 0.06f, 1.0f};

float scrollBarSize() {
    QorSWndEng* engine = QorSWndEng::getInstance();
    return engine ? engine->getTheme().scrollBarSize : 20.0f;
}

const float* clipColor() {
    QorSWndEng* engine = QorSWndEng::getInstance();
    return engine ? engine->getThemeColor(6) : kClipColor;
}

void setClearColor(QorWndView* view, const float* color) {
    if (QorSceneGraph::QorPassContext* pass = view->getPassContext())
        std::copy_n(color, 4, pass->mClearColor);
}

// On each bar: the bar's user scrolling becomes the scroll view's.
class QorSBHandler : public QorWnd::QorHandler {
public:
    explicit QorSBHandler(QorWndScrollView* scrollView) : mScrollView(scrollView) {}
    void onScroll(QorWnd*) override {
        QorWndScrollView* view = mScrollView;
        view->forEachHandler([view](QorWnd::QorHandler& h) { h.onViewScroll(view); });
    }
    QorWndScrollView* mScrollView;
};

} // namespace

QorWndScrollView::QorWndScrollView(QorWnd* parent, bool, bool verticalBar) : QorWndView(parent) {
    const float t = scrollBarSize();
    mClipView = new QorWndView(this);
    mClipView->setHorizontalMargins(0.0f, 0.0f);
    mClipView->setVerticalMargins(0.0f, 0.0f);
    setClearColor(mClipView, clipColor());
    addHandler(new QorWndScrollViewHandler());
    forEachHandler([this](QorHandler& h) { h.onResize(this); });
    mContents = new QorWnd(mClipView);

    mHorizontalBar = new QorWndScrollBar(this, QorWndScrollBar::kHorizontal);
    mHorizontalBar->addHandler(new QorSBHandler(this));
    mHorizontalBar->setHorizontalMargins(0.0f, verticalBar ? t : 0.0f);
    mHorizontalBar->setVerticalAlign(kAlignLow, 0.0f);
    if (verticalBar) {
        mVerticalBar = new QorWndScrollBar(this, QorWndScrollBar::kVertical);
        mVerticalBar->addHandler(new QorSBHandler(this));
        mVerticalBar->setVerticalMargins(t, 0.0f);
        mVerticalBar->setHorizontalAlign(kAlignHigh, 0.0f);
    }
}

QorWndScrollView::~QorWndScrollView() {
    // Each window's clip handler takes it out of the set.
    while (!mClipWindows.empty()) {
        const auto first = mClipWindows.begin();
        const uint64_t id = first->first;
        if (QorWnd::SPtr wnd{first->second.get()})
            wnd->forEachHandler([&wnd](QorHandler& h) { h.onWindowDetached(wnd.get()); });
        mClipWindows.erase(id);
    }
}

void QorWndScrollView::setScrollBarsShown(bool horizontal, bool vertical) {
    if (mHorizontalBar) mHorizontalBar->setShown(horizontal);
    if (mVerticalBar) mVerticalBar->setShown(vertical);
}

void QorWndScrollView::setContentSize(float width, float height) {
    mContentWidth = width;
    mContentHeight = height;
    mHorizontalBar->setContentSize(width + 2.0f * mOffsetX);
    // With y up a top margin is a negative offset; both margins lengthen the scroll.
    if (mVerticalBar) mVerticalBar->setContentSize(height - 2.0f * mOffsetY);
}

void QorWndScrollView::setScrollPosition(float x, float y) {
    mHorizontalBar->setScrollPos(-x);
    if (mVerticalBar) mVerticalBar->setScrollPos(y);
}

void QorWndScrollView::getScrollPosition(float out[3]) const {
    out[0] = -mHorizontalBar->getScrollPos();
    out[1] = mVerticalBar ? mVerticalBar->getScrollPos() : 0.0f;
    out[2] = 0.0f;
}

void QorWndScrollView::getContentOffset(float out[3]) const {
    out[0] = mOffsetX;
    out[1] = mOffsetY;
    out[2] = mOffsetZ;
}

QorWnd::QorSize QorWndScrollView::getClipSize() const {
    return mClipView->getSize();
}

void QorWndScrollView::addClipWindow(QorWnd* wnd) {
    if (!wnd || hasClipWindow(wnd)) return;
    mClipWindows[wnd->getWndId()] = wnd;
    wnd->addHandler(new QorWndClipHandler(this));
}

void QorWndScrollView::removeClipWindow(QorWnd* wnd) {
    if (wnd) mClipWindows.erase(wnd->getWndId());
}

bool QorWndScrollView::hasClipWindow(QorWnd* wnd) const {
    return wnd && mClipWindows.count(wnd->getWndId()) != 0;
}

void QorWndScrollView::placeContents(bool& wasHorizontalShown, bool& wasVerticalShown) {
    const float t = scrollBarSize();
    const QorSize clip = mClipView->getSize();
    const QorSize view = getSize();
    float x = 0.0f, y = 0.0f;
    float width = mContentWidth, height = mContentHeight;
    switch (mContentAlignX) {
    case 0:
        width = FLT_MAX;
        x = -clip.width / 2.0f;
        break;
    case 1:
        x = mContentWidth / 2.0f - clip.width / 2.0f;
        break;
    case 2:
        x = 0.0f;
        break;
    case 3:
        x = clip.width / 2.0f - mContentWidth / 2.0f;
        break;
    default:
        break;
    }
    switch (mContentAlignY) {
    case 0:
        height = FLT_MAX;
        y = clip.height / 2.0f;
        break;
    case 1:
        y = mContentHeight / 2.0f - clip.height / 2.0f;
        break;
    case 2:
        y = 0.0f;
        break;
    case 3:
        y = clip.height / 2.0f - mContentHeight / 2.0f;
        break;
    default:
        break;
    }
    x += mOffsetX;
    y += mOffsetY;

    x -= mHorizontalBar->getScrollPos();
    const bool horizontalShown = mHorizontalBar->mVisible != 0;
    if (horizontalShown != wasHorizontalShown) {
        wasHorizontalShown = horizontalShown;
        mClipView->setVerticalMargins(horizontalShown ? t : 0.0f, 0.0f);
    }
    const bool verticalShown = mVerticalBar && mVerticalBar->mVisible;
    if (mVerticalBar) {
        // Scrolling forward moves the contents up.
        y += mVerticalBar->getScrollPos();
        if (verticalShown != wasVerticalShown) {
            wasVerticalShown = verticalShown;
            mClipView->setHorizontalMargins(0.0f, verticalShown ? t : 0.0f);
        }
    }
    // The bars never overlap and leave the corner free.
    mHorizontalBar->setHorizontalMargins(0.0f, verticalShown ? t : 0.0f);
    if (mVerticalBar) mVerticalBar->setVerticalMargins(horizontalShown ? t : 0.0f, 0.0f);

    const float cx = mContents->getX(), cy = mContents->getY();
    for (const auto& entry : mClipWindows) {
        QorWnd* c = entry.second.get();
        if (!c) continue;
        const float left = cx + c->getX() - c->getSize().width / 2.0f;
        const float right = cx + c->getX() + c->getSize().width / 2.0f;
        const float bottom = cy + c->getY() - c->getSize().height / 2.0f;
        const float top = cy + c->getY() + c->getSize().height / 2.0f;
        c->mVisible = right >= -view.width / 2.0f && view.width / 2.0f >= left &&
                      top >= -view.height / 2.0f && view.height / 2.0f >= bottom;
    }

    mContents->setRect(x, y, width, height);
    const float back[4] = {mBackgroundColor.r, mBackgroundColor.g, mBackgroundColor.b, mBackgroundColor.a};
    setClearColor(mClipView, back[0] == FLT_MAX ? clipColor() : back);
}

CO_FUNC(QorWndScrollView, wndMain) {
    struct QorCoLocalImpl : QorCoLocal {
        // The bars' visibility in the previous frame.
        bool horizontalShown = false;
        bool verticalShown = false;
    };
    CO_BEGIN(wndMain);
    for (;;) {
        placeContents(coLocal.horizontalShown, coLocal.verticalShown);
        CO_SLEEP(0);
    }
    CO_END;
}

void QorWndScrollViewHandler::onDraw(QorWnd* wnd) {
    if (const QorWnd* parent = wnd->getParentWnd()) wnd->mDrawPriority = parent->getDrawPriority();
}

void QorWndClipHandler::onWindowDetached(QorWnd* wnd) {
    if (!mScrollView) return;
    mScrollView->removeClipWindow(wnd);
    mScrollView = nullptr;
}
