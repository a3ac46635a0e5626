#include "engine/window/QorMessageBox.h"

#include "engine/core/QorSync.h"
#include "engine/font/QorTextSprite.h"
#include "engine/graphics/QorSOSprite.h"
#include "engine/graphics/QorSceneGraph.h"
#include "engine/window/QorSWndEng.h"
#include "engine/window/QorWndButton.h"
#include "engine/window/QorWndFrame.h"
#include "engine/window/QorWndQuads.h"
#include "engine/window/QorWndView.h"

#include <algorithm>

namespace {

// The captions, built once.
const QorString& captionYes() {
    static const QorString caption("\xE3\x81\xAF\xE3\x81\x84"); // "はい"
    return caption;
}
const QorString& captionNo() {
    static const QorString caption("\xE3\x81\x84\xE3\x81\x84\xE3\x81\x88"); // "いいえ"
    return caption;
}
const QorString& captionCancel() {
    static const QorString caption(
        "\xE3\x82\xAD\xE3\x83\xA3\xE3\x83\xB3\xE3\x82\xBB\xE3\x83\xAB"); // "キャンセル"
    return caption;
}
const QorString& captionOk() {
    static const QorString caption("OK");
    return caption;
}

struct ButtonDesc {
    const QorString& (*caption)();
    const char* tag;
    float width;   // x scale
    float offsetX; // x scale, from the frame's centre
};

constexpr ButtonDesc kOkSet[] = {{captionOk, "OK", 100.0f, 0.0f}};
constexpr ButtonDesc kNoYesSet[] = {{captionNo, "No", 100.0f, -100.0f}, {captionYes, "Yes", 100.0f, 100.0f}};
constexpr ButtonDesc kCancelNoYesSet[] = {{captionCancel, "Cancel", 140.0f, -180.0f},
                                          {captionNo, "No", 100.0f, 0.0f},
                                          {captionYes, "Yes", 100.0f, 180.0f}};

constexpr const char* kIconImages[] = {"QorWndPartsInfo", "QorWndPartsCaution", "QorWndPartsError"};

} // namespace

QorMessageBox::QorMessageBox(int32_t iconKind, int32_t buttonSet, const QorString& caption,
                             const QorString& text) {
    auto* cover = new QorWnd(nullptr); // the window tree owns the box's windows
    cover->setStayOnTop(true);
    cover->mFaceName = "QorWndPartsFace";
    const float shade[4] = {0.0f, 0.0f, 0.0f, 0.6f};
    std::copy_n(shade, 4, cover->mFaceColor);
    cover->setSize(6000.0f, 6000.0f);

    auto* frame = new QorWndFrame(cover, caption, true);
    mViewHandler = new QorMessageBoxViewHandler(cover, frame, iconKind, buttonSet, text);
    QorWndView* client = frame->getClientView();
    client->addHandler(mViewHandler.get());
    client->forEachHandler([client](QorWnd::QorHandler& h) { h.onResize(client); });
    frame->mResizable = false;
    frame->getCloseButton()->mVisible = 0;
}

QorMessageBox::~QorMessageBox() = default;

void QorMessageBox::addButtonHandler(QorWnd::QorHandler* handler) {
    mViewHandler->addButtonHandler(handler);
}

QorMessageBoxViewHandler::QorMessageBoxViewHandler(QorWnd* cover, QorWndFrame* frame, int32_t iconKind,
                                                   int32_t buttonSet, const QorString& text)
    : mIconSprite(new QorSOSprite()), mTextSprite(new QorSFontEng::QorTextSprite()), mIconKind(iconKind) {
    QorWndView* client = frame->getClientView();
    mIconSprite->mParentParams = client;
    mTextSprite->mSprite->mParentParams = client;

    const float s = mScale = 16.0f * frame->mTextScale / 24.0f;
    mTextSprite->mStyle.size = 16.0f * frame->mTextScale;
    mTextSprite->mStyle.maxWidth = 750.0f * s;
    mTextSprite->layout(1, 1, text, true, {});
    const float H = std::max(250.0f * s, mTextSprite->mBounds.height + 150.0f * s + s);
    mTextSprite->mSprite->mLocalMatrix.setTranslation(40.0f * s,
                                                      (H - 150.0f * s) / 2.0f + 100.0f * s - H / 2.0f, 0.0f);
    frame->setSize(900.0f * s, H);

    const ButtonDesc* first = kOkSet;
    size_t count = std::size(kOkSet);
    if (buttonSet == QorMessageBox::kNoYes) {
        first = kNoYesSet;
        count = std::size(kNoYesSet);
    } else if (buttonSet == QorMessageBox::kCancelNoYes) {
        first = kCancelNoYesSet;
        count = std::size(kCancelNoYesSet);
    }
    const bool aligned = first != kOkSet;
    for (const ButtonDesc* d = first; d != first + count; ++d) {
        auto* button = new QorWndButton(frame, d->caption());
        button->setSize(d->width * s, 50.0f * s);
        button->setVerticalAlign(QorWnd::kAlignLow, 40.0f * s);
        if (aligned) button->setHorizontalAlign(QorWnd::kAlignCentre, d->offsetX * s);
        button->mTag = d->tag;
        button->addHandler(new QorMessageBoxBtnHandler(cover));
        mButtons.push_back(button);
    }
    if (QorSWndEng* engine = QorSWndEng::getInstance()) engine->setFocus(mButtons.front().get());
}

QorMessageBoxViewHandler::~QorMessageBoxViewHandler() = default;

void QorMessageBoxViewHandler::addButtonHandler(QorWnd::QorHandler* handler) {
    QorTSharedPointer<QorWnd::QorHandler> hold(handler);
    for (const QorTWeakPointer<QorWnd>& button : mButtons)
        if (QorWnd* live = button.get()) live->addHandler(handler);
}

void QorMessageBoxViewHandler::onResize(QorWnd* wnd) {
    const float s = mScale, W = wnd->getSize().width;
    QorWndQuads quads;
    if (mIconKind >= 0 && mIconKind < int32_t(std::size(kIconImages)))
        quads.add(kIconImages[mIconKind], 32.0f * s - W / 2.0f + 16.0f * s, 0.0f, 64.0f * s, 64.0f * s,
                  QorWndQuads::kWhite);
    quads.applyTo(*mIconSprite);
}

void QorMessageBoxViewHandler::onDraw(QorWnd* wnd) {
    QorSceneGraph* graph = wnd->findSceneGraph();
    if (!graph) return;
    graph->addSOByPriority(mIconSprite.get(), 0);
    graph->addSOByPriority(mTextSprite->mSprite.get(), 0);
}

void QorMessageBoxBtnHandler::onClick(QorWnd*, uint32_t) {
    QorWnd::SPtr cover(mCover.get());
    if (!cover) return;
    QorScopedLock lock(&QorSWndEng::getLock());
    cover->detach(true);
}
