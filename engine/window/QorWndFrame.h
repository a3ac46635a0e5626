#pragma once
// A framed top-level window: a 12-pixel rim by which it is resized, a
// caption bar by which it is moved, an optional drop shadow, a close button
// and a client view in which the owner puts its controls. The frame itself
// is nearly empty and carries the resize handler; everything visible lives
// in its one child, the contents, which fills it less the rim:
//
//     auto* frame = new QorWndFrame(nullptr, "Settings", true); // the tree owns it
//     frame->setRect(0.0f, 0.0f, 400.0f, 300.0f);
//     auto* ok = new QorWndButton(frame->getClientView(), "OK");
//
// The close button asks the frame to close (queryClose); the owner decides
// through its handlers' onCloseQuery. Sizes reached by resizing are even and
// at least 100 x 100.

#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorString.h"
#include "engine/font/QorSFontEng.h"
#include "engine/window/QorWnd.h"
#include "engine/window/QorWndHandlerBase.h"

#include <cstdint>

class QorWndButton;
class QorWndView;

class QorWndFrame : public QorWnd {
public:
    class QorWndContents;

    // The rim's width; the caption bar is the theme's title-bar height.
    static constexpr float kRim = 12.0f;
    static constexpr float kMinSize = 100.0f;

    QorWndFrame(QorWnd* parent, const QorString& caption, bool shadow);
    ~QorWndFrame() override;

    void setCaption(const QorString& caption);
    const QorString& getCaption() const;
    QorWndContents* getContents() const { return mContents; }
    QorWndView* getClientView() const;
    QorWndButton* getCloseButton() const;

    // The window's layout object with "title", the caption.
    void writeLayout(QorJSONValue& parent) override;
    // The caption from "title"; missing, it is emptied.
    void readLayout(const QorJSONValue& value) override;

    // While a dockable frame is moved by its caption: the docking guide over
    // the target under the mouse, or hidden without one.
    virtual void onDockingDrag();
    // On release: docks the frame into the target under the mouse; startRect
    // (x, y, width, height) is where the drag began, which a docked frame gets back.
    virtual void onDockingDrop(const float startRect[4]);

    // A child window of the frame; the tree owns it.
    QorWndContents* mContents = nullptr;
    bool mResizable = true;
    bool mDockable = false;
    // Other frames may be docked onto this one.
    bool mDockTarget = false;
};

class QorWndFrame::QorWndContents : public QorWnd {
public:
    QorWndContents(QorWnd* parent, const QorString& caption, bool shadow);
    ~QorWndContents() override;

    QorString mCaption;
    // A parts image drawn left of the caption; empty draws none.
    QorString mCaptionIcon;
    QorTSharedPointer<QorSFontEng::QorTextSprite> mCaptionSprite;
    QorTSharedPointer<QorSOSprite> mFrameSprite;
    QorWndView* mClientView = nullptr;
    QorWndButton* mCloseButton = nullptr;
    bool mShadow = false;
};

// On the frame: the resize rim.
class QorWndFrameHandler : public QorWnd::QorHandler {
public:
    // 0 none; 1 bottom-left, 2 left, 3 top-left, 4 top, 5 top-right, 6 right,
    // 7 bottom-right, 8 bottom. Always 0 for a frame that may not be resized.
    static int32_t resizeZone(const QorWndFrame& frame, float x, float y);

    void onLButtonDown(QorWnd* wnd, const PointerEvent& event, const float* localPos) override;
    void onLButtonUp(QorWnd* wnd, const PointerEvent& event, const float* localPos) override;
    void onMouseMove(QorWnd* wnd, const PointerEvent& event, const float* localPos) override;

    int32_t mResizeZone = 0;
    // The frame's translation and size at the press.
    float mStartRect[4] = {};
    float mStartPointer[2] = {};
};

// On the close button: asks the frame to close.
class QorWndFrameBtnHandler : public QorWnd::QorHandler {
public:
    void onClick(QorWnd* wnd, uint32_t modifiers) override;
};
