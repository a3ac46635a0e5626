#pragma once
// The keyboard assignment: one key code per keyboard action (26 actions, the
// code in each entry's low byte), and how it drives the application's 52
// logical buttons. Each action drives a fixed list of buttons; applying an
// assignment clears the keyboard map and then fills each button's key places
// in action order, so a button driven by two actions (Confirm 1 and 2 both
// drive button 41) holds the earlier action's key first.
//
// Key codes index the engine's key table: 0 is no key, 83 the invalid key, and
// any code of 84 or more reads as no key.

#include <cstdint>
#include <span>

inline constexpr int kKeyboardActionCount = 26;
inline constexpr int kLogicalButtonCount = 52;
inline constexpr uint8_t kNoCode = 0xFF;

// A logical button's codes: a count and up to four places, 0xFF when empty.
struct ButtonCodeMap {
    uint8_t counts[kLogicalButtonCount];
    uint8_t codes[kLogicalButtonCount][4];
};

// The application's keyboard map.
struct KeyboardMap {
    uint32_t mReserved = 0;
    ButtonCodeMap mButtons = {};
};

// The application's pad map: the active device and the pad code of each button.
struct PadMap {
    int32_t mDeviceId = 0;
    ButtonCodeMap mButtons = {};
};

// The action's name in the configuration file ("UP", "SUBMIT2", ...).
const char* getKeyboardActionName(int action);
// The logical buttons the action drives, in order; empty for an unknown action.
std::span<const uint8_t> getKeyboardActionButtons(int action);
// The settings page's label of the entry's key code ("[A]", "[Enter]"); "[ ]"
// for no key and for codes past the table.
const char* getKeyCodeLabel(int32_t entry);

void setDefaultKeyboardAssignment(int32_t* assignment);
// Rebuilds the map from the assignment; nothing without a map.
void applyKeyboardAssignment(const int32_t* assignment, KeyboardMap* map);
