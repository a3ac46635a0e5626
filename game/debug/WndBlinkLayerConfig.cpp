#include "game/debug/WndBlinkLayerConfig.h"

#include "engine/window/QorWndButton.h"
#include "engine/window/QorWndFrame.h"
#include "engine/window/QorWndPullDown.h"
#include "engine/window/QorWndView.h"

namespace WndBlinkLayerConfig {
namespace {

constexpr const char* kButtonTags[cWndBlinkLayerConfig::kButtonCount] = {
    "読み込み", "書き出し", "反映", "削除", "追加", "プレビュー",
};

void endWindow(QorTWeakPointer<QorWnd>& window) {
    if (QorWnd* wnd = window.get()) wnd->end();
    window.reset();
}

} // namespace

cWndBlinkLayerConfig::cEntry::~cEntry() = default;

cWndBlinkLayerConfig::SPtr cWndBlinkLayerConfig::create() {
    SPtr self(new cWndBlinkLayerConfig);
    QorWnd::QorHandler::SPtr handler(new cWndHandler(self.get()));

    auto* frame = new QorWndFrame(nullptr, "明滅レイヤー設定", true); // the window tree owns it
    frame->setRect(0.0f, 0.0f, 480.0f, 360.0f);
    frame->addHandler(handler.get());
    self->mWindow = frame;
    QorWnd* client = frame->getClientView();

    auto* pullDown = new QorWndPullDown(client, 200.0f);
    pullDown->setSize(220.0f, 24.0f);
    pullDown->setHorizontalAlign(QorWnd::kAlignLow, 8.0f);
    pullDown->setVerticalAlign(QorWnd::kAlignHigh, 8.0f);
    pullDown->addHandler(handler.get());
    self->mPullDown = pullDown;

    auto* rows = new QorWnd(client);
    rows->setHorizontalMargins(8.0f, 128.0f);
    rows->setVerticalMargins(8.0f, 40.0f);
    self->mEntryArea = rows;

    for (int i = 0; i < kButtonCount; ++i) {
        auto* button = new QorWndButton(client, kButtonTags[i]);
        button->mTag = kButtonTags[i];
        button->setSize(112.0f, 24.0f);
        button->setHorizontalAlign(QorWnd::kAlignHigh, 8.0f);
        button->setVerticalAlign(QorWnd::kAlignHigh, 40.0f + 30.0f * static_cast<float>(i));
        button->addHandler(handler.get());
        self->mButtons[i] = button;
    }
    return self;
}

cWndBlinkLayerConfig::~cWndBlinkLayerConfig() {
    endWindow(mWindow);
    endWindow(mEntryArea);
    endWindow(mPullDown);
    for (auto& button : mButtons) endWindow(button);
    for (auto& entry : mEntries) {
        for (auto& control : entry->mControls) endWindow(control);
        entry->mFlag = false;
    }
    mEntries.clear();
    mValues.clear();
}

void cWndBlinkLayerConfig::requestApply() {
    mRequests |= kApply;
}

void cWndBlinkLayerConfig::togglePreview() {
    if (mState & kPreviewRunning) {
        mRequests |= kStopPreview;
        mState &= ~kPreviewRunning;
    } else {
        mRequests |= kStartPreview;
        mState |= kPreviewRunning;
    }
}

void cWndHandler::onClick(QorWnd* wnd, uint32_t) {
    cWndBlinkLayerConfig* config = mConfig.get();
    if (!wnd || !config) return;
    const QorString& tag = wnd->getTag();
    if (tag == "反映") {
        config->requestApply();
    } else if (tag == "プレビュー") {
        config->togglePreview();
    }
    // "読み込み", "書き出し", "削除" and "追加" have nothing to act on yet.
}

void cWndHandler::onCloseQuery(QorWnd* wnd, bool& answer) {
    answer = false;
    if (wnd) wnd->mVisible = 0;
}

} // namespace WndBlinkLayerConfig
