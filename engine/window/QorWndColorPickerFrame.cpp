#include "engine/window/QorWndColorPickerFrame.h"

#include "engine/window/QorWndColorPicker.h"
#include "engine/window/QorWndView.h"

QorWndColorPickerFrame::QorWndColorPickerFrame(QorWnd*, const QorString& title)
    : QorWndFrame(nullptr, title, true) {
    mPicker = new QorWndColorPicker(getClientView());
    setSize(mPicker->getSize().width + kExtraWidth, mPicker->getSize().height + kExtraHeight);
    mResizable = false;
    addHandler(new QorWndColorPickerFrameHandler());
}

QorWndColorPickerFrame::~QorWndColorPickerFrame() = default;
