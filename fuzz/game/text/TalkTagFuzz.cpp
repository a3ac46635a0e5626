// Talk page tags come from the game's text files: any text must scan without
// reading past its end.

#include "game/text/cTalkCmd.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string tag(reinterpret_cast<const char*>(data), size);
    cTalkPageState state;
    scanTalkPage(tag.c_str(), state);
    return 0;
}
