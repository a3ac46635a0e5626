// Ruby markup comes from the game's text files: any text must parse without
// reading past its end.

#include "game/text/cTextObject.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    cTextObject::cRubyManager manager;
    manager.parse(QorString(reinterpret_cast<const char*>(data), size));
    for (size_t i = 0; i <= manager.getRubyCount(); ++i) (void)manager.getRubyY(i);
    return 0;
}
