#pragma once
// What push buttons, check boxes and radio buttons share: they light through
// the add colour of their parameter block (0.4 while pressed over them, 0.2
// when hovered or clicked, fading by 0.02 a frame), dim through the mod
// colour when disabled, take the focus, and act on a release within 16
// pixels of their edges or on Enter.
//
// A control class keeps mHover, mPressed and mEnabled and offers
// updateFace() and addSceneObjects(graph); its handler derives from
// QorWndControlHandler<Control> and says what the control does when it is
// clicked (act).

#include "engine/window/QorWndHandlerBase.h"

#include <cstdint>

class QorSOSprite;
class QorSceneGraph;

namespace QorWndControl {

// The engine's key code of Enter.
constexpr int32_t kKeyEnter = 27;
constexpr float kPressedLight = 0.4f;
constexpr float kHoverLight = 0.2f;
constexpr float kFadeStep = 0.02f;
constexpr float kHitTolerance = 16.0f;

// Red, green and blue of the add colour; alpha stays.
void setLight(QorWnd& wnd, float value);
// The release test: an enabled control within the tolerance lights at 0.4
// and passes; otherwise the light goes out.
bool hitCheck(QorWnd& wnd, bool enabled, const float* localPos);
// One frame of the highlight and the disabled look.
void stepLook(QorWnd& wnd, bool hover, bool pressed, bool enabled);
// The face sprite at the control's draw priority, its caption one above; nothing without a graph.
void addFaceAndCaption(const QorWnd& wnd, QorSceneGraph* graph, QorSOSprite* face, QorSOSprite* caption);

} // namespace QorWndControl

template <class Control> class QorWndControlHandler : public QorWnd::QorHandler {
public:
    void onResize(QorWnd* wnd) override {
        if (Control* c = dynamic_cast<Control*>(wnd)) c->updateFace();
    }
    void onDraw(QorWnd* wnd) override {
        if (Control* c = dynamic_cast<Control*>(wnd)) c->addSceneObjects(wnd->findSceneGraph());
    }
    void onLButtonDown(QorWnd* wnd, const PointerEvent&, const float*) override {
        Control* c = dynamic_cast<Control*>(wnd);
        if (!c) return;
        c->mPressed = true;
        if (c->mEnabled) QorWndControl::setLight(*c, QorWndControl::kPressedLight);
    }
    void onMouseMove(QorWnd* wnd, const PointerEvent&, const float* localPos) override {
        Control* c = dynamic_cast<Control*>(wnd);
        if (c && c->mPressed) QorWndControl::hitCheck(*c, c->mEnabled, localPos);
    }
    void onLButtonUp(QorWnd* wnd, const PointerEvent& event, const float* localPos) override {
        Control* c = dynamic_cast<Control*>(wnd);
        if (!c || !c->mPressed) return;
        c->mPressed = false;
        if (!QorWndControl::hitCheck(*c, c->mEnabled, localPos)) return;
        QorWndControl::setLight(*c, QorWndControl::kHoverLight);
        act(*c, event.modifiers);
    }
    void onMouseEnter(QorWnd* wnd, const PointerEvent&, const float*) override {
        Control* c = dynamic_cast<Control*>(wnd);
        if (!c) return;
        c->mHover = true;
        QorWndControl::setLight(*c, QorWndControl::kHoverLight);
    }
    void onMouseLeave(QorWnd* wnd, const PointerEvent&, const float*) override {
        if (Control* c = dynamic_cast<Control*>(wnd)) c->mHover = false;
    }
    void onFocusQuery(QorWnd*, bool& answer) override { answer = true; }
    // The focus frame comes and goes with the focus.
    void onFocusGained(QorWnd* wnd) override { redraw(wnd); }
    void onFocusLost(QorWnd* wnd) override { redraw(wnd); }
    void onKeyDown(QorWnd* wnd, const KeyEvent& event) override {
        Control* c = dynamic_cast<Control*>(wnd);
        if (!c || event.keyCode != QorWndControl::kKeyEnter || !c->mEnabled) return;
        QorWndControl::setLight(*c, QorWndControl::kHoverLight);
        act(*c, event.modifiers);
    }

protected:
    // The control's answer to a click or Enter, with the event's modifier flags.
    virtual void act(Control& control, uint32_t modifiers) = 0;

private:
    static void redraw(QorWnd* wnd) {
        wnd->forEachHandler([wnd](QorWnd::QorHandler& h) { h.onResize(wnd); });
    }
};
