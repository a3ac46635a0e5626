#pragma once
// A push button: a face in the button colour, an optional parts image as
// icon, a caption, a focus frame while it holds the keyboard focus, and a
// short flash when it is pressed or clicked. A left click on it (released
// within 16 pixels of its edges) or Enter while it has the focus tells its
// handlers onClick; nothing else is told. An owner listens with a handler:
//
//     auto* ok = new QorWndButton(panel, "OK"); // the window tree owns it
//     ok->setSize(100.0f, 40.0f);
//     ok->mTag = "OK";
//     ok->addHandler(new AnswerHandler()); // its onClick reads the tag
//
// After changing the caption, icon, colour, alignment or enabled fields,
// tell the button's handlers onResize to redraw it.

#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorString.h"
#include "engine/font/QorSFontEng.h"
#include "engine/runtime/QorColor.h"
#include "engine/window/QorWnd.h"
#include "engine/window/QorWndControl.h"

#include <cfloat>
#include <cstdint>

class QorWndButton : public QorWnd {
public:
    // A first component of FLT_MAX selects the toolkit's default colour.
    static constexpr float kDefaultColor = FLT_MAX;

    // Copies the caption, adds the button's own handler and draws the face;
    // the size stays the window default until the owner sets it.
    explicit QorWndButton(QorWnd* parent = nullptr, const QorString& caption = QorString());
    ~QorWndButton() override;

    // Rebuilds the face, icon and focus-frame quads and lays the caption out.
    virtual void updateFace();
    // The face at the draw priority, the caption one above; nothing without a graph.
    virtual void addSceneObjects(QorSceneGraph* graph);
    bool wndMain(QorContext& coContext, Stack& coStack) override;

    // Width := the laid-out caption's width + 16.
    void fitWidthToCaption();
    // Tells the button's handlers onClick with the code.
    void click(uint32_t code);
    // Back to the theme's button colour, redrawn.
    void resetButtonColor();
    // Stores the colour and has every handler redraw the button (onResize).
    void setColor(const QorColor& color);

    QorString mCaption;
    QorTSharedPointer<QorSFontEng::QorTextSprite> mCaptionSprite;
    QorTSharedPointer<QorSOSprite> mButtonSprite;
    // Alignments: 1 left (bottom), 3 right (top), anything else centred.
    int32_t mCaptionAlignX = 2;
    int32_t mCaptionAlignY = 2;
    float mCaptionMargin = 0.0f;
    int32_t mIconAlignX = 2;
    int32_t mIconAlignY = 2;
    float mIconMargin = 0.0f;
    // 0: the parts image's pixel size less 2.
    float mIconWidth = 0.0f;
    float mIconHeight = 0.0f;
    // A parts image name; empty draws no icon.
    QorString mIconName;
    QorColor mButtonColor{kDefaultColor, kDefaultColor, kDefaultColor, kDefaultColor};
    bool mHover = false;
    bool mPressed = false;
    bool mEnabled = true;
    // The icon covers the whole button.
    bool mStretchIcon = false;
};

class QorWndButtonHandler : public QorWndControlHandler<QorWndButton> {
protected:
    void act(QorWndButton& button, uint32_t modifiers) override { button.click(modifiers); }
};
