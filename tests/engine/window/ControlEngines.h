#pragma once
// What control tests stand on: the window engines, a font engine whose
// default font is the system's, and an input engine the tests queue pointer
// and key events into; one frame is one window-engine update.

#include "engine/font/QorSFontEng.h"
#include "engine/font/QorTextSprite.h"
#include "engine/runtime/QorSInputEng.h"

#include "tests/engine/window/WindowEngines.h"

#include <string>
#include <vector>

class ControlEngines : public WindowEngines {
protected:
    void SetUp() override {
        WindowEngines::SetUp();
        mFonts = QorSFontEng::create();
        mInput = QorSInputEng::create();
    }
    void TearDown() override {
        QorSInputEng::destroy();
        // The windows give their text sprites back before the fonts go.
        QorSWndEng::destroy();
        QorSFontEng::destroy();
        WindowEngines::TearDown();
    }
    void mouse(int32_t kind, float x, float y, uint32_t modifiers = 0) {
        QorSInputEng::PointerEvent e;
        e.kind = kind;
        e.position[0] = int32_t(x);
        e.position[1] = int32_t(y);
        e.modifiers = modifiers;
        mInput->pushPointerEvent(e);
    }
    void key(int32_t code, uint32_t modifiers = 0) {
        QorSInputEng::KeyEvent e;
        e.keyCode = code;
        e.modifiers = modifiers;
        mInput->pushKeyEvent(e);
    }
    void frames(int count = 1) {
        for (int i = 0; i < count; ++i) mWindows->update();
    }
    // A text laid out as the controls lay theirs: default style at the size.
    QorSFontEng::QorTextSprite::SPtr measure(const char* text, float size = 16.0f) {
        QorSFontEng::QorTextSprite::SPtr sprite(new QorSFontEng::QorTextSprite);
        sprite->mStyle.size = size;
        sprite->layout(0, 0, text, false, {});
        return sprite;
    }

    static constexpr int32_t kMove = 0, kDown = 1, kUp = 3;
    static constexpr int32_t kEnter = 27;
    QorSFontEng* mFonts = nullptr;
    QorSInputEng* mInput = nullptr;
};

// Records the notifications a control gives, each "tag operation [code]".
class NoticeLog : public QorWnd::QorHandler {
public:
    explicit NoticeLog(std::vector<std::string>& log, bool resizes = false) : mLog(log), mResizes(resizes) {}
    void onClick(QorWnd* w, uint32_t code) override { add(w, "click " + std::to_string(code)); }
    void onCheck(QorWnd* w) override { add(w, "check"); }
    void onRadioCheck(QorWnd* w) override { add(w, "radio"); }
    void onResize(QorWnd* w) override {
        if (mResizes) add(w, "resize");
    }
    void add(QorWnd* w, const std::string& what) {
        mLog.push_back(std::string(w->getTag().getText()) + " " + what);
    }
    std::vector<std::string>& mLog;
    bool mResizes;
};
