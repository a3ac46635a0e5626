#pragma once
// A radio button: a round indicator and a caption, in a ring of buttons of
// which at most one is selected. A button made with a ring member joins that
// member's ring right after it; one made without is a ring of its own. A
// click or Enter selects it and tells its own handlers onRadioCheck (also
// when it was selected already); the others of the ring are not told.
//
//     auto* low = new QorWndRadioButton(panel, "Low", nullptr);
//     auto* high = new QorWndRadioButton(panel, "High", low); // ring: low, high

#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorString.h"
#include "engine/font/QorSFontEng.h"
#include "engine/window/QorWnd.h"
#include "engine/window/QorWndControl.h"

class QorWndRadioButton : public QorWnd {
public:
    QorWndRadioButton(QorWnd* parent, const QorString& caption, QorWndRadioButton* ringMember);
    // Leaves its ring first.
    ~QorWndRadioButton() override;

    // Lays the caption out and sizes the window to it: text width + 44, text height + 16.
    void setCaption(const QorString& caption);
    // Deselects the others of the ring and selects this one, redrawing each; tells no change.
    void select();

    virtual void updateFace();
    virtual void addSceneObjects(QorSceneGraph* graph);
    bool wndMain(QorContext& coContext, Stack& coStack) override;

    QorWndRadioButton* mPrevInRing = this;
    QorWndRadioButton* mNextInRing = this;
    QorString mCaption;
    QorTSharedPointer<QorSFontEng::QorTextSprite> mCaptionSprite;
    QorTSharedPointer<QorSOSprite> mIndicatorSprite;
    bool mHover = false;
    bool mPressed = false;
    bool mEnabled = true;
    bool mSelected = false;
};

class QorWndRadioButtonHandler : public QorWndControlHandler<QorWndRadioButton> {
protected:
    void act(QorWndRadioButton& button, uint32_t modifiers) override;
};
