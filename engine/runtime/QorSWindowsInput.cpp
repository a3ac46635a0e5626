#include "engine/runtime/QorSWindowsInput.h"

#include "engine/platform/Pad.h"
#include "engine/runtime/QorEngineSettings.h"
#include "engine/runtime/QorSInputEng.h"

#include <algorithm>
#include <cstdio>

namespace {

using KeyState = QorSInputEng::QorKeyState;

// Live value of the stronger of two requests, as a motor speed.
uint16_t motorSpeed(const KeyState& block, int first) {
    float v = std::max(block.mVibration[first].getValue(), block.mVibration[first + 1].getValue());
    v = std::clamp(v, 0.0f, 1.0f);
    return static_cast<uint16_t>(v * 65535.0f);
}

} // namespace

QorSWindowsInput::QorImpl::~QorImpl() = default;

QorSWindowsInput::QorSWindowsInput() = default;

QorSWindowsInput::~QorSWindowsInput() {
    mImpl.reset();
    platform::closePads();
}

QorSWindowsInput* QorSWindowsInput::setup(QorSInputEng& input) {
    QorSWindowsInput* self = create();
    switch (getEngineSettings().padBackEnd) {
    case 0:
        self->mImpl = std::make_unique<QorDirectInput>(input);
        break;
    case 1:
        self->mImpl = std::make_unique<QorXInput>(input);
        break;
    default:
        self->mImpl.reset();
        break; // Steam Input is not available here
    }
    return self;
}

void QorSWindowsInput::update() {
    if (mImpl) mImpl->update();
}

float QorSWindowsInput::applyDeadZone(int16_t value, int deadZone) {
    if (value > deadZone) return static_cast<float>(value - deadZone) / static_cast<float>(32767 - deadZone);
    if (value < -deadZone) return static_cast<float>(value + deadZone) / static_cast<float>(32768 - deadZone);
    return 0.0f;
}

void QorSWindowsInput::QorXInput::update() {
    for (int slot = 0; slot < platform::kPadSlots; ++slot) {
        const int32_t id = QorSInputEng::kFirstPadId + slot;
        platform::PadState pad;
        if (!platform::readPad(slot, pad)) {
            if (mInput.hasDevice(id)) mInput.removeDevice(id);
            continue;
        }
        if (!mInput.hasDevice(id)) {
            char name[16];
            std::snprintf(name, sizeof(name), "Pad%d", slot);
            mInput.addDevice(id, name);
        }
        KeyState& block = mInput.getKeyState(id);
        const float lx = applyDeadZone(pad.thumbLX, kLeftStickDeadZone);
        const float ly = applyDeadZone(pad.thumbLY, kLeftStickDeadZone);
        const float rx = applyDeadZone(pad.thumbRX, kRightStickDeadZone);
        const float ry = applyDeadZone(pad.thumbRY, kRightStickDeadZone);

        for (int bit = 0; bit < 16; ++bit) block.setKey(bit, (pad.buttons >> bit) & 1u);
        block.setKey(16, pad.leftTrigger > kTriggerThreshold);
        block.setKey(17, pad.rightTrigger > kTriggerThreshold);
        block.setKey(32, lx < 0.0f);
        block.setKey(33, lx > 0.0f);
        block.setKey(34, ly > 0.0f);
        block.setKey(35, ly < 0.0f);
        block.setKey(36, rx < 0.0f);
        block.setKey(37, rx > 0.0f);
        block.setKey(38, ry > 0.0f);
        block.setKey(39, ry < 0.0f);
        block.mAnalog[0] = lx;
        block.mAnalog[1] = rx;
        block.mAnalog[2] = ly;
        block.mAnalog[3] = ry;

        platform::setPadRumble(slot, motorSpeed(block, 0), motorSpeed(block, 2));
    }
}

QorSWindowsInput::QorDirectInput::QorDirectInput(QorSInputEng& input) : QorImpl(input) {
    rescan();
}

void QorSWindowsInput::QorDirectInput::rescan() {
    for (const platform::JoystickDevice& device : platform::listJoysticks()) {
        if (std::find(mDevices.begin(), mDevices.end(), device.instanceId) != mDevices.end()) continue;
        if (!platform::openJoystick(device.instanceId)) continue;
        mInput.addDevice(QorSInputEng::kFirstPadId + static_cast<int32_t>(mDevices.size()), device.name);
        mDevices.push_back(device.instanceId);
    }
}

void QorSWindowsInput::QorDirectInput::update() {
    for (size_t n = 0; n < mDevices.size(); ++n) {
        const int32_t id = QorSInputEng::kFirstPadId + static_cast<int32_t>(n);
        // A block the game removed is left alone rather than writing the
        // fallback block every unknown id reads.
        if (!mInput.hasDevice(id)) continue;
        KeyState& block = mInput.getKeyState(id);
        platform::JoystickState js;
        bool read = platform::readJoystick(mDevices[n], js);
        if (!read && platform::openJoystick(mDevices[n])) read = platform::readJoystick(mDevices[n], js);
        if (!read) {
            for (int code = 0; code < 48; ++code) block.setKey(code, false);
            for (float& a : block.mAnalog) a = 0.0f;
            continue;
        }
        for (int b = 0; b < 32; ++b) block.setKey(b, (js.buttons[b] & 0x80) != 0);
        const int32_t* axis = js.axes; // X, Y, Z, Rx, Ry, Rz
        block.setKey(32, axis[0] < -64);
        block.setKey(33, axis[0] > 64);
        block.setKey(34, axis[1] < -64);
        block.setKey(35, axis[1] > 64);
        block.setKey(36, axis[2] > 119);
        block.setKey(37, axis[2] < -119);
        block.setKey(38, axis[3] < -64);
        block.setKey(39, axis[3] > 64);
        block.setKey(40, axis[4] < -64);
        block.setKey(41, axis[4] > 64);
        block.setKey(42, axis[5] == -127);
        block.setKey(43, axis[5] == 127);
        const uint32_t hat = js.hat;
        block.setKey(44, hat == 0 || hat == 4500 || hat == 31500);
        block.setKey(45, hat == 4500 || hat == 9000 || hat == 13500);
        block.setKey(46, hat == 13500 || hat == 18000 || hat == 22500);
        block.setKey(47, hat == 22500 || hat == 27000 || hat == 31500);
        block.mAnalog[0] = static_cast<float>(axis[0]) / 127.0f;
        block.mAnalog[1] = static_cast<float>(axis[3]) / 127.0f;
        block.mAnalog[2] = static_cast<float>(axis[1]) / -127.0f;
        block.mAnalog[3] = static_cast<float>(axis[4]) / -127.0f;
    }
}
