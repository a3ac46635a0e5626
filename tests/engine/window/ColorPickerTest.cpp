#include "engine/platform/GraphicsDevice.h"
#include "engine/platform/Window.h"
#include "engine/window/QorWndButton.h"
#include "engine/window/QorWndColorPicker.h"
#include "engine/window/QorWndColorPickerFrame.h"
#include "engine/window/QorWndEdit.h"
#include "engine/window/QorWndFrame.h"
#include "engine/window/QorWndLabel.h"
#include "engine/window/QorWndTrackBar.h"
#include "engine/window/QorWndView.h"

#include "tests/engine/window/ControlEngines.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

// What the picker told its handlers: "change" or "end".
class ColorLog : public QorWnd::QorHandler {
public:
    explicit ColorLog(std::vector<std::string>& log) : mLog(log) {}
    void onColorChanged(QorWnd*) override { mLog.push_back("change"); }
    void onColorEdit(QorWnd*) override { mLog.push_back("end"); }
    std::vector<std::string>& mLog;
};

// The frame the eyedropper reads: 640 x 480 in one colour.
std::array<uint8_t, 3> gFrameColor;
bool readTestFrame(platform::Image& out) {
    out.width = 640;
    out.height = 480;
    out.rgba.clear();
    for (uint32_t i = 0; i < out.width * out.height; ++i)
        out.rgba.insert(out.rgba.end(), {gFrameColor[0], gFrameColor[1], gFrameColor[2], 255});
    return true;
}
bool gEscapeHeld = false;
bool escapeKey(int virtualKey) {
    return gEscapeHeld && virtualKey == 0x1B;
}

class ColorPickerTest : public ControlEngines {
protected:
    void SetUp() override {
        ControlEngines::SetUp();
        mPicker = new QorWndColorPicker(nullptr); // the tree owns it
        mPicker->addHandler(new ColorLog(mLog));
        frames(); // clip rectangles for the hit tests
    }
    void TearDown() override {
        QorSpuitHandler::setFrameReaderOverride(nullptr);
        platform::setKeyStateOverride(nullptr);
        ControlEngines::TearDown();
    }
    void expectColor(float r, float g, float b, float a) {
        const float* c = mPicker->getColor();
        EXPECT_FLOAT_EQ(c[0], r);
        EXPECT_FLOAT_EQ(c[1], g);
        EXPECT_FLOAT_EQ(c[2], b);
        EXPECT_FLOAT_EQ(c[3], a);
    }
    void expectHsb(float h, float s, float b) {
        EXPECT_FLOAT_EQ(mPicker->getHue(), h);
        EXPECT_FLOAT_EQ(mPicker->getSaturation(), s);
        EXPECT_FLOAT_EQ(mPicker->getBrightness(), b);
    }
    // Red, green, blue, alpha, hue, saturation, brightness.
    std::string editText(int index) { return mPicker->mEdits[index]->getText().getText(); }
    template <class Handler> Handler* handlerOf(QorWnd* wnd) {
        for (const auto& h : wnd->getHandlers())
            if (auto* found = dynamic_cast<Handler*>(h.get())) return found;
        return nullptr;
    }
    QorWndButton* spuit() {
        for (QorWnd* w = mPicker->getFirstChild(); w; w = w->getNextSibling())
            if (w->getTag() == "Spuit") return static_cast<QorWndButton*>(w);
        return nullptr;
    }

    QorWndColorPicker* mPicker = nullptr;
    std::vector<std::string> mLog;
};

} // namespace

TEST_F(ColorPickerTest, ChildrenAreLaidOutWithTheirNames) {
    EXPECT_EQ(mPicker->getSize().width, 228.0f);
    EXPECT_EQ(mPicker->getSize().height, 452.0f);
    // Left, top from the picker's top-left corner, width, height.
    struct Case {
        QorWnd* wnd;
        float left, top, width, height;
    };
    const float x0 = mPicker->getX() - 114.0f, y0 = mPicker->getY() + 226.0f;
    std::vector<Case> cases = {{mPicker->mSquareWnd, 0, 0, 200, 200},
                               {mPicker->mHueBarWnd, 208, 0, 20, 200},
                               {mPicker->mSwatchWnd, 0, 208, 200, 20},
                               {spuit(), 204, 208, 24, 24}};
    const char* names[7] = {"Hue", "Saturation", "Brightness", "R", "G", "B", "A"};
    const float rowY[7] = {236, 264, 292, 336, 364, 392, 420};
    const int editOf[7] = {4, 5, 6, 0, 1, 2, 3};
    for (int row = 0; row < 7; ++row) {
        cases.push_back({mPicker->mTrackBars[row], 20, rowY[row], 160, 20});
        cases.push_back({mPicker->mEdits[editOf[row]], 190, rowY[row], 40, 24});
        EXPECT_EQ(mPicker->mTrackBars[row]->getTag(), names[row]);
        EXPECT_EQ(mPicker->mEdits[editOf[row]]->getTag(), names[row]);
        EXPECT_EQ(mPicker->mTrackBars[row]->getMaximum(), 1.0f);
        EXPECT_EQ(mPicker->mEdits[editOf[row]]->mMode, QorWndEdit::kSingleLine);
        EXPECT_EQ(mPicker->mEdits[editOf[row]]->mNumeric, 1);
    }
    for (const Case& c : cases) {
        ASSERT_TRUE(c.wnd);
        SCOPED_TRACE(c.wnd->getTag().getText());
        EXPECT_EQ(c.wnd->getSize().width, c.width);
        EXPECT_EQ(c.wnd->getSize().height, c.height);
        EXPECT_EQ(c.wnd->getX() + mPicker->getX() - c.width / 2.0f, x0 + c.left);
        EXPECT_EQ(c.wnd->getY() + mPicker->getY() + c.height / 2.0f, y0 - c.top);
    }
    std::vector<std::string> labels;
    for (QorWnd* w = mPicker->getFirstChild(); w; w = w->getNextSibling())
        if (auto* label = dynamic_cast<QorWndLabel*>(w)) labels.push_back(label->getText().getText());
    EXPECT_EQ(labels, (std::vector<std::string>{"H", "S", "B", "R", "G", "B", "A"}));
    QorWndButton* button = spuit();
    EXPECT_EQ(button->mIconName, "QorWndPartsSpuit");
    EXPECT_TRUE(button->mStretchIcon);
    EXPECT_TRUE(button->mCaption.isEmpty());
    // Nothing is refreshed before the first set operation.
    EXPECT_EQ(editText(0), "");
    expectColor(0, 0, 0, 0);
}

TEST_F(ColorPickerTest, SetColorDerivesHsbWithTiesGoingToRed) {
    struct Case {
        float r, g, b, h, s, v;
    };
    for (const Case& c :
         {Case{0, 0, 0, 0, 1, 0}, Case{0.5f, 0.5f, 0.5f, 0, 0, 0.5f}, Case{1, 0, 1, 5.0f / 6.0f, 1, 1},
          Case{0, 1, 0, 1.0f / 3.0f, 1, 1}, Case{1, 1, 0, 1.0f / 6.0f, 1, 1},
          Case{0, 0, 1, 2.0f / 3.0f, 1, 1}, Case{2, -1, 0.5f, 11.0f / 12.0f, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << c.r << " " << c.g << " " << c.b);
        mPicker->setColor(c.r, c.g, c.b, 0.25f);
        expectColor(c.r, c.g, c.b, 0.25f); // stored as given
        expectHsb(c.h, c.s, c.v);
    }
    EXPECT_EQ(mLog.size(), 7u);
    EXPECT_EQ(mLog.back(), "change");
}

TEST_F(ColorPickerTest, HsbSettersClampKeepAlphaAndNeverRederive) {
    mPicker->setColor(0, 0, 0, 0.5f);
    mPicker->setHue(1.0f); // sector 5 with f = 1: red again
    expectColor(0, 0, 0, 0.5f);
    mPicker->setHSB(2.0f, 3.0f, 1.5f);
    expectHsb(1, 1, 1);
    expectColor(1, 0, 0, 0.5f);
    mPicker->setHue(-1.0f);
    mPicker->setSaturation(0.5f);
    mPicker->setBrightness(0.5f);
    expectColor(0.5f, 0.25f, 0.25f, 0.5f);
    mPicker->setHue(2.0f / 3.0f);
    mPicker->setSaturation(0.0f); // grey, but the hue stays
    expectHsb(2.0f / 3.0f, 0, 0.5f);
    expectColor(0.5f, 0.5f, 0.5f, 0.5f);
    mPicker->setBrightness(-3.0f);
    expectHsb(2.0f / 3.0f, 0, 0);
}

TEST_F(ColorPickerTest, RefreshMovesBarsSilentlyAndWritesTruncatedValues) {
    std::vector<float> told;
    struct Told : QorWnd::QorHandler {
        explicit Told(std::vector<float>& t) : mTold(t) {}
        void onValueChanged(QorWnd* w) override {
            mTold.push_back(static_cast<QorWndTrackBar*>(w)->getValue());
        }
        std::vector<float>& mTold;
    };
    mPicker->mTrackBars[3]->addHandler(new Told(told));
    mPicker->setColor(0.999f, 1.0f, 0.5f, 2.0f);
    EXPECT_TRUE(told.empty());
    EXPECT_FLOAT_EQ(mPicker->mTrackBars[3]->getValue(), 0.999f);
    EXPECT_EQ(mPicker->mTrackBars[6]->getValue(), 1.0f); // the bar's range holds
    EXPECT_EQ(editText(0), "254");
    EXPECT_EQ(editText(1), "255");
    EXPECT_EQ(editText(2), "127");
    EXPECT_EQ(editText(3), "510");
    EXPECT_EQ(editText(4), "42"); // hue 0.167
    // A box whose text matches is left alone: its cursor stays.
    QorWndEdit* red = mPicker->mEdits[0];
    red->moveLeft();
    const int32_t column = red->mCursorColumn;
    mPicker->setColor(0.999f, 1.0f, 0.5f, 2.0f);
    EXPECT_EQ(red->mCursorColumn, column);
    mPicker->setColor(0.5f, 1.0f, 0.5f, 2.0f);
    EXPECT_EQ(editText(0), "127");
}

TEST_F(ColorPickerTest, EditBoxesApplyOnEnterAndFocusLoss) {
    mPicker->setColor(0.5f, 0.5f, 0.5f, 0.5f);
    mLog.clear();
    struct Case {
        int edit;
        const char* text;
        float r, a;
        const char* shown;
    };
    for (const Case& c : {Case{0, "255", 1.0f, 0.5f, "255"}, Case{0, "300", 1.0f, 0.5f, "255"},
                          Case{0, "", 0.0f, 0.5f, "0"}, Case{3, "51", 0.0f, 0.2f, "51"}}) {
        SCOPED_TRACE(c.text);
        QorWndEdit* box = mPicker->mEdits[c.edit];
        mWindows->setFocus(box->getContents());
        box->setText(c.text);
        key(kEnter);
        frames();
        EXPECT_FLOAT_EQ(mPicker->getColor()[0], c.r);
        EXPECT_FLOAT_EQ(mPicker->getColor()[3], c.a);
        EXPECT_EQ(std::string(box->getText().getText()), c.shown);
        EXPECT_EQ(mLog.back(), "end");
    }
    // Losing the focus applies too.
    mPicker->setColor(1, 0, 0, 1);
    QorWndEdit* hue = mPicker->mEdits[4];
    mWindows->setFocus(hue->getContents());
    hue->setText("85");
    mLog.clear();
    mWindows->setFocus(nullptr);
    EXPECT_FLOAT_EQ(mPicker->getHue(), 1.0f / 3.0f);
    expectColor(0, 1, 0, 1);
    EXPECT_EQ(mLog, (std::vector<std::string>{"change", "end"}));
}

TEST_F(ColorPickerTest, DraggingOnTheSquareAndHueBarClampsAndEndsOnRelease) {
    mPicker->setColor(1, 0, 0, 1);
    mLog.clear();
    QorWnd* square = mPicker->mSquareWnd;
    const float sx = square->getX() + mPicker->getX(), sy = square->getY() + mPicker->getY();
    mouse(kDown, sx + 50.0f, sy - 50.0f);
    frames();
    expectHsb(0, 0.75f, 0.25f);
    mouse(kMove, sx + 500.0f, sy - 500.0f);
    frames();
    expectHsb(0, 1, 0);
    mouse(kMove, sx - 500.0f, sy + 500.0f);
    frames();
    expectHsb(0, 0, 1);
    mouse(kUp, sx - 500.0f, sy + 500.0f);
    frames();
    EXPECT_EQ(mLog.back(), "end");

    QorWnd* bar = mPicker->mHueBarWnd;
    const float bx = bar->getX() + mPicker->getX(), by = bar->getY() + mPicker->getY();
    mPicker->setSaturation(1.0f);
    mLog.clear();
    mouse(kDown, bx + 5.0f, by + 50.0f);
    frames();
    EXPECT_FLOAT_EQ(mPicker->getHue(), 0.75f);
    mouse(kMove, bx + 300.0f, by + 300.0f); // x is ignored, y clamps
    mouse(kUp, bx + 300.0f, by + 300.0f);
    frames();
    expectHsb(1, 1, 1);
    expectColor(1, 0, 0, 1);
    EXPECT_EQ(mLog, (std::vector<std::string>{"change", "change", "end"}));
}

TEST_F(ColorPickerTest, TrackBarsApplyByTheirName) {
    mPicker->setColor(0.5f, 0.5f, 0.5f, 1.0f);
    mPicker->mTrackBars[3]->setValue(0.25f, true);
    expectColor(0.25f, 0.5f, 0.5f, 1.0f);
    mPicker->mTrackBars[0]->setValue(0.5f, true); // hue
    EXPECT_FLOAT_EQ(mPicker->getHue(), 0.5f);
    // Another name does nothing.
    auto* other = new QorWndTrackBar(nullptr, 0.0f, 1.0f);
    other->mTag = "Other";
    other->addHandler(handlerOf<QorWndColorPickerTrackBarHandler>(mPicker->mTrackBars[0]));
    mLog.clear();
    other->setValue(1.0f, true);
    EXPECT_TRUE(mLog.empty());
    // Releasing the button on a bar ends the change.
    QorWndTrackBar* alpha = mPicker->mTrackBars[6];
    const float ax = alpha->getX() + mPicker->getX(), ay = alpha->getY() + mPicker->getY();
    mouse(kDown, ax + 60.0f, ay);
    mouse(kUp, ax + 60.0f, ay);
    frames();
    EXPECT_EQ(mLog, (std::vector<std::string>{"change", "end"}));
    EXPECT_FLOAT_EQ(mPicker->getColor()[3], 136.0f / 148.0f); // stepped 12 left of the end
}

TEST_F(ColorPickerTest, PartsDrawTheGradientHueBarCrossesAndSwatch) {
    mPicker->setColor(1, 0, 1, 0.5f);
    auto sprite = [this](QorWnd* w) { return handlerOf<QorWndColorPickerPartHandler>(w)->getSprite(); };
    std::vector<SpriteQuad> square = quadsOf(*sprite(mPicker->mSquareWnd));
    ASSERT_EQ(square.size(), 29u);
    // Lower-left corners: column 0 row 4 is near white, column 4 row 4 near the hue, row 0 black.
    EXPECT_FLOAT_EQ(square[20].color[0], 0.8f);
    EXPECT_FLOAT_EQ(square[20].color[1], 0.8f);
    EXPECT_NEAR(square[24].color[0], 0.8f, 1e-5f);
    EXPECT_NEAR(square[24].color[1], 0.8f * 0.2f, 1e-5f);
    EXPECT_FLOAT_EQ(square[2].color[0], 0.0f);
    EXPECT_EQ(square[24].x, 80.0f);
    EXPECT_EQ(square[24].width, 40.0f);
    EXPECT_EQ(square[25].x, 100.0f); // the cross at saturation 1, brightness 1
    EXPECT_EQ(square[25].y, 100.0f);
    EXPECT_EQ(square[28].width, 7.0f);

    std::vector<SpriteQuad> hue = quadsOf(*sprite(mPicker->mHueBarWnd));
    ASSERT_EQ(hue.size(), 10u);
    EXPECT_EQ(hue[5].color[0], 1.0f); // magenta at the bottom of the top quad
    EXPECT_EQ(hue[5].color[1], 0.0f);
    EXPECT_EQ(hue[5].color[2], 1.0f);
    EXPECT_NEAR(hue[6].y, 200.0f * (5.0f / 6.0f - 0.5f), 1e-4f);

    std::vector<SpriteQuad> swatch = quadsOf(*sprite(mPicker->mSwatchWnd));
    ASSERT_EQ(swatch.size(), 2u);
    EXPECT_EQ(swatch[0].x, -50.0f);
    EXPECT_EQ(swatch[0].width, 92.0f);
    EXPECT_EQ(swatch[0].color[3], 1.0f);
    EXPECT_EQ(swatch[1].color[3], 0.5f);
}

TEST_F(ColorPickerTest, EyedropperFollowsOurFrameUntilEscape) {
    QorSpuitHandler::setFrameReaderOverride(readTestFrame);
    platform::setKeyStateOverride(escapeKey);
    gEscapeHeld = false;
    gFrameColor = {0, 128, 255};
    mPicker->setColor(1, 1, 1, 0.3f);
    QorWndButton* button = spuit();
    button->click(0);
    EXPECT_EQ(button->mButtonColor, (QorColor{0.6f, 0.6f, 1.0f, 0.7f}));
    frames();
    expectColor(0, 128.0f / 255.0f, 1, 0.3f);
    mLog.clear();
    gFrameColor = {255, 0, 0};
    gEscapeHeld = true;
    frames(); // one last sample
    expectColor(1, 0, 0, 0.3f);
    EXPECT_EQ(mLog, (std::vector<std::string>{"end", "change"}));
    EXPECT_EQ(button->mButtonColor.r, QorWndButton::kDefaultColor);
    gFrameColor = {0, 0, 0};
    frames();
    expectColor(1, 0, 0, 0.3f);
}

TEST_F(ColorPickerTest, FrameHoldsOnePickerAndLeavesClosingToOthers) {
    auto* frame = new QorWndColorPickerFrame(mPicker, "Tint"); // a top-level frame all the same
    ASSERT_TRUE(frame->getPicker());
    EXPECT_EQ(frame->getParentWnd(), mWindows->getRootView());
    EXPECT_EQ(frame->getPicker()->getParentWnd(), frame->getClientView());
    EXPECT_EQ(frame->getSize().width, 268.0f);
    EXPECT_EQ(frame->getSize().height, 524.0f);
    EXPECT_FALSE(frame->mResizable);
    EXPECT_TRUE(frame->getContents()->mShadow);
    EXPECT_EQ(frame->getCaption(), "Tint");
    QorWnd::SPtr hold(frame);
    EXPECT_TRUE(frame->queryClose());
}

TEST_F(ColorPickerTest, HandlersThatOutliveThePickerDoNothing) {
    QorWnd::QorHandler::SPtr editHandler(
        handlerOf<QorWndColorPickerEditHandler>(mPicker->mEdits[0]->getContents()));
    QorWnd::QorHandler::SPtr barHandler(handlerOf<QorWndColorPickerTrackBarHandler>(mPicker->mTrackBars[0]));
    ASSERT_TRUE(editHandler && barHandler);
    QorTWeakPointer<QorWnd> picker(mPicker);
    ASSERT_TRUE(mPicker->queryClose());
    frames();
    ASSERT_EQ(picker.get(), nullptr);
    static_cast<QorWndColorPickerEditHandler*>(editHandler.get())->apply();
    barHandler->onLButtonUp(nullptr, {}, nullptr);
    EXPECT_TRUE(mLog.empty());
}
