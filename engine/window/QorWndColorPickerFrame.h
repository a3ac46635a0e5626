#pragma once
// A framed top-level window around one colour picker, with a shadow, sized
// to the picker and not resizable. Its own handler has no say in closing, so
// the frame's other handlers decide:
//
//     auto* frame = new QorWndColorPickerFrame(nullptr, "Tint"); // the tree owns it
//     frame->getPicker()->setColor(1.0f, 0.5f, 0.0f, 1.0f);

#include "engine/core/QorString.h"
#include "engine/window/QorWndFrame.h"
#include "engine/window/QorWndHandlerBase.h"

class QorWndColorPicker;

class QorWndColorPickerFrame : public QorWndFrame {
public:
    // The frame's size beyond the picker's: rim, caption bar and margins.
    static constexpr float kExtraWidth = 40.0f;
    static constexpr float kExtraHeight = 72.0f;

    // A top-level frame whatever the parent.
    QorWndColorPickerFrame(QorWnd* parent, const QorString& title);
    ~QorWndColorPickerFrame() override;

    QorWndColorPicker* getPicker() const { return mPicker; }

    // A child of the client view; the tree owns it.
    QorWndColorPicker* mPicker = nullptr;
};

class QorWndColorPickerFrameHandler : public QorWnd::QorHandler {
public:
    // Leaves the answer as the handlers before it gave it.
    void onCloseQuery(QorWnd*, bool&) override {}
    void onWindowDetached(QorWnd*) override {}
};
