#pragma once
// Controls under test get their mouse and keys through the input engine, one
// window-engine frame at a time, as the frame window would give them.

#include "engine/runtime/QorSInputEng.h"

#include "tests/engine/window/WindowEngines.h"

class ControlInput : public WindowEngines {
protected:
    void SetUp() override {
        WindowEngines::SetUp();
        mInput = QorSInputEng::create();
    }
    void TearDown() override {
        QorSInputEng::destroy();
        WindowEngines::TearDown();
    }
    // Kinds: 0 move, 1 left down, 3 left up. The movement is the displacement
    // since the press while the button is held.
    void mouse(int32_t kind, float x, float y, float dx = 0.0f, float dy = 0.0f) {
        QorSInputEng::PointerEvent e;
        e.kind = kind;
        e.position[0] = int32_t(x);
        e.position[1] = int32_t(y);
        e.movement[0] = dx;
        e.movement[1] = dy;
        mInput->pushPointerEvent(e);
    }
    void key(int32_t code, uint32_t modifiers = 0) {
        QorSInputEng::KeyEvent e;
        e.keyCode = code;
        e.modifiers = modifiers;
        mInput->pushKeyEvent(e);
    }
    void frame() { mWindows->update(); }

    QorSInputEng* mInput = nullptr;
};
