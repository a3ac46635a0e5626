#pragma once
// The debug tool of the blink layer (the lightning-flash layer): a framed
// window with a row area, a pull-down and six buttons. The tool only raises
// requests; the blink-layer side serves them and clears their bits:
//
//     auto tool = WndBlinkLayerConfig::cWndBlinkLayerConfig::create();
//     // "プレビュー" pressed: mRequests has kStartPreview, the preview runs;
//     // pressed again: kStopPreview is raised as well and the preview stops.
//
// Load, write out, delete and add are recognised and do nothing yet. Closing
// the window hides it; dropping the holder ends its windows. Nothing in the
// game opens the tool.

#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVariant.h"
#include "engine/window/QorWndHandlerBase.h"

#include <cstdint>
#include <list>
#include <memory>

class QorWnd;

namespace WndBlinkLayerConfig {

class cWndBlinkLayerConfig : public QorTSharedInstance<cWndBlinkLayerConfig> {
public:
    using SPtr = QorTSharedPointer<cWndBlinkLayerConfig>;

    // mState
    static constexpr uint32_t kPreviewRunning = 1u << 0;
    // mRequests
    static constexpr uint32_t kStartPreview = 1u << 0;
    static constexpr uint32_t kStopPreview = 1u << 1;
    static constexpr uint32_t kApply = 1u << 2;
    static constexpr int kButtonCount = 6;

    // One row of the entry list: its two controls and a flag.
    class cEntry {
    public:
        virtual ~cEntry();
        QorTWeakPointer<QorWnd> mControls[2];
        bool mFlag = false;
    };

    // Builds the window (at the screen's centre; the tree owns it) with its handler.
    static SPtr create();
    cWndBlinkLayerConfig() = default;
    // Ends every window of the tool and every row's controls.
    ~cWndBlinkLayerConfig() override;
    cWndBlinkLayerConfig(const cWndBlinkLayerConfig&) = delete;
    cWndBlinkLayerConfig& operator=(const cWndBlinkLayerConfig&) = delete;

    void requestApply();
    // Starts a stopped preview or stops a running one, raising one request.
    void togglePreview();

    QorWnd* getWindow() const { return mWindow.get(); }
    QorWnd* getButton(int index) const { return mButtons[index].get(); }

    QorTWeakPointer<QorWnd> mWindow;
    QorTWeakPointer<QorWnd> mEntryArea;
    QorTWeakPointer<QorWnd> mPullDown;
    // In order: load, write out, apply, delete, add, preview.
    QorTWeakPointer<QorWnd> mButtons[kButtonCount];
    QorVariant mText;
    uint32_t mState = 0;
    uint32_t mRequests = 0;
    std::list<std::unique_ptr<cEntry>> mEntries;
    std::list<uint32_t> mValues;
};

class cWndHandler : public QorWnd::QorHandler {
public:
    explicit cWndHandler(cWndBlinkLayerConfig* config) : mConfig(config) {}

    void onClick(QorWnd* wnd, uint32_t modifiers) override;
    void onCloseQuery(QorWnd* wnd, bool& answer) override;

    // The holder served; not owned.
    QorTWeakPointer<cWndBlinkLayerConfig> mConfig;
};

} // namespace WndBlinkLayerConfig
