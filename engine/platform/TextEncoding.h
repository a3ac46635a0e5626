#pragma once
// UTF-8 and UTF-16 conversion for the interfaces that speak UTF-16. Every unit
// is converted, zeros included; malformed input becomes U+FFFD.

#include <string>
#include <string_view>

namespace platform {

std::u16string utf8ToUtf16(std::string_view text);
std::string utf16ToUtf8(std::u16string_view text);

} // namespace platform
