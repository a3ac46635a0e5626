#pragma once
// Starting other programs, without a shell: no text is ever interpreted by one.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Arguments separated by blanks (spaces and tabs); double quotes group blanks
// into an argument and are removed ("" is an empty argument). No other
// character is special.
std::vector<std::string> splitCommandLine(std::string_view text);

// Starts the program named by the first argument (looked up on PATH) with the
// caller's environment and folder, and waits until it ends. False when nothing
// could be started (empty text, missing program).
bool runCommandLine(std::string_view text);

} // namespace platform
