#pragma once
// The system clipboard in its Windows form: a block of UTF-16LE units, its
// terminating zero unit included, as bytes. Backed by SDL when a display
// exists, by a block kept in memory when the program runs headless (or before
// the video starts).

#include <string>

namespace platform {

// False when the clipboard cannot take the text.
bool putClipboardUnicode(const std::string& block);
// False when the clipboard holds no text.
bool takeClipboardUnicode(std::string& block);

} // namespace platform
