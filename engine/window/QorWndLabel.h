#pragma once
// Static text: a window as large as its text, which it shows and nothing
// else. The text is laid out from the window's centre: a left-aligned text
// starts there, a centred one is centred on it, a right-aligned one ends
// there. Placed against its parent's left or right edge, a left- or
// right-aligned label moves its centre to that edge of its box, so the text
// fills the box:
//
//     auto* name = new QorWndLabel(panel, "Name", 0); // the tree owns it
//     name->setHorizontalAlign(QorWnd::kAlignLow, 20.0f); // text starts 20 from the left
//     name->setText("Other\r\nname", 0, false); // keeps alignment 0; two lines now

#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorString.h"
#include "engine/font/QorSFontEng.h"
#include "engine/window/QorWnd.h"
#include "engine/window/QorWndHandlerBase.h"

#include <cstdint>

class QorWndLabel : public QorWnd {
public:
    // Horizontal alignment: 0 left, 1 centre, 2 right.
    QorWndLabel(QorWnd* parent, const QorString& text, int32_t horizontalAlign);
    ~QorWndLabel() override;

    // Takes the text with CR LF and lone CR turned into LF, measures it and
    // sizes the window to it, then tells the handlers onResize. The
    // alignment is taken only when setAlignment is set.
    void setText(const QorString& text, int32_t horizontalAlign, bool setAlignment);
    const QorString& getText() const { return mText; }

    // Lays the text out again at the current text size, with its glyphs; the size stays.
    virtual void updateFace();
    // The text one above the label's draw priority; nothing without a graph.
    virtual void addSceneObjects(QorSceneGraph* graph);
    // Stays alive and does nothing.
    bool wndMain(QorContext& coContext, Stack& coStack) override;

    QorString mText;
    QorTSharedPointer<QorSFontEng::QorTextSprite> mTextSprite;
    int32_t mHorizontalAlign = 0;
    // Always 1: centred on the origin.
    int32_t mVerticalAlign = 1;
};

class QorWndLabelHandler : public QorWnd::QorHandler {
public:
    // After the default placement: a left (right) aligned label against its
    // parent's left or right edge moves its centre to its box's left (right) edge.
    void onLayout(QorWnd* wnd) override;
    void onResize(QorWnd* wnd) override;
    void onDraw(QorWnd* wnd) override;
};
