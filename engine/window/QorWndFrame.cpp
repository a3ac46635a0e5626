#include "engine/window/QorWndFrame.h"

#include "engine/core/QorJSONValue.h"
#include "engine/font/QorTextSprite.h"
#include "engine/graphics/QorPassContext.h"
#include "engine/graphics/QorSceneGraph.h"
#include "engine/window/QorSCursor.h"
#include "engine/window/QorSWndEng.h"
#include "engine/window/QorWndButton.h"
#include "engine/window/QorWndDockingFrame.h"
#include "engine/window/QorWndQuads.h"
#include "engine/window/QorWndView.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

using Contents = QorWndFrame::QorWndContents;

constexpr float kBlack[4] = {0.0f, 0.0f, 0.0f, 1.0f};
// Cursor shapes by resize zone: north-east/south-west, west-east, north-west/south-east, north-south.
constexpr int32_t kZoneCursors[9] = {0, 3, 2, 5, 4, 3, 2, 5, 4};

float captionBarHeight() {
    QorSWndEng* engine = QorSWndEng::getInstance();
    return engine ? engine->getTheme().titleBarHeight : 30.0f;
}

const float* frameThemeColor(int32_t index) {
    static constexpr float kFallback[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    QorSWndEng* engine = QorSWndEng::getInstance();
    return engine ? engine->getThemeColor(index) : kFallback;
}

// The event's screen position, held within the back buffer.
void clampedPointer(const QorSInputEng::PointerEvent& event, float& x, float& y) {
    float width = 0.0f, height = 0.0f;
    QorSWndEng::getBackBufferSize(width, height);
    x = std::clamp(float(event.position[0]), -width / 2.0f, width / 2.0f);
    y = std::clamp(float(event.position[1]), -height / 2.0f, height / 2.0f);
}

// Sizes reached by resizing: even whole numbers of at least 100.
float evenSize(float size) {
    return std::max(QorWndFrame::kMinSize, 2.0f * std::trunc(size / 2.0f));
}

// The frame's translation and size, and the event's screen position, at a press.
void rememberStart(const QorWnd& frame, const QorSInputEng::PointerEvent& event, float rect[4],
                   float pointer[2]) {
    rect[0] = frame.getX();
    rect[1] = frame.getY();
    rect[2] = frame.getSize().width;
    rect[3] = frame.getSize().height;
    pointer[0] = float(event.position[0]);
    pointer[1] = float(event.position[1]);
}

void redrawFrame(QorWnd& wnd) {
    wnd.forEachHandler([&wnd](QorWnd::QorHandler& h) { h.onResize(&wnd); });
}

// On the contents: the frame's look, and moving it by the caption bar.
class QorWndContentsHandler : public QorWnd::QorHandler {
public:
    void onResize(QorWnd* wnd) override;
    void onDraw(QorWnd* wnd) override;
    void onLButtonDown(QorWnd* wnd, const PointerEvent& event, const float* localPos) override;
    void onMouseMove(QorWnd* wnd, const PointerEvent& event, const float* localPos) override;
    void onLButtonUp(QorWnd* wnd, const PointerEvent& event, const float* localPos) override;

    float mStartRect[4] = {};
    float mStartPointer[2] = {};
    // 1 while the frame is moved by its caption bar.
    int32_t mDragMode = 0;
};

void QorWndContentsHandler::onResize(QorWnd* wnd) {
    auto* contents = dynamic_cast<Contents*>(wnd);
    if (!contents) return;
    const float w = contents->getSize().width, h = contents->getSize().height;
    const float L = 1.0f - w / 2.0f, B = 1.0f - h / 2.0f, capH = captionBarHeight();
    if (contents->mClientView)
        if (QorSceneGraph::QorPassContext* pass = contents->mClientView->getPassContext())
            std::copy_n(frameThemeColor(8), 4, pass->mClearColor);

    QorWndQuads quads;
    if (contents->mShadow) {
        quads.add("QorWndPartsShadowLT", L - 5.0f, h / 2.0f + 5.0f, 40.0f, 40.0f, kBlack);
        quads.add("QorWndPartsShadowT", -22.0f, h / 2.0f + 5.0f, w - 76.0f, 40.0f, kBlack);
        quads.add("QorWndPartsShadowRT", w / 2.0f + 20.0f, h / 2.0f + 5.0f, 160.0f, 40.0f, kBlack);
        quads.add("QorWndPartsShadowR", w / 2.0f + 20.0f, 23.0f, 160.0f, h - 76.0f, kBlack);
        quads.add("QorWndPartsShadowRB", w / 2.0f + 20.0f, B - 20.0f, 160.0f, 160.0f, kBlack);
        quads.add("QorWndPartsShadowB", -22.0f, B - 20.0f, w - 76.0f, 160.0f, kBlack);
        quads.add("QorWndPartsShadowLB", L - 5.0f, B - 20.0f, 40.0f, 160.0f, kBlack);
        quads.add("QorWndPartsShadowL", L - 5.0f, 23.0f, 40.0f, h - 76.0f, kBlack);
    }
    const float barY = h / 2.0f - capH / 2.0f - 1.0f;
    quads.add("QorWndPartsFace", 0.0f, barY, w, capH + 2.0f, frameThemeColor(0));
    const float* border = frameThemeColor(7);
    quads.add("QorWndPartsFace", L, 0.0f, 1.0f, h, border);
    quads.add("QorWndPartsFace", w / 2.0f, 0.0f, 1.0f, h, border);
    quads.add("QorWndPartsFace", 0.0f, B, w, 1.0f, border);
    quads.add("QorWndPartsFace", 0.0f, h / 2.0f, w, 1.0f, border);
    QorSWndEng* engine = QorSWndEng::getInstance();
    const bool icon = engine && !contents->mCaptionIcon.isEmpty() &&
                      engine->findPartsImage(contents->mCaptionIcon.getHash());
    if (icon) quads.add(contents->mCaptionIcon.getHash(), L + 15.0f, barY, 22.0f, 22.0f, QorWndQuads::kWhite);
    quads.applyTo(*contents->mFrameSprite);

    const float start = icon ? 30.0f : 4.0f, textSize = capH / 2.0f;
    QorSFontEng::QorTextSprite& caption = *contents->mCaptionSprite;
    caption.mStyle.size = textSize;
    caption.mStyle.maxWidth = w - start;
    caption.mStyle.maxHeight = capH;
    caption.layout(0, 0, contents->mCaption, true, {});
    caption.mSprite->mLocalMatrix.setTranslation(start + L, h / 2.0f - capH / 2.0f + textSize / 2.0f, 0.0f);
}

void QorWndContentsHandler::onDraw(QorWnd* wnd) {
    auto* contents = dynamic_cast<Contents*>(wnd);
    QorSceneGraph* graph = contents ? contents->findSceneGraph() : nullptr;
    if (!graph) return;
    graph->addSOByPriority(contents->mFrameSprite.get(), uint32_t(contents->mDrawPriority));
    graph->addSOByPriority(contents->mCaptionSprite->mSprite.get(), uint32_t(contents->mDrawPriority));
}

void QorWndContentsHandler::onLButtonDown(QorWnd* wnd, const PointerEvent& event, const float* localPos) {
    auto* frame = dynamic_cast<QorWndFrame*>(wnd->getParentWnd());
    if (!frame) return;
    mDragMode = localPos[1] > wnd->getSize().height / 2.0f - captionBarHeight() ? 1 : 0;
    rememberStart(*frame, event, mStartRect, mStartPointer);
}

void QorWndContentsHandler::onMouseMove(QorWnd* wnd, const PointerEvent& event, const float* localPos) {
    auto* frame = dynamic_cast<QorWndFrame*>(wnd->getParentWnd());
    if (!frame) return;
    float px = 0.0f, py = 0.0f;
    clampedPointer(event, px, py);
    if (mDragMode == 0) {
        if (localPos[1] > wnd->getSize().height / 2.0f - captionBarHeight())
            if (QorSCursor* cursor = QorSCursor::getInstance()) cursor->setCursor(0);
        return;
    }
    float screenWidth = 0.0f, screenHeight = 0.0f;
    QorSWndEng::getBackBufferSize(screenWidth, screenHeight);
    const float x = mStartRect[0] + (px - mStartPointer[0]);
    // The top edge never goes above the screen's top; the other edges are free.
    const float y =
        std::min(mStartRect[1] + (py - mStartPointer[1]), screenHeight / 2.0f - mStartRect[3] / 2.0f);
    frame->setRect(x, y, mStartRect[2], mStartRect[3]);
    // A frame torn off a docking tab turns opaque again once it is moved.
    if (frame->mModColor.a == 0.0f) frame->mModColor = QorColor{1.0f, 1.0f, 1.0f, 1.0f};
    if (frame->mDockable) frame->onDockingDrag();
}

void QorWndContentsHandler::onLButtonUp(QorWnd* wnd, const PointerEvent&, const float*) {
    auto* frame = dynamic_cast<QorWndFrame*>(wnd->getParentWnd());
    if (frame && frame->mDockable && mDragMode == 1) frame->onDockingDrop(mStartRect);
    if (QorSWndEng* engine = QorSWndEng::getInstance()) engine->showDockingGuide(nullptr);
    mDragMode = 0;
}

} // namespace

QorWndFrame::QorWndFrame(QorWnd* parent, const QorString& caption, bool shadow) : QorWnd(parent) {
    addHandler(new QorWndFrameHandler());
    mContents = new QorWndContents(this, caption, shadow);
    mContents->setHorizontalMargins(kRim, kRim);
    mContents->setVerticalMargins(kRim, kRim);
}

QorWndFrame::~QorWndFrame() = default;

void QorWndFrame::setCaption(const QorString& caption) {
    mContents->mCaption = caption;
    redrawFrame(*mContents);
}

const QorString& QorWndFrame::getCaption() const {
    return mContents->mCaption;
}

QorWndView* QorWndFrame::getClientView() const {
    return mContents->mClientView;
}

QorWndButton* QorWndFrame::getCloseButton() const {
    return mContents->mCloseButton;
}

void QorWndFrame::writeLayout(QorJSONValue& parent) {
    QorWnd::writeLayout(parent);
    if (QorJSONValue* object = parent.findChild(QorString(int64_t(getWndId()))))
        object->addChild(QorJSONValue::SPtr(new QorJSONValue("title", getCaption())).get());
}

void QorWndFrame::readLayout(const QorJSONValue& value) {
    QorWnd::readLayout(value);
    const QorJSONValue* title = value.findChild("title");
    mContents->mCaption = title ? title->getValue() : QorString();
    redrawFrame(*mContents);
}

void QorWndFrame::onDockingDrag() {
    if (QorSWndEng* engine = QorSWndEng::getInstance()) engine->showDockingGuide(findDockingTarget(this));
}

void QorWndFrame::onDockingDrop(const float startRect[4]) {
    dropDockingFrame(this, startRect);
}

QorWndFrame::QorWndContents::QorWndContents(QorWnd* parent, const QorString& caption, bool shadow)
    : QorWnd(parent), mCaption(caption), mCaptionSprite(new QorSFontEng::QorTextSprite()),
      mFrameSprite(new QorSOSprite()), mShadow(shadow) {
    mCaptionSprite->mSprite->mParentParams = this;
    mFrameSprite->mParentParams = this;
    addHandler(new QorWndContentsHandler());
    redrawFrame(*this);

    const float capH = captionBarHeight();
    mCloseButton = new QorWndButton(this, QorString());
    mCloseButton->addHandler(new QorWndFrameBtnHandler());
    mCloseButton->setSize(capH - 2.0f, capH - 2.0f);
    mCloseButton->mIconName = "QorWndPartsClose";
    mCloseButton->mStretchIcon = true;
    redrawFrame(*mCloseButton);
    mCloseButton->setHorizontalAlign(kAlignHigh, 2.0f);
    mCloseButton->setVerticalAlign(kAlignHigh, 2.0f);
    mCloseButton->mTag = "Close";

    mClientView = new QorWndView(this);
    mClientView->setHorizontalMargins(1.0f, 1.0f);
    mClientView->setVerticalMargins(1.0f, capH + 1.0f);
    notifyUpdate();
}

QorWndFrame::QorWndContents::~QorWndContents() = default;

int32_t QorWndFrameHandler::resizeZone(const QorWndFrame& frame, float x, float y) {
    if (!frame.mResizable) return 0;
    const float w = frame.getSize().width, h = frame.getSize().height, rim = QorWndFrame::kRim;
    const bool right = x > w / 2.0f - rim, left = x < rim - w / 2.0f;
    const bool top = y > h / 2.0f - rim, bottom = y < rim - h / 2.0f;
    if (right && top) return 5;
    if (right && bottom) return 7;
    if (left && bottom) return 1;
    if (left && top) return 3;
    if (right) return 6;
    if (top) return 4;
    if (left) return 2;
    if (bottom) return 8;
    return 0;
}

void QorWndFrameHandler::onLButtonDown(QorWnd* wnd, const PointerEvent& event, const float* localPos) {
    auto* frame = dynamic_cast<QorWndFrame*>(wnd);
    if (!frame) return;
    mResizeZone = resizeZone(*frame, localPos[0], localPos[1]);
    rememberStart(*frame, event, mStartRect, mStartPointer);
}

void QorWndFrameHandler::onLButtonUp(QorWnd*, const PointerEvent&, const float*) {
    mResizeZone = 0;
}

void QorWndFrameHandler::onMouseMove(QorWnd* wnd, const PointerEvent& event, const float* localPos) {
    auto* frame = dynamic_cast<QorWndFrame*>(wnd);
    if (!frame) return;
    float px = 0.0f, py = 0.0f;
    clampedPointer(event, px, py);
    if (mResizeZone == 0) {
        const int32_t zone = resizeZone(*frame, localPos[0], localPos[1]);
        if (zone != 0)
            if (QorSCursor* cursor = QorSCursor::getInstance()) cursor->setCursor(kZoneCursors[zone]);
        return;
    }
    const float dx = px - mStartPointer[0], dy = py - mStartPointer[1];
    const float x0 = mStartRect[0], y0 = mStartRect[1], w0 = mStartRect[2], h0 = mStartRect[3];
    float x = x0, y = y0, w = w0, h = h0;
    const int32_t zone = mResizeZone;
    if (zone == 1 || zone == 2 || zone == 3) {
        w = evenSize(w0 - dx);
        x = x0 - (w - w0) / 2.0f;
    }
    if (zone == 5 || zone == 6 || zone == 7) {
        w = evenSize(w0 + dx);
        x = x0 + (w - w0) / 2.0f;
    }
    if (zone == 3 || zone == 4 || zone == 5) {
        h = evenSize(h0 + dy);
        y = y0 + (h - h0) / 2.0f;
    }
    if (zone == 1 || zone == 7 || zone == 8) {
        h = evenSize(h0 - dy);
        y = y0 - (h - h0) / 2.0f;
    }
    frame->setRect(x, y, w, h);
}

void QorWndFrameBtnHandler::onClick(QorWnd* wnd, uint32_t) {
    if (std::strcmp(wnd->getTag().getText(), "Close") != 0) return;
    QorWnd* contents = wnd->getParentWnd();
    if (QorWnd* frame = contents ? contents->getParentWnd() : nullptr) frame->queryClose();
}
