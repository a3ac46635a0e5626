#pragma once
// Game pads on SDL2: game controllers in the shape of the XInput pad state
// (four user slots), and raw joysticks in the shape of the DirectInput
// joystick state.

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

inline constexpr int kPadSlots = 4;

// Pad button bits, XInput numbering.
enum PadButton : uint16_t {
    kPadUp = 1u << 0,
    kPadDown = 1u << 1,
    kPadLeft = 1u << 2,
    kPadRight = 1u << 3,
    kPadStart = 1u << 4,
    kPadBack = 1u << 5,
    kPadLeftThumb = 1u << 6,
    kPadRightThumb = 1u << 7,
    kPadLeftShoulder = 1u << 8,
    kPadRightShoulder = 1u << 9,
    kPadA = 1u << 12,
    kPadB = 1u << 13,
    kPadX = 1u << 14,
    kPadY = 1u << 15,
};

struct PadState {
    uint16_t buttons = 0;
    uint8_t leftTrigger = 0; // 0..255
    uint8_t rightTrigger = 0;
    int16_t thumbLX = 0; // sticks: x to the right, y upward
    int16_t thumbLY = 0;
    int16_t thumbRX = 0;
    int16_t thumbRY = 0;
};

// State of the pad in a user slot (0-3); false when none is connected there.
// Newly attached controllers take the lowest free slot.
bool readPad(int slot, PadState& state);
// Motor speeds 0..65535: left the low-frequency motor, right the high-frequency one.
void setPadRumble(int slot, uint16_t left, uint16_t right);

struct JoystickDevice {
    int32_t instanceId = -1; // stays the same while the device is attached
    std::string name;        // product name, UTF-8
};

struct JoystickState {
    int32_t axes[6] = {};       // X, Y, Z, Rx, Ry, Rz, each -127..127
    uint32_t hat = 0xFFFFFFFFu; // first hat in hundredths of a degree; all ones when centred
    uint8_t buttons[32] = {};   // top bit set while pressed
};

std::vector<JoystickDevice> listJoysticks();
bool openJoystick(int32_t instanceId);
// False when the device no longer answers.
bool readJoystick(int32_t instanceId, JoystickState& state);

// Closes every pad and joystick opened here.
void closePads();

// Test hook: replaces the devices while set; null restores them.
struct PadSource {
    bool (*readPad)(int slot, PadState& state) = nullptr;
    void (*setPadRumble)(int slot, uint16_t left, uint16_t right) = nullptr;
    std::vector<JoystickDevice> (*listJoysticks)() = nullptr;
    bool (*readJoystick)(int32_t instanceId, JoystickState& state) = nullptr;
};
void setPadSourceOverride(const PadSource* source);

} // namespace platform
