#include "engine/runtime/QorSWindowsInput.h"

#include "engine/platform/Pad.h"
#include "engine/platform/Window.h"
#include "engine/runtime/QorEngineSettings.h"
#include "engine/runtime/QorSInputEng.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// The devices the tests plug in.
std::map<int, platform::PadState> gPads; // by slot
std::map<int, std::pair<uint16_t, uint16_t>> gRumble;
std::vector<platform::JoystickDevice> gJoysticks;
std::map<int32_t, platform::JoystickState> gJoystickStates; // missing: not answering

bool readPad(int slot, platform::PadState& state) {
    auto it = gPads.find(slot);
    if (it == gPads.end()) return false;
    state = it->second;
    return true;
}
void setRumble(int slot, uint16_t left, uint16_t right) {
    gRumble[slot] = {left, right};
}
std::vector<platform::JoystickDevice> listJoysticks() {
    return gJoysticks;
}
bool readJoystick(int32_t id, platform::JoystickState& state) {
    auto it = gJoystickStates.find(id);
    if (it == gJoystickStates.end()) return false;
    state = it->second;
    return true;
}
const platform::PadSource kSource{readPad, setRumble, listJoysticks, readJoystick};

bool noKeys(int) {
    return false;
}

struct PadFixture : ::testing::Test {
    void SetUp() override {
        getEngineSettings().reset();
        gPads.clear();
        gRumble.clear();
        gJoysticks.clear();
        gJoystickStates.clear();
        platform::setPadSourceOverride(&kSource);
        platform::setKeyStateOverride(noKeys);
        input = QorSInputEng::create();
    }
    void TearDown() override {
        QorSInputEng::destroy();
        EXPECT_EQ(QorSWindowsInput::getInstance(), nullptr); // the input engine takes the pads with it
        platform::setPadSourceOverride(nullptr);
        platform::setKeyStateOverride(nullptr);
    }
    void setup(int32_t backEnd) {
        getEngineSettings().padBackEnd = backEnd;
        QorSWindowsInput::setup(*input);
    }
    QorSInputEng::QorKeyState& pad(int32_t id = 16) { return input->getKeyState(id); }
    QorSInputEng* input = nullptr;
};

} // namespace

TEST_F(PadFixture, SticksPassTheDeadZoneAndTriggersTheThreshold) {
    setup(1);
    struct Case {
        int16_t lx, ly, rx;
        uint8_t trigger;
        float analogLX, analogLY, analogRX;
        std::vector<int> codes; // pad codes 16..39 that are on
    };
    const Case cases[] = {
        {7849, -7849, 8689, 30, 0.0f, 0.0f, 0.0f, {}},
        {7850, 0, 8690, 31, 1.0f / 24918.0f, 0.0f, 1.0f / 24078.0f, {16, 17, 33, 37}},
        {-7850, 7850, -8690, 255, -1.0f / 24919.0f, 1.0f / 24918.0f, -1.0f / 24079.0f, {16, 17, 32, 34, 36}},
        {32767, -32768, 0, 0, 1.0f, -1.0f, 0.0f, {33, 35}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lx);
        platform::PadState state;
        state.thumbLX = c.lx;
        state.thumbLY = c.ly;
        state.thumbRX = c.rx;
        state.leftTrigger = state.rightTrigger = c.trigger;
        gPads[0] = state;
        input->update();
        EXPECT_EQ(pad().mAnalog[0], c.analogLX);
        EXPECT_EQ(pad().mAnalog[2], c.analogLY);
        EXPECT_EQ(pad().mAnalog[1], c.analogRX);
        std::vector<int> on;
        for (int code = 16; code < 40; ++code)
            if (pad().isOn(code)) on.push_back(code);
        EXPECT_EQ(on, c.codes);
    }
}

TEST_F(PadFixture, ButtonBitsBecomeCodes) {
    setup(1);
    platform::PadState state;
    state.buttons = platform::kPadUp | platform::kPadStart | platform::kPadA | platform::kPadY;
    gPads[0] = state;
    input->update();
    std::vector<int> on;
    for (int code = 0; code < 16; ++code)
        if (pad().isOn(code)) on.push_back(code);
    EXPECT_EQ(on, (std::vector<int>{0, 4, 12, 15}));
    EXPECT_TRUE(pad().isTrigger(12));
}

TEST_F(PadFixture, PadsComeAndGoWithTheirSlot) {
    setup(1);
    gPads[1] = {};
    input->update();
    ASSERT_TRUE(input->hasDevice(17));
    EXPECT_EQ(pad(17).mName, "Pad1");
    EXPECT_FALSE(input->hasDevice(16));

    gPads.clear();
    input->update();
    EXPECT_FALSE(input->hasDevice(17));

    platform::PadState held;
    held.buttons = platform::kPadB;
    gPads[1] = held;
    input->update();
    EXPECT_TRUE(pad(17).isTrigger(13));
}

TEST_F(PadFixture, StrongerLiveRequestDrivesEachMotor) {
    setup(1);
    gPads[0] = {};
    input->update();
    QorSInputEng::QorVibrationRequest* v = pad().mVibration;
    v[0] = {{0, 0}, 0.5f, 10.0f, 0.0f};
    v[1] = {{0, 0}, 1.0f, 4.0f, 0.0f};   // after this frame's advance: 0.75
    v[2] = {{0, 0}, 1.0f, 0.0f, 0.0f};   // no duration: nothing
    v[3] = {{0, 0}, 2.0f, 100.0f, 0.0f}; // clamped to full speed
    input->update();
    EXPECT_EQ(gRumble[0], std::make_pair(uint16_t(49151), uint16_t(65535)));
    v[3].mDuration = 0.0f;
    input->update();
    EXPECT_EQ(gRumble[0].second, 0);
}

TEST_F(PadFixture, PadsReadWhileInactiveOnlyWhenAllowedAndNotMinimised) {
    setup(1);
    platform::PadState held;
    held.buttons = platform::kPadA;
    gPads[0] = held;
    input->mWindowActive = false;
    input->update();
    EXPECT_TRUE(pad().isOn(12));

    input->mMinimized = true;
    input->update();
    EXPECT_FALSE(pad().isOn(12));

    input->mMinimized = false;
    getEngineSettings().engineOptions &= ~4u;
    input->update();
    EXPECT_FALSE(pad().isOn(12));
}

TEST_F(PadFixture, JoysticksMapButtonsAxesAndHat) {
    gJoysticks = {{7, "Stick"}};
    platform::JoystickState js;
    js.buttons[3] = 0x80;
    js.axes[0] = -65; // X left
    js.axes[2] = 120; // Z
    js.axes[5] = 127; // Rz
    js.hat = 4500;
    gJoystickStates[7] = js;
    setup(0);
    ASSERT_TRUE(input->hasDevice(16));
    EXPECT_EQ(pad().mName, "Stick");
    input->update();
    std::vector<int> on;
    for (int code = 0; code < 48; ++code)
        if (pad().isOn(code)) on.push_back(code);
    EXPECT_EQ(on, (std::vector<int>{3, 32, 36, 43, 44, 45}));
    EXPECT_FLOAT_EQ(pad().mAnalog[0], -65.0f / 127.0f);

    gJoystickStates[7].hat = 0xFFFFFFFFu;
    input->update();
    EXPECT_FALSE(pad().isOn(44));
    EXPECT_FALSE(pad().isOn(45));

    // A device that stops answering reads as released and centred.
    gJoystickStates.clear();
    input->update();
    EXPECT_FALSE(pad().isOn(3));
    EXPECT_EQ(pad().mAnalog[0], 0.0f);
}

TEST_F(PadFixture, UnavailableBackEndReadsNoPads) {
    gPads[0] = {};
    setup(2);
    EXPECT_EQ(QorSWindowsInput::getInstance()->getImplementation(), nullptr);
    input->update();
    EXPECT_FALSE(input->hasDevice(16));
    EXPECT_TRUE(input->hasDevice(0));
}
