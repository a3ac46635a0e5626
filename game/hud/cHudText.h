#pragma once
// A HUD work that owns text tasks and lets its owner address each by a small
// id. The texts are its child tasks: they live, pause and end with it. It
// keeps only weak links, so a text that has ended leaves an empty entry:
//
//     cHudText::SPtr texts(new cHudText);
//     owner->addHudChild(texts.get());
//     texts->addText(0, getTextStylePreset(3), 240, "System");
//     texts->setTextParent(0, &messageNode);
//     texts->setTextLabel(0, "SelectYes", 1);
//
// Setters insert an empty entry for an unknown id and change nothing; the
// getters of a given entry fail with std::out_of_range ("invalid map<K, T>
// key") for one. Operations without an id act on id 0.

#include "engine/core/QorMatrix.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorString.h"
#include "engine/runtime/QorColor.h"
#include "game/hud/HudMap.h"
#include "game/hud/cHudWork.h"
#include "game/text/cTaskTextSprite.h"

#include <cstdint>

class cHudText : public cHudWork {
    WORK_DECLARE_DTI(cHudText)
    using SPtr = QorTSharedPointer<cHudText>;
    using Bounds = QorSFontEng::QorTextSprite::Bounds;

    cHudText() : cHudText(0, 0, 0, 0) {}
    cHudText(int32_t a, int32_t b, int32_t c, int32_t d) : cHudWork(a, b, c, d, 0) {}
    ~cHudText() override;

    // A new localised text task for the id; the one it replaces ends at its
    // next step.
    void addText(uint32_t id, const QorSFontEng::TextStyle& style, int32_t drawPriority,
                 const char* fileName);
    // The text follows the block.
    void setTextParent(uint32_t id, QorObjParams* parent);
    // Vertically centred; an empty text keeps the one shown.
    void setText(uint32_t id, const char* text, int32_t horizontalAlign);
    // Vertically centred; an empty label, or a task without a file, clears the text.
    void setTextLabel(uint32_t id, const char* label, int32_t horizontalAlign);
    // The label's text in id 0's file; empty without a task or for a missing label.
    QorString getLabelText(const char* label);
    // The text's own transform; without a task a shared identity, reset on
    // every such call, that the caller may write into to no effect.
    QorMatrix& getTextState(uint32_t id);
    void setTextVisible(bool visible);
    // Id 0's modulation colour; zeros without a task.
    QorColor getTextColor();
    void setTextParam(const QorColor& color);
    // Only the font name of the text's style changes.
    void setTextStyle(uint32_t id, const QorString& fontName);
    // The laid-out text's block; zeros without a task.
    Bounds getTextBounds(uint32_t id);

    HudMap<uint32_t, QorTWeakPointer<cTaskTextSprite>> mTexts;

private:
    // The id's task, inserting an empty entry for an unknown id.
    cTaskTextSprite::SPtr lockText(uint32_t id);
};
