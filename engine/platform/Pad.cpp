#include "engine/platform/Pad.h"

#include <SDL.h>

#include <algorithm>
#include <map>

namespace platform {

namespace {

const PadSource* gOverride = nullptr;
SDL_GameController* gSlots[kPadSlots] = {};
std::map<int32_t, SDL_Joystick*> gJoysticks;
bool gSubsystemUp = false;

bool ensureSubsystem() {
    if (gSubsystemUp) return true;
    // Pads may be read while the window is inactive (an engine option decides).
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    gSubsystemUp = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    return gSubsystemUp;
}

bool slotHolds(SDL_JoystickID id) {
    for (SDL_GameController* c : gSlots)
        if (c && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id) return true;
    return false;
}

// Drops detached controllers and seats newly attached ones in free slots.
void refreshSlots() {
    SDL_GameControllerUpdate();
    for (SDL_GameController*& c : gSlots) {
        if (c && !SDL_GameControllerGetAttached(c)) {
            SDL_GameControllerClose(c);
            c = nullptr;
        }
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i) || slotHolds(SDL_JoystickGetDeviceInstanceID(i))) continue;
        SDL_GameController** free = std::find(std::begin(gSlots), std::end(gSlots), nullptr);
        if (free == std::end(gSlots)) break;
        *free = SDL_GameControllerOpen(i);
    }
}

int16_t stick(SDL_GameController* c, SDL_GameControllerAxis axis, bool upward) {
    int v = SDL_GameControllerGetAxis(c, axis);
    if (upward) v = -v; // SDL's y grows downward
    return static_cast<int16_t>(std::clamp(v, -32768, 32767));
}

uint8_t trigger(SDL_GameController* c, SDL_GameControllerAxis axis) {
    int v = std::clamp<int>(SDL_GameControllerGetAxis(c, axis), 0, 32767);
    return static_cast<uint8_t>(v * 255 / 32767);
}

int32_t joystickAxis(SDL_Joystick* j, int axis) {
    if (axis >= SDL_JoystickNumAxes(j)) return 0;
    return std::clamp(SDL_JoystickGetAxis(j, axis) * 127 / 32767, -127, 127);
}

uint32_t hatHundredths(Uint8 hat) {
    switch (hat) {
    case SDL_HAT_UP:
        return 0;
    case SDL_HAT_RIGHTUP:
        return 4500;
    case SDL_HAT_RIGHT:
        return 9000;
    case SDL_HAT_RIGHTDOWN:
        return 13500;
    case SDL_HAT_DOWN:
        return 18000;
    case SDL_HAT_LEFTDOWN:
        return 22500;
    case SDL_HAT_LEFT:
        return 27000;
    case SDL_HAT_LEFTUP:
        return 31500;
    default:
        return 0xFFFFFFFFu;
    }
}

} // namespace

void setPadSourceOverride(const PadSource* source) {
    gOverride = source;
}

bool readPad(int slot, PadState& state) {
    state = PadState{};
    if (slot < 0 || slot >= kPadSlots) return false;
    if (gOverride) return gOverride->readPad && gOverride->readPad(slot, state);
    if (!ensureSubsystem()) return false;
    if (slot == 0) refreshSlots();
    SDL_GameController* c = gSlots[slot];
    if (!c) return false;
    static const struct {
        SDL_GameControllerButton button;
        uint16_t bit;
    } kButtons[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, kPadUp},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, kPadDown},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, kPadLeft},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, kPadRight},
        {SDL_CONTROLLER_BUTTON_START, kPadStart},
        {SDL_CONTROLLER_BUTTON_BACK, kPadBack},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, kPadLeftThumb},
        {SDL_CONTROLLER_BUTTON_RIGHTSTICK, kPadRightThumb},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, kPadLeftShoulder},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, kPadRightShoulder},
        {SDL_CONTROLLER_BUTTON_A, kPadA},
        {SDL_CONTROLLER_BUTTON_B, kPadB},
        {SDL_CONTROLLER_BUTTON_X, kPadX},
        {SDL_CONTROLLER_BUTTON_Y, kPadY},
    };
    for (const auto& b : kButtons)
        if (SDL_GameControllerGetButton(c, b.button)) state.buttons |= b.bit;
    state.leftTrigger = trigger(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    state.rightTrigger = trigger(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    state.thumbLX = stick(c, SDL_CONTROLLER_AXIS_LEFTX, false);
    state.thumbLY = stick(c, SDL_CONTROLLER_AXIS_LEFTY, true);
    state.thumbRX = stick(c, SDL_CONTROLLER_AXIS_RIGHTX, false);
    state.thumbRY = stick(c, SDL_CONTROLLER_AXIS_RIGHTY, true);
    return true;
}

void setPadRumble(int slot, uint16_t left, uint16_t right) {
    if (slot < 0 || slot >= kPadSlots) return;
    if (gOverride) {
        if (gOverride->setPadRumble) gOverride->setPadRumble(slot, left, right);
        return;
    }
    // Renewed on every poll; the short duration stops the motors soon after
    // polling stops.
    if (gSlots[slot]) SDL_GameControllerRumble(gSlots[slot], left, right, 250);
}

std::vector<JoystickDevice> listJoysticks() {
    if (gOverride)
        return gOverride->listJoysticks ? gOverride->listJoysticks() : std::vector<JoystickDevice>{};
    std::vector<JoystickDevice> out;
    if (!ensureSubsystem()) return out;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        const char* name = SDL_JoystickNameForIndex(i);
        out.push_back({SDL_JoystickGetDeviceInstanceID(i), name ? name : ""});
    }
    return out;
}

bool openJoystick(int32_t instanceId) {
    if (gOverride) return true;
    if (gJoysticks.count(instanceId)) return true;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) != instanceId) continue;
        SDL_Joystick* j = SDL_JoystickOpen(i);
        if (!j) return false;
        gJoysticks[instanceId] = j;
        return true;
    }
    return false;
}

bool readJoystick(int32_t instanceId, JoystickState& state) {
    state = JoystickState{};
    if (gOverride) return gOverride->readJoystick && gOverride->readJoystick(instanceId, state);
    auto it = gJoysticks.find(instanceId);
    if (it == gJoysticks.end()) return false;
    SDL_Joystick* j = it->second;
    SDL_JoystickUpdate();
    if (!SDL_JoystickGetAttached(j)) return false;
    for (int a = 0; a < 6; ++a) state.axes[a] = joystickAxis(j, a);
    if (SDL_JoystickNumHats(j) > 0) state.hat = hatHundredths(SDL_JoystickGetHat(j, 0));
    int buttons = std::min(SDL_JoystickNumButtons(j), 32);
    for (int b = 0; b < buttons; ++b) state.buttons[b] = SDL_JoystickGetButton(j, b) ? 0x80 : 0;
    return true;
}

void closePads() {
    if (!gSubsystemUp) return;
    for (SDL_GameController*& c : gSlots) {
        if (!c) continue;
        SDL_GameControllerRumble(c, 0, 0, 0);
        SDL_GameControllerClose(c);
        c = nullptr;
    }
    for (auto& [id, j] : gJoysticks) SDL_JoystickClose(j);
    gJoysticks.clear();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    gSubsystemUp = false;
}

} // namespace platform
