#pragma once
// A colour picker: a saturation/brightness square for the current hue, a
// vertical hue bar, a swatch, an eyedropper button and seven rows of label,
// track bar and numeric edit box (H, S, B, R, G, B, A). Every gesture ends in
// one of the set operations, which keep RGB and HSB consistent, refresh every
// part and tell the picker's handlers onColorChanged; the end of a drag, an
// applied edit box and the end of the eyedropper also tell onColorEdit:
//
//     auto* picker = new QorWndColorPicker(panel); // the tree owns it
//     picker->addHandler(new TintHandler());        // reads getColor() on onColorChanged
//     picker->setColor(1.0f, 0.0f, 1.0f, 1.0f);     // hue 5/6, saturation 1, brightness 1
//
// HSB is derived from RGB only by setColor; setHue, setSaturation and
// setBrightness keep the other two, so the hue survives a grey.

#include "engine/core/QorSharedPointer.h"
#include "engine/window/QorWnd.h"
#include "engine/window/QorWndHandlerBase.h"

#include <cstdint>

class QorSOSprite;
class QorWndButton;
class QorWndEdit;
class QorWndTrackBar;
namespace platform {
struct Image;
}

class QorWndColorPicker : public QorWnd {
public:
    static constexpr float kWidth = 228.0f;
    static constexpr float kHeight = 452.0f;

    explicit QorWndColorPicker(QorWnd* parent);
    ~QorWndColorPicker() override;

    void setColor(float r, float g, float b, float a);
    void setHSB(float hue, float saturation, float brightness);
    void setHue(float hue);
    void setSaturation(float saturation);
    void setBrightness(float brightness);
    // Redraws the square, hue bar and swatch, moves the track bars without
    // telling them and rewrites the edit boxes whose text differs.
    void refresh();

    // RGB and HSB, all in 0..1 but for unclamped RGB input; ties of the
    // largest component go to red, then green. hsbToRgb gives alpha 1.
    static void rgbToHsb(const float rgb[3], float hsb[3]);
    static void hsbToRgb(float hue, float saturation, float brightness, float rgba[4]);

    const float* getColor() const { return mColor; }
    float getHue() const { return mHue; }
    float getSaturation() const { return mSaturation; }
    float getBrightness() const { return mBrightness; }
    // Tells the picker's handlers onColorEdit.
    void tellEditEnd();
    // Applies a value in 0..1 by a row's name ("Hue", "R", ...); other names do nothing.
    void applyByTag(const QorString& tag, float value);

    QorWnd* mSquareWnd = nullptr;
    QorWnd* mHueBarWnd = nullptr;
    QorWnd* mSwatchWnd = nullptr;
    // Hue, saturation, brightness, red, green, blue, alpha.
    QorWndTrackBar* mTrackBars[7] = {};
    // Red, green, blue, alpha, hue, saturation, brightness.
    QorWndEdit* mEdits[7] = {};
    float mColor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float mHue = 0.0f;
    float mSaturation = 0.0f;
    float mBrightness = 0.0f;

private:
    // R, G, B of the current HSB with the alpha kept, then refresh and tell.
    void applyHsb();
};

// What the picker's handlers keep of it: a weak link, so a handler that
// outlives its picker does nothing.
class QorWndColorPickerLink {
public:
    explicit QorWndColorPickerLink(QorWndColorPicker* picker) : mPickerLink(picker) {}
    QorWndColorPicker* getPicker() const { return static_cast<QorWndColorPicker*>(mPickerLink.get()); }

private:
    QorTWeakPointer<QorWnd> mPickerLink;
};

// The parts drawn by one sprite under their window: the square, the hue bar
// and the swatch each have one.
class QorWndColorPickerPartHandler : public QorWnd::QorHandler, public QorWndColorPickerLink {
public:
    explicit QorWndColorPickerPartHandler(QorWndColorPicker* picker);
    ~QorWndColorPickerPartHandler() override;
    // The sprite hangs under the window it draws for.
    void onHandlerAdded(QorWnd* wnd) override;
    void onDraw(QorWnd* wnd) override;
    QorSOSprite* getSprite() const { return mSprite.get(); }

protected:
    QorTSharedPointer<QorSOSprite> mSprite;
};

// The square and the hue bar: a press or drag picks at the pointer, the
// release ends the change.
class QorWndColorPickerDragHandler : public QorWndColorPickerPartHandler {
public:
    using QorWndColorPickerPartHandler::QorWndColorPickerPartHandler;
    void onLButtonDown(QorWnd* wnd, const PointerEvent& event, const float* localPos) override;
    void onLButtonDrag(QorWnd* wnd, const PointerEvent& event, const float* localPos) override;
    void onLButtonUp(QorWnd* wnd, const PointerEvent& event, const float* localPos) override;

protected:
    virtual void pick(QorWnd* wnd, const float* localPos) = 0;
};

class QorWndColorPickerBSHandler : public QorWndColorPickerDragHandler {
public:
    using QorWndColorPickerDragHandler::QorWndColorPickerDragHandler;
    void onResize(QorWnd* wnd) override;

protected:
    // Saturation and brightness from the point; the hue stays.
    void pick(QorWnd* wnd, const float* localPos) override;
};

class QorWndColorPickerColorWheelHandler : public QorWndColorPickerDragHandler {
public:
    using QorWndColorPickerDragHandler::QorWndColorPickerDragHandler;
    void onResize(QorWnd* wnd) override;

protected:
    // The hue from the point's height.
    void pick(QorWnd* wnd, const float* localPos) override;
};

class QorWndColorPickerCurrentColorHandler : public QorWndColorPickerPartHandler {
public:
    using QorWndColorPickerPartHandler::QorWndColorPickerPartHandler;
    void onResize(QorWnd* wnd) override;
};

// Shared by the seven track bars.
class QorWndColorPickerTrackBarHandler : public QorWnd::QorHandler, public QorWndColorPickerLink {
public:
    using QorWndColorPickerLink::QorWndColorPickerLink;
    void onLButtonUp(QorWnd* wnd, const PointerEvent& event, const float* localPos) override;
    void onValueChanged(QorWnd* wnd) override;
};

// On an edit box's contents window: applies the box on focus loss and Enter.
class QorWndColorPickerEditHandler : public QorWnd::QorHandler, public QorWndColorPickerLink {
public:
    QorWndColorPickerEditHandler(QorWndColorPicker* picker, QorWndEdit* edit);
    void onFocusLost(QorWnd* wnd) override;
    void onKeyDown(QorWnd* wnd, const KeyEvent& event) override;
    void onValueChanged(QorWnd*) override {}
    // The text as a number / 255, clamped, applied by the box's tag; then onColorEdit.
    void apply();

    // The contents window may outlive its box.
    QorTWeakPointer<QorWnd> mEdit;
};

// On the eyedropper button: once clicked, the picker follows the pixel under
// the mouse every frame until Escape. The pixel is read from the last frame
// the program presented, at the mouse's client position; outside that frame
// the colour stays.
class QorSpuitHandler : public QorWnd::QorHandler, public QorWndColorPickerLink {
public:
    // Reads the last presented frame; false when there is none.
    using FrameReader = bool (*)(platform::Image& out);

    using QorWndColorPickerLink::QorWndColorPickerLink;
    ~QorSpuitHandler() override;
    void onDraw(QorWnd* wnd) override;
    void onClick(QorWnd* wnd, uint32_t modifiers) override;
    // Test hook: reads frames through the function while set; null restores the device's frame.
    static void setFrameReaderOverride(FrameReader reader);

    uint8_t mActive = 0;

private:
    void sample();
    // The device keeps presented frames only while someone reads them.
    void keepFrames(bool keep);
    bool mKeepingFrames = false;
};
