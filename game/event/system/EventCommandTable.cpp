#include "game/event/system/EventCommandTable.h"

namespace EventCommand {
namespace {

// The rows stand in code order with no gap, so a code indexes them.
constexpr bool rowsFollowTheCodes() {
    const int32_t codes[] = {
#define OZ_EVENT_COMMAND_ROW(code, name) code,
        OZ_EVENT_COMMANDS(OZ_EVENT_COMMAND_ROW)
#undef OZ_EVENT_COMMAND_ROW
    };
    for (int32_t i = 0; i < int32_t(sizeof codes / sizeof codes[0]); ++i)
        if (codes[i] != kFirst + i) return false;
    return sizeof codes / sizeof codes[0] == kLast;
}
static_assert(rowsFollowTheCodes());

} // namespace

const char* getName(int32_t code) {
    static const char* const kNames[] = {
#define OZ_EVENT_COMMAND_NAME(code, name) #name,
        OZ_EVENT_COMMANDS(OZ_EVENT_COMMAND_NAME)
#undef OZ_EVENT_COMMAND_NAME
    };
    return isCommand(code) ? kNames[code - kFirst] : nullptr;
}

} // namespace EventCommand
