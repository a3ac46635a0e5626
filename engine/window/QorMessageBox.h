#pragma once
// A modal question inside the game's frame: a dark cover over the whole
// screen, a framed window with a caption, an icon, a wrapped text and one to
// three buttons. It does not block: the caller builds it, adds its own
// handler to the buttons and goes on. A click on a button (or Enter on the
// focused one) closes the box, and the caller's handler, told after the
// box's own, reads the answer from the button's tag:
//
//     QorMessageBox box(QorMessageBox::kCaution, QorMessageBox::kNoYes, caption, text);
//     box.addButtonHandler(new AnswerHandler()); // onClick: tag "Yes" or "No"
//     // dropping the box object leaves the windows in the tree
//
// Button sets: 0 "OK"; 1 "No", "Yes"; 2 "Cancel", "No", "Yes" (the tags;
// the captions are the system's own). The first-named button has the focus.
// Any other set gives set 0, so the box can always be closed.

#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorString.h"
#include "engine/font/QorSFontEng.h"
#include "engine/window/QorWndHandlerBase.h"

#include <cstdint>
#include <list>

class QorSOSprite;
class QorWndFrame;

class QorMessageBoxViewHandler;

class QorMessageBox {
public:
    enum IconKind : int32_t { kInformation, kCaution, kError };
    enum ButtonSet : int32_t { kOk, kNoYes, kCancelNoYes };

    QorMessageBox(int32_t iconKind, int32_t buttonSet, const QorString& caption, const QorString& text);
    virtual ~QorMessageBox();

    // Adds the handler to every button of the box.
    void addButtonHandler(QorWnd::QorHandler* handler);
    QorMessageBoxViewHandler* getViewHandler() const { return mViewHandler.get(); }

    QorTSharedPointer<QorMessageBoxViewHandler> mViewHandler;
};

// On the frame's client view: builds the text and the buttons, and draws the icon and the text.
class QorMessageBoxViewHandler : public QorWnd::QorHandler {
public:
    QorMessageBoxViewHandler(QorWnd* cover, QorWndFrame* frame, int32_t iconKind, int32_t buttonSet,
                             const QorString& text);
    ~QorMessageBoxViewHandler() override;

    void addButtonHandler(QorWnd::QorHandler* handler);

    // The icon 16 units inside the client view's left edge, vertically centred.
    void onResize(QorWnd* wnd) override;
    void onDraw(QorWnd* wnd) override;

    // In creation order; a button gone with its box drops out.
    std::list<QorTWeakPointer<QorWnd>> mButtons;
    QorTSharedPointer<QorSOSprite> mIconSprite;
    QorTSharedPointer<QorSFontEng::QorTextSprite> mTextSprite;
    int32_t mIconKind = 0;
    // 16 x the frame's text scale / 24: every size of the box is multiplied by it.
    float mScale = 1.0f;
};

// On each button: closes the box, taking the cover with the frame and the buttons out of the tree.
class QorMessageBoxBtnHandler : public QorWnd::QorHandler {
public:
    explicit QorMessageBoxBtnHandler(QorWnd* cover) : mCover(cover) {}
    void onClick(QorWnd* wnd, uint32_t modifiers) override;

    QorTWeakPointer<QorWnd> mCover;
};
