#include "engine/window/QorWndSplitBar.h"

#include "engine/core/QorJSONValue.h"
#include "engine/graphics/QorSOSprite.h"
#include "engine/window/QorSCursor.h"
#include "engine/window/QorSWndEng.h"
#include "engine/window/QorWndHandlerBase.h"
#include "engine/window/QorWndQuads.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kHalfBar = QorWndSplitBar::kBarWidth / 2.0f;
constexpr float kSplitBarColor[4] = {0.16f, 0.16f, 0.18f, 1.0f};
enum : int32_t { kCursorArrow = 0, kCursorWestEast = 2, kCursorNorthSouth = 4 };

QorWndSplitBar* asSplitBar(QorWnd* wnd) {
    return dynamic_cast<QorWndSplitBar*>(wnd);
}

void setSplitCursor(int32_t shape) {
    if (QorSCursor* cursor = QorSCursor::getInstance()) cursor->setCursor(shape);
}

int32_t sizingCursor(const QorWndSplitBar& bar) {
    return bar.getDirection() == QorWndSplitBar::kVertical ? kCursorWestEast : kCursorNorthSouth;
}

// The point's coordinate along the bar's axis.
float alongAxis(const QorWndSplitBar& bar, const float* point) {
    return bar.getDirection() == QorWndSplitBar::kVertical ? point[0] : point[1];
}

void addMember(QorJSONValue& object, const char* name, const QorString& value) {
    object.addChild(QorJSONValue::SPtr(new QorJSONValue(name, value)).get());
}

void writePane(QorJSONValue& object, const char* name, QorWnd* pane) {
    QorJSONValue::SPtr member(new QorJSONValue(name, QorString()));
    object.addChild(member.get());
    if (!pane) return;
    addMember(*member, "wndId", QorString(int64_t(pane->getWndId())));
    addMember(*member, "tagId", QorString(int64_t(pane->mNodeType)));
}

} // namespace

QorWndSplitBar::QorWndSplitBar(QorWnd* parent, QorWnd* window0, QorWnd* window1, Direction direction)
    : QorWnd(parent), mBarSprite(new QorSOSprite()), mWindow0(window0), mWindow1(window1),
      mDirection(direction) {
    mBarSprite->mParentParams = this;
    if (window0) window0->setParent(this);
    if (window1) window1->setParent(this);
    addHandler(new QorWndSplitBarHandler());
    forEachHandler([this](QorHandler& h) { h.onResize(this); });
    setPosition(0.0f);
}

QorWndSplitBar::~QorWndSplitBar() {
    mBarSprite.reset();
}

float QorWndSplitBar::getLength() const {
    return mDirection == kVertical ? getSize().width : getSize().height;
}

void QorWndSplitBar::setPosition(float position) {
    const float half = getLength() / 2.0f;
    // Kept inside the area; an area narrower than the bar gives its upper bound.
    const float p = std::min(std::max(position, kHalfBar - half), half - kHalfBar);
    mPosition = p;
    moveBar();
    QorWnd* window0 = mWindow0.get();
    QorWnd* window1 = mWindow1.get();
    if (mDirection == kVertical) {
        const float w = getSize().width;
        if (window0) {
            window0->setHorizontalMargins(0.0f, w / 2.0f - p + kHalfBar);
            window0->setVerticalMargins(0.0f, 0.0f);
        }
        if (window1) {
            window1->setHorizontalMargins(w / 2.0f + p + kHalfBar, 0.0f);
            window1->setVerticalMargins(0.0f, 0.0f);
        }
    } else {
        const float h = getSize().height;
        if (window0) {
            window0->setHorizontalMargins(0.0f, 0.0f);
            window0->setVerticalMargins(0.0f, h / 2.0f - p + kHalfBar);
        }
        if (window1) {
            window1->setHorizontalMargins(0.0f, 0.0f);
            window1->setVerticalMargins(h / 2.0f + p + kHalfBar, 0.0f);
        }
    }
}

void QorWndSplitBar::moveBar() {
    if (mDirection == kVertical)
        mBarSprite->mLocalMatrix.setTranslation(mPosition, 0.0f, 0.0f);
    else
        mBarSprite->mLocalMatrix.setTranslation(0.0f, mPosition, 0.0f);
}

void QorWndSplitBar::setWindow0(QorWnd* wnd) {
    setWindow(mWindow0, wnd);
}

void QorWndSplitBar::setWindow1(QorWnd* wnd) {
    setWindow(mWindow1, wnd);
}

void QorWndSplitBar::setWindow(QorTWeakPointer<QorWnd>& slot, QorWnd* wnd) {
    // Moving under the root view takes the window-system lock and lays the old pane out again.
    if (QorWnd::SPtr old{slot.get()}) old->setParent(nullptr);
    slot = wnd;
    if (wnd) wnd->setParent(this);
    setPosition(mPosition);
}

void QorWndSplitBar::writeLayout(QorJSONValue& parent) {
    QorWnd::writeLayout(parent);
    if (parent.getChildList().empty()) return;
    QorJSONValue* object = parent.getChildList().back().get();
    addMember(*object, "direction", QorString(int64_t(mDirection)));
    addMember(*object, "splitBarPosition", QorString(mPosition));
    writePane(*object, "window0", mWindow0.get());
    writePane(*object, "window1", mWindow1.get());
}

void QorWndSplitBar::readLayout(const QorJSONValue& value) {
    QorWnd::readLayout(value);
    // A number or a text that reads as one; missing reads as 0.
    setPosition(value.getChild("splitBarPosition")->getValue().getFloat());
}

void QorWndSplitBar::buildQuad() {
    QorSWndEng* engine = QorSWndEng::getInstance();
    const float* color = engine ? engine->getThemeColor(9) : kSplitBarColor;
    QorWndQuads quads;
    if (mDirection == kVertical)
        quads.add("QorWndPartsFace", 0.0f, 0.0f, kBarWidth, getSize().height, color);
    else
        quads.add("QorWndPartsFace", 0.0f, 0.0f, getSize().width, kBarWidth, color);
    quads.applyTo(*mBarSprite);
    moveBar();
}

void QorWndSplitBarHandler::onResize(QorWnd* wnd) {
    if (QorWndSplitBar* bar = asSplitBar(wnd)) bar->buildQuad();
}

void QorWndSplitBarHandler::onDraw(QorWnd* wnd) {
    if (QorWndSplitBar* bar = asSplitBar(wnd)) addToNearestGraph(bar, bar->mBarSprite.get());
}

void QorWndSplitBarHandler::onLayout(QorWnd* wnd) {
    if (QorWndSplitBar* bar = asSplitBar(wnd)) bar->setPosition(bar->getPosition());
}

void QorWndSplitBarHandler::onLButtonDown(QorWnd* wnd, const PointerEvent&, const float* localPos) {
    QorWndSplitBar* bar = asSplitBar(wnd);
    if (!bar || !(std::fabs(alongAxis(*bar, localPos) - bar->getPosition()) < kHalfBar)) return;
    mDragging = true;
    mStartPosition = bar->getPosition();
}

void QorWndSplitBarHandler::onMouseMove(QorWnd* wnd, const PointerEvent& event, const float* localPos) {
    QorWndSplitBar* bar = asSplitBar(wnd);
    if (!bar) return;
    if (mDragging) {
        // While the button is held the event carries the displacement since the press.
        bar->setPosition(mStartPosition + alongAxis(*bar, event.movement));
        setSplitCursor(sizingCursor(*bar));
        return;
    }
    const bool near = std::fabs(alongAxis(*bar, localPos) - bar->getPosition()) < kHalfBar;
    setSplitCursor(near ? sizingCursor(*bar) : kCursorArrow);
}

void QorWndSplitBarHandler::onLButtonUp(QorWnd*, const PointerEvent&, const float*) {
    setSplitCursor(kCursorArrow);
    mDragging = false;
}
