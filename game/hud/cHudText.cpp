#include "game/hud/cHudText.h"

WORK_DEFINE_DTI(cHudText, cHudWork)

cHudText::~cHudText() {
    mTexts.clear();
}

cTaskTextSprite::SPtr cHudText::lockText(uint32_t id) {
    return mTexts[id].lock();
}

void cHudText::addText(uint32_t id, const QorSFontEng::TextStyle& style, int32_t drawPriority,
                       const char* fileName) {
    if (const auto it = mTexts.find(id); it != mTexts.end()) {
        if (const cTaskTextSprite::SPtr old = it->second.lock()) old->end();
        it->second.reset();
    }
    const cTaskTextSprite::SPtr text(new cTaskTextSprite(style, drawPriority, fileName, true));
    addChild(text.get());
    mTexts[id] = text.get();
}

void cHudText::setTextParent(uint32_t id, QorObjParams* parent) {
    if (const cTaskTextSprite::SPtr text = lockText(id)) text->mParentParams = parent;
}

void cHudText::setText(uint32_t id, const char* text, int32_t horizontalAlign) {
    if (const cTaskTextSprite::SPtr task = lockText(id)) task->setText(text, horizontalAlign, 1);
}

void cHudText::setTextLabel(uint32_t id, const char* label, int32_t horizontalAlign) {
    if (const cTaskTextSprite::SPtr task = lockText(id)) task->setLabel(label, horizontalAlign, 1);
}

QorString cHudText::getLabelText(const char* label) {
    const cTaskTextSprite::SPtr task = mTexts.at(0).lock();
    return task ? task->getText(label) : QorString("");
}

QorMatrix& cHudText::getTextState(uint32_t id) {
    if (const cTaskTextSprite::SPtr task = lockText(id)) return task->mLocalMatrix;
    static QorMatrix shared;
    shared.setIdentity();
    return shared;
}

void cHudText::setTextVisible(bool visible) {
    if (const cTaskTextSprite::SPtr task = lockText(0)) task->mVisible = visible ? 1 : 0;
}

QorColor cHudText::getTextColor() {
    const cTaskTextSprite::SPtr task = mTexts.at(0).lock();
    return task ? task->mModColor : QorColor{};
}

void cHudText::setTextParam(const QorColor& color) {
    if (const cTaskTextSprite::SPtr task = lockText(0)) task->mModColor = color;
}

void cHudText::setTextStyle(uint32_t id, const QorString& fontName) {
    if (const cTaskTextSprite::SPtr task = lockText(id)) task->setFontStyle(QorString(fontName));
}

cHudText::Bounds cHudText::getTextBounds(uint32_t id) {
    const cTaskTextSprite::SPtr task = mTexts.at(id).lock();
    return task ? task->mTextSprite->mBounds : Bounds{};
}
