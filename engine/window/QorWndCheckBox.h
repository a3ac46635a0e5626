#pragma once
// A check box: a box and a caption, sized to the caption. A click or Enter
// toggles it and tells its handlers onResize, then onCheck; setting mChecked
// from the program tells nothing (tell onResize to redraw).

#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorString.h"
#include "engine/font/QorSFontEng.h"
#include "engine/window/QorWnd.h"
#include "engine/window/QorWndControl.h"

class QorWndCheckBox : public QorWnd {
public:
    QorWndCheckBox(QorWnd* parent, const QorString& caption);
    ~QorWndCheckBox() override;

    // Lays the caption out and sizes the window to it: text width + 44, text height + 16.
    void setCaption(const QorString& caption);

    // The box, the focus frame and the caption's place.
    virtual void updateFace();
    // The box at the draw priority, the caption one above.
    virtual void addSceneObjects(QorSceneGraph* graph);
    bool wndMain(QorContext& coContext, Stack& coStack) override;

    QorString mCaption;
    QorTSharedPointer<QorSFontEng::QorTextSprite> mCaptionSprite;
    QorTSharedPointer<QorSOSprite> mBoxSprite;
    bool mHover = false;
    bool mPressed = false;
    bool mEnabled = true;
    bool mChecked = false;
};

class QorWndCheckBoxHandler : public QorWndControlHandler<QorWndCheckBox> {
protected:
    void act(QorWndCheckBox& box, uint32_t modifiers) override;
};
