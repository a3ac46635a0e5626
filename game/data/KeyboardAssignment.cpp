#include "game/data/KeyboardAssignment.h"

#include <array>
#include <cstring>

namespace {

struct Action {
    const char* name;
    uint8_t defaultKey;
    std::array<uint8_t, 3> buttons;
    uint8_t buttonCount;
};

constexpr Action kActions[kKeyboardActionCount] = {
    {"UP", 30, {14, 26, 39}, 3},
    {"DOWN", 31, {15, 27, 40}, 3},
    {"LEFT", 28, {12, 24, 37}, 3},
    {"RIGHT", 29, {13, 25, 38}, 3},
    {"STICK_LU", 23, {2, 26, 39}, 3},
    {"STICK_LD", 19, {3, 27, 40}, 3},
    {"STICK_LL", 1, {0, 24, 37}, 3},
    {"STICK_LR", 4, {1, 25, 38}, 3},
    {"STICK_L", 42, {20}, 1},
    {"SUBMIT", 27, {41}, 1},
    {"SUBMIT2", 69, {41}, 1},
    {"CANCEL", 35, {42}, 1},
    {"CANCEL2", 36, {42}, 1},
    {"PAUSE_MENU", 16, {22, 36, 49}, 3},
    {"SHOOT", 10, {10, 30, 47}, 3},
    {"JUMP", 69, {8, 28}, 2},
    {"DASH", 9, {16, 29, 45}, 3},
    {"EX_WEAPON", 12, {17, 31, 46}, 3},
    {"EX_WEAPON_CHANGE_UP", 17, {18, 35, 43}, 3},
    {"EX_WEAPON_CHANGE_DOWN", 5, {19, 34, 44}, 3},
    {"SP_SKILL", 25, {11, 32, 48}, 3},
    {"STICK_RU", 37, {6}, 1},
    {"STICK_RD", 38, {7}, 1},
    {"STICK_RL", 39, {4}, 1},
    {"STICK_RR", 40, {5}, 1},
    {"STICK_R", 41, {21}, 1},
};

constexpr const char* kKeyLabels[84] = {
    "[ ]",       "[A]",         "[B]",         "[C]",       "[D]",       "[E]",      "[F]",       "[G]",
    "[H]",       "[I]",         "[J]",         "[K]",       "[L]",       "[M]",      "[N]",       "[O]",
    "[P]",       "[Q]",         "[R]",         "[S]",       "[T]",       "[U]",      "[V]",       "[W]",
    "[X]",       "[Y]",         "[Z]",         "[Enter]",   "[←]",       "[→]",      "[↑]",       "[↓]",
    "[Tab]",     "[Delete]",    "[Delete FW]", "[BS]",      "[Esc]",     "[F1]",     "[F2]",      "[F3]",
    "[F4]",      "[F5]",        "[F6]",        "[F7]",      "[F8]",      "[F9]",     "[F10]",     "[F11]",
    "[F12]",     "[0]",         "[1]",         "[2]",       "[3]",       "[4]",      "[5]",       "[6]",
    "[7]",       "[8]",         "[9]",         "[Num0]",    "[Num1]",    "[Num2]",   "[Num3]",    "[Num4]",
    "[Num5]",    "[Num6]",      "[Num7]",      "[Num8]",    "[Num9]",    "[Space]",  "[Mouse L]", "[Mouse M]",
    "[Mouse R]", "[Mouse EX1]", "[Mouse EX2]", "[Shift L]", "[Shift R]", "[Ctrl L]", "[Ctrl R]",  "[Alt L]",
    "[Alt R]",   "[End]",       "[Home]",      "[Invalid]",
};

} // namespace

const char* getKeyboardActionName(int action) {
    return action >= 0 && action < kKeyboardActionCount ? kActions[action].name : "";
}

std::span<const uint8_t> getKeyboardActionButtons(int action) {
    if (action < 0 || action >= kKeyboardActionCount) return {};
    return {kActions[action].buttons.data(), kActions[action].buttonCount};
}

const char* getKeyCodeLabel(int32_t entry) {
    const uint8_t code = static_cast<uint8_t>(entry);
    return code < std::size(kKeyLabels) ? kKeyLabels[code] : kKeyLabels[0];
}

void setDefaultKeyboardAssignment(int32_t* assignment) {
    for (int a = 0; a < kKeyboardActionCount; ++a) assignment[a] = kActions[a].defaultKey;
}

void applyKeyboardAssignment(const int32_t* assignment, KeyboardMap* map) {
    if (!map || !assignment) return;
    map->mReserved = 0;
    std::memset(map->mButtons.counts, 0, sizeof map->mButtons.counts);
    std::memset(map->mButtons.codes, kNoCode, sizeof map->mButtons.codes);
    for (int a = 0; a < kKeyboardActionCount; ++a) {
        for (uint8_t b : getKeyboardActionButtons(a)) {
            uint8_t& count = map->mButtons.counts[b];
            // The table puts no button in more than two lists; the guard keeps a bad table in bounds.
            if (count < 4) map->mButtons.codes[b][count++] = static_cast<uint8_t>(assignment[a]);
        }
    }
}
