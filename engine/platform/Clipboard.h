#pragma once
// The system clipboard in its Windows form: a block of UTF-16 units with its
// terminating zero unit. Backed by SDL when a display exists, by a block kept
// in memory when the program runs headless (or before the video starts).

#include <string>

namespace platform {

// False when the clipboard cannot take the text.
bool putClipboardUnicode(const std::u16string& block);
// False when the clipboard holds no text.
bool takeClipboardUnicode(std::u16string& block);

} // namespace platform
