#include "engine/window/QorWndColorPicker.h"

#include "engine/graphics/QorSGraEng.h"
#include "engine/graphics/QorSOSprite.h"
#include "engine/graphics/dx9/QorImplDX9.h"
#include "engine/platform/GraphicsDevice.h"
#include "engine/platform/Window.h"
#include "engine/window/QorSWndEng.h"
#include "engine/window/QorWndButton.h"
#include "engine/window/QorWndEdit.h"
#include "engine/window/QorWndLabel.h"
#include "engine/window/QorWndQuads.h"
#include "engine/window/QorWndTrackBar.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr float kSixth = 1.0f / 6.0f;
constexpr float kThird = 1.0f / 3.0f;
constexpr float kTwoThirds = 2.0f / 3.0f;
constexpr int kVirtualKeyEscape = 0x1B;
constexpr float kPickerBlack[4] = {0.0f, 0.0f, 0.0f, 1.0f};
constexpr float kPickerWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kSpuitActiveColor[4] = {0.6f, 0.6f, 1.0f, 0.7f};

struct PickerRow {
    const char* label;
    const char* name;
    float y;
};
// Hue, saturation, brightness, red, green, blue, alpha, top to bottom.
constexpr PickerRow kRows[7] = {
    {"H", "Hue", 236.0f}, {"S", "Saturation", 264.0f}, {"B", "Brightness", 292.0f}, {"R", "R", 336.0f},
    {"G", "G", 364.0f},   {"B", "B", 392.0f},          {"A", "A", 420.0f}};
// Where each row's edit box sits in the picker's list (red first).
constexpr int kEditOfRow[7] = {4, 5, 6, 0, 1, 2, 3};

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// The whole part of v x 255; out of range and NaN saturate rather than overflow.
int64_t wholePart255(float v) {
    const float x = v * 255.0f;
    if (std::isnan(x)) return 0;
    if (x >= 9.0e18f) return std::numeric_limits<int64_t>::max();
    if (x <= -9.0e18f) return std::numeric_limits<int64_t>::min();
    return int64_t(x);
}

void placeChild(QorWnd* wnd, float width, float height, int32_t alignX, float x, float y) {
    wnd->setSize(width, height);
    wnd->setHorizontalAlign(alignX, x);
    wnd->setVerticalAlign(QorWnd::kAlignHigh, y);
}

void tellPickerResize(QorWnd* wnd) {
    if (wnd) wnd->forEachHandler([wnd](QorWnd::QorHandler& h) { h.onResize(wnd); });
}

// The colour at saturation s and brightness b of the pure hue h.
void squareColor(const float h[4], float s, float b, float out[4]) {
    for (int i = 0; i < 3; ++i) out[i] = (h[i] * s + (1.0f - s)) * b;
    out[3] = 1.0f;
}

void addCross(QorWndQuads& quads, float x, float y) {
    quads.add("QorWndPartsFace", x, y, 3.0f, 9.0f, kPickerBlack);
    quads.add("QorWndPartsFace", x, y, 9.0f, 3.0f, kPickerBlack);
    quads.add("QorWndPartsFace", x, y, 1.0f, 7.0f, kPickerWhite);
    quads.add("QorWndPartsFace", x, y, 7.0f, 1.0f, kPickerWhite);
}

QorSpuitHandler::FrameReader gFrameReader = nullptr;

QorDX9Backend* presentingBackend() {
    QorSGraEng* graphics = QorSGraEng::getInstance();
    auto* impl = graphics ? dynamic_cast<QorSGraEng::QorImplDX9*>(graphics->getImpl()) : nullptr;
    return impl ? &impl->backend() : nullptr;
}

bool readPresentedFrame(platform::Image& out) {
    if (gFrameReader) return gFrameReader(out);
    QorDX9Backend* backend = presentingBackend();
    return backend && backend->device() && backend->device()->readPresentedFrame(out);
}

} // namespace

// The picker.

QorWndColorPicker::QorWndColorPicker(QorWnd* parent) : QorWnd(parent) {
    setSize(kWidth, kHeight);

    mSquareWnd = new QorWnd(this);
    placeChild(mSquareWnd, 200.0f, 200.0f, kAlignLow, 0.0f, 0.0f);
    mSquareWnd->addHandler(new QorWndColorPickerBSHandler(this));
    mHueBarWnd = new QorWnd(this);
    placeChild(mHueBarWnd, 20.0f, 200.0f, kAlignLow, 208.0f, 0.0f);
    mHueBarWnd->addHandler(new QorWndColorPickerColorWheelHandler(this));
    mSwatchWnd = new QorWnd(this);
    placeChild(mSwatchWnd, 200.0f, 20.0f, kAlignLow, 0.0f, 208.0f);
    mSwatchWnd->addHandler(new QorWndColorPickerCurrentColorHandler(this));

    auto* spuit = new QorWndButton(this, QorString());
    placeChild(spuit, 24.0f, 24.0f, kAlignHigh, 0.0f, 208.0f);
    spuit->mTag = "Spuit";
    spuit->mIconName = "QorWndPartsSpuit";
    spuit->mStretchIcon = true;
    tellPickerResize(spuit);
    spuit->addHandler(new QorSpuitHandler(this));

    QorWndColorPickerTrackBarHandler* barHandler = new QorWndColorPickerTrackBarHandler(this);
    for (int row = 0; row < 7; ++row) {
        const PickerRow& r = kRows[row];
        auto* label = new QorWndLabel(this, r.label, 1);
        label->setHorizontalAlign(kAlignLow, 0.0f);
        label->setVerticalAlign(kAlignHigh, r.y);

        auto* bar = new QorWndTrackBar(this, 0.0f, 1.0f);
        placeChild(bar, 160.0f, 20.0f, kAlignLow, 20.0f, r.y);
        bar->mTag = r.name;
        bar->addHandler(barHandler);
        mTrackBars[row] = bar;

        auto* edit = new QorWndEdit(this, QorWndEdit::kSingleLine, 1);
        placeChild(edit, 40.0f, 24.0f, kAlignLow, 190.0f, r.y);
        edit->setScrollBarsShown(false, false);
        edit->mTag = r.name;
        if (QorWnd* contents = edit->getContents())
            contents->addHandler(new QorWndColorPickerEditHandler(this, edit));
        mEdits[kEditOfRow[row]] = edit;
    }
}

QorWndColorPicker::~QorWndColorPicker() = default;

void QorWndColorPicker::rgbToHsb(const float rgb[3], float hsb[3]) {
    const float r = rgb[0], g = rgb[1], b = rgb[2];
    const float mn = std::min(r, std::min(g, b));
    float mx, d, base;
    if (r >= g && r >= b) {
        mx = r, d = g - b, base = 0.0f;
    } else if (g >= r && g >= b) {
        mx = g, d = b - r, base = kThird;
    } else {
        mx = b, d = r - g, base = kTwoThirds;
    }
    float hue = 0.0f;
    if (mx - mn != 0.0f) {
        hue = d * kSixth / (mx - mn) + base;
        // Bounded: a huge negative value would never climb back by adding 1.
        if (hue < 0.0f) hue -= std::floor(hue);
        while (hue < 0.0f) hue += 1.0f;
    }
    hsb[0] = clamp01(hue);
    hsb[1] = mx == 0.0f ? 1.0f : clamp01((mx - mn) / mx);
    hsb[2] = clamp01(mx);
}

void QorWndColorPicker::hsbToRgb(float hue, float saturation, float brightness, float rgba[4]) {
    float f = hue / kSixth;
    // NaN and out-of-range values land in the first or last sector.
    const int k = f >= 5.0f ? 5 : (f >= 0.0f ? int(f) : 0);
    f -= float(k);
    const float s = saturation, v = brightness;
    const float p = (1.0f - s) * v;
    const float q = (1.0f - f * s) * v;
    const float t = (1.0f - (1.0f - f) * s) * v;
    const float table[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
    for (int i = 0; i < 3; ++i) rgba[i] = table[k][i];
    rgba[3] = 1.0f;
}

void QorWndColorPicker::setColor(float r, float g, float b, float a) {
    mColor[0] = r, mColor[1] = g, mColor[2] = b, mColor[3] = a;
    float hsb[3];
    rgbToHsb(mColor, hsb);
    mHue = hsb[0], mSaturation = hsb[1], mBrightness = hsb[2];
    refresh();
    forEachHandler([this](QorHandler& h) { h.onColorChanged(this); });
}

void QorWndColorPicker::setHSB(float hue, float saturation, float brightness) {
    mHue = clamp01(hue);
    mSaturation = clamp01(saturation);
    mBrightness = clamp01(brightness);
    applyHsb();
}

void QorWndColorPicker::setHue(float hue) {
    mHue = clamp01(hue);
    applyHsb();
}

void QorWndColorPicker::setSaturation(float saturation) {
    mSaturation = clamp01(saturation);
    applyHsb();
}

void QorWndColorPicker::setBrightness(float brightness) {
    mBrightness = clamp01(brightness);
    applyHsb();
}

void QorWndColorPicker::applyHsb() {
    const float alpha = mColor[3];
    hsbToRgb(mHue, mSaturation, mBrightness, mColor);
    mColor[3] = alpha;
    refresh();
    forEachHandler([this](QorHandler& h) { h.onColorChanged(this); });
}

void QorWndColorPicker::refresh() {
    tellPickerResize(mSquareWnd);
    tellPickerResize(mHueBarWnd);
    tellPickerResize(mSwatchWnd);
    const float values[7] = {mHue, mSaturation, mBrightness, mColor[0], mColor[1], mColor[2], mColor[3]};
    for (int row = 0; row < 7; ++row)
        if (mTrackBars[row]) mTrackBars[row]->setValue(values[row], false);
    for (int row = 0; row < 7; ++row) {
        QorWndEdit* edit = mEdits[kEditOfRow[row]];
        if (!edit) continue;
        const QorString text(std::to_string(wholePart255(values[row])).c_str());
        if (!(edit->getText() == text)) edit->setText(text);
    }
}

void QorWndColorPicker::tellEditEnd() {
    forEachHandler([this](QorHandler& h) { h.onColorEdit(this); });
}

void QorWndColorPicker::applyByTag(const QorString& tag, float value) {
    if (tag == "Hue") return setHue(value);
    if (tag == "Saturation") return setSaturation(value);
    if (tag == "Brightness") return setBrightness(value);
    static const char* const kComponents[4] = {"R", "G", "B", "A"};
    for (int i = 0; i < 4; ++i) {
        if (!(tag == kComponents[i])) continue;
        float c[4] = {mColor[0], mColor[1], mColor[2], mColor[3]};
        c[i] = value;
        return setColor(c[0], c[1], c[2], c[3]);
    }
}

// The drawn parts.

QorWndColorPickerPartHandler::QorWndColorPickerPartHandler(QorWndColorPicker* picker)
    : QorWndColorPickerLink(picker), mSprite(new QorSOSprite()) {}

QorWndColorPickerPartHandler::~QorWndColorPickerPartHandler() {
    mSprite.reset();
}

void QorWndColorPickerPartHandler::onHandlerAdded(QorWnd* wnd) {
    mSprite->mParentParams = wnd;
}

void QorWndColorPickerPartHandler::onDraw(QorWnd* wnd) {
    addToNearestGraph(wnd, mSprite.get());
}

void QorWndColorPickerDragHandler::onLButtonDown(QorWnd* wnd, const PointerEvent&, const float* localPos) {
    pick(wnd, localPos);
}

void QorWndColorPickerDragHandler::onLButtonDrag(QorWnd* wnd, const PointerEvent&, const float* localPos) {
    pick(wnd, localPos);
}

void QorWndColorPickerDragHandler::onLButtonUp(QorWnd*, const PointerEvent&, const float*) {
    if (QorWndColorPicker* picker = getPicker()) picker->tellEditEnd();
}

void QorWndColorPickerBSHandler::onResize(QorWnd* wnd) {
    QorWndColorPicker* picker = getPicker();
    if (!picker) return;
    const float w = wnd->getSize().width, h = wnd->getSize().height;
    float hue[4];
    QorWndColorPicker::hsbToRgb(picker->mHue, 1.0f, 1.0f, hue);
    QorWndQuads quads;
    const float cw = w / 5.0f, ch = h / 5.0f;
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            const float x = -w / 2.0f + cw * (float(column) + 0.5f);
            const float y = -h / 2.0f + ch * (float(row) + 0.5f);
            // Lower-left, upper-left, upper-right, lower-right.
            const float cornerX[4] = {x - cw / 2.0f, x - cw / 2.0f, x + cw / 2.0f, x + cw / 2.0f};
            const float cornerY[4] = {y - ch / 2.0f, y + ch / 2.0f, y + ch / 2.0f, y - ch / 2.0f};
            float colors[4][4];
            for (int k = 0; k < 4; ++k)
                squareColor(hue, (cornerX[k] / (w / 2.0f) + 1.0f) / 2.0f,
                            (cornerY[k] / (h / 2.0f) + 1.0f) / 2.0f, colors[k]);
            quads.add("QorWndPartsFace", x, y, cw, ch, colors);
        }
    }
    addCross(quads, (picker->mSaturation - 0.5f) * w, (picker->mBrightness - 0.5f) * h);
    quads.applyTo(*mSprite);
}

void QorWndColorPickerBSHandler::pick(QorWnd* wnd, const float* localPos) {
    const float w = wnd->getSize().width, h = wnd->getSize().height;
    if (QorWndColorPicker* picker = getPicker())
        picker->setHSB(picker->mHue, localPos[0] / w + 0.5f, localPos[1] / h + 0.5f);
}

void QorWndColorPickerColorWheelHandler::onResize(QorWnd* wnd) {
    QorWndColorPicker* picker = getPicker();
    if (!picker) return;
    static constexpr float kStops[7][4] = {{1, 0, 0, 1}, {1, 1, 0, 1}, {0, 1, 0, 1}, {0, 1, 1, 1},
                                           {0, 0, 1, 1}, {1, 0, 1, 1}, {1, 0, 0, 1}};
    const float w = wnd->getSize().width, h = wnd->getSize().height;
    QorWndQuads quads;
    for (int i = 0; i < 6; ++i) {
        float colors[4][4];
        for (int c = 0; c < 4; ++c) {
            colors[0][c] = colors[3][c] = kStops[i][c];
            colors[1][c] = colors[2][c] = kStops[i + 1][c];
        }
        quads.add("QorWndPartsFace", 0.0f, -h / 2.0f + h / 6.0f * (float(i) + 0.5f), w, h / 6.0f, colors);
    }
    addCross(quads, 0.0f, (picker->mHue - 0.5f) * h);
    quads.applyTo(*mSprite);
}

void QorWndColorPickerColorWheelHandler::pick(QorWnd* wnd, const float* localPos) {
    if (QorWndColorPicker* picker = getPicker()) picker->setHue(localPos[1] / wnd->getSize().height + 0.5f);
}

void QorWndColorPickerCurrentColorHandler::onResize(QorWnd* wnd) {
    const float w = wnd->getSize().width, h = wnd->getSize().height;
    QorWndColorPicker* picker = getPicker();
    if (!picker) return;
    const float* c = picker->mColor;
    const float opaque[4] = {c[0], c[1], c[2], 1.0f};
    QorWndQuads quads;
    quads.add("QorWndPartsFace", -w / 4.0f, 0.0f, w / 2.0f - 8.0f, h, opaque);
    quads.add("QorWndPartsFace", w / 4.0f, 0.0f, w / 2.0f - 8.0f, h, c);
    quads.applyTo(*mSprite);
}

// Track bars and edit boxes.

void QorWndColorPickerTrackBarHandler::onLButtonUp(QorWnd*, const PointerEvent&, const float*) {
    if (QorWndColorPicker* picker = getPicker()) picker->tellEditEnd();
}

void QorWndColorPickerTrackBarHandler::onValueChanged(QorWnd* wnd) {
    QorWndColorPicker* picker = getPicker();
    if (auto* bar = dynamic_cast<QorWndTrackBar*>(wnd); bar && picker)
        picker->applyByTag(bar->getTag(), bar->getValue());
}

QorWndColorPickerEditHandler::QorWndColorPickerEditHandler(QorWndColorPicker* picker, QorWndEdit* edit)
    : QorWndColorPickerLink(picker), mEdit(edit) {}

void QorWndColorPickerEditHandler::onFocusLost(QorWnd*) {
    apply();
}

void QorWndColorPickerEditHandler::onKeyDown(QorWnd*, const KeyEvent& event) {
    if (event.keyCode == QorWndEdit::kKeyEnter) apply();
}

void QorWndColorPickerEditHandler::apply() {
    QorWndColorPicker* picker = getPicker();
    auto* edit = static_cast<QorWndEdit*>(mEdit.get());
    if (!picker || !edit) return;
    const QorString text = edit->getText();
    picker->applyByTag(edit->getTag(), clamp01(text.getFloat() / 255.0f));
    picker->tellEditEnd();
}

// The eyedropper.

QorSpuitHandler::~QorSpuitHandler() {
    keepFrames(false);
}

void QorSpuitHandler::setFrameReaderOverride(FrameReader reader) {
    gFrameReader = reader;
}

void QorSpuitHandler::onClick(QorWnd* wnd, uint32_t) {
    mActive = 1;
    keepFrames(true);
    if (auto* button = dynamic_cast<QorWndButton*>(wnd))
        button->mButtonColor = {kSpuitActiveColor[0], kSpuitActiveColor[1], kSpuitActiveColor[2],
                                kSpuitActiveColor[3]};
    tellPickerResize(wnd);
}

void QorSpuitHandler::onDraw(QorWnd* wnd) {
    if (!mActive) return;
    if (platform::isVirtualKeyDown(kVirtualKeyEscape)) {
        if (auto* button = dynamic_cast<QorWndButton*>(wnd)) button->resetButtonColor();
        mActive = 0;
        if (QorWndColorPicker* picker = getPicker()) picker->tellEditEnd();
        sample();
        keepFrames(false);
        return;
    }
    sample();
}

void QorSpuitHandler::sample() {
    QorSWndEng* windows = QorSWndEng::getInstance();
    QorWndColorPicker* picker = getPicker();
    platform::Image frame;
    if (!windows || !picker || !readPresentedFrame(frame)) return;
    // The mouse is in engine coordinates (centre origin, y up); the frame's rows run from the top.
    const float* mouse = windows->getMousePos();
    const int64_t w = frame.width, h = frame.height;
    const int64_t x = int64_t(mouse[0]) + w / 2, y = (h - h / 2) - int64_t(mouse[1]);
    // Outside our own frame there is nothing to read: the colour stays.
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    const size_t at = (size_t(y) * size_t(w) + size_t(x)) * 4;
    if (at + 3 > frame.rgba.size()) return;
    const uint8_t* p = frame.rgba.data() + at;
    picker->setColor(float(p[0]) / 255.0f, float(p[1]) / 255.0f, float(p[2]) / 255.0f, picker->mColor[3]);
}

void QorSpuitHandler::keepFrames(bool keep) {
    if (keep == mKeepingFrames || gFrameReader) return;
    QorDX9Backend* backend = presentingBackend();
    // A device that keeps frames for someone else (a screenshot) is left as it is.
    if (!backend || (keep && backend->isKeepingPresentedFrame())) return;
    backend->setKeepPresentedFrame(keep);
    mKeepingFrames = keep;
}
