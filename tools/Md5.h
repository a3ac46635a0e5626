#pragma once
// MD5 digests for the writers (storage names are digests of logical names).
// The engine itself never computes one: it carries the results as constants.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

std::array<uint8_t, 16> md5Digest(std::string_view bytes);
// The digest as 32 lower-case hexadecimal digits.
std::string md5Hex(std::string_view bytes);
