#pragma once
// The text styles game code picks by index: white "main" text with tags and
// antialiasing, unbounded, line spacing 10, each entry with its own size.

#include "engine/font/QorSFontEng.h"

#include <cstdint>
#include <vector>

const std::vector<QorSFontEng::TextStyle>& textStylePresets();
// Both throw std::out_of_range "invalid vector subscript" past the table's end.
const QorSFontEng::TextStyle& getTextStylePreset(uint32_t index);
const QorSFontEng::TextStyle& getTextStylePresetAt(uint64_t index);
