#pragma once
// Text forms of numbers and of single basic values, locale-independent. The
// engine string formats and parses its number forms with these, and the basic
// types' JSON hooks write and read one value through them.

#include "engine/script/QorOVKConvert.h"

#include <cstdint>
#include <string>
#include <string_view>

// Decimal digits with a leading "-" for negatives only.
void appendOVKIntegerText(std::string& out, int64_t value);

// Sign (only when below 0, so -0.0 has none), integer part, ".", then
// `decimals` fraction digits cut, not rounded, in single precision. A
// magnitude of 2^31 or more, infinity and NaN write 2147483647 with zero
// decimals (NaN without a sign).
void appendOVKFloatText(std::string& out, float value, int decimals);

// Optional "-" and digits, wrapping at 64 bits; a "." ends the number but
// must be followed by digits only. Any other character gives 0.
int64_t parseOVKInteger(std::string_view text);

// Optional "-", digits, optional "." and digits, summed in single precision.
// Any other character gives 0.
float parseOVKFloat(std::string_view text);

// The JSON text of one value of the kind at `value`: integers in decimal (the
// unsigned kinds and Bool as unsigned, UInt64 as its bits read signed), floats
// with four decimals. Nothing but the number is written.
void appendOVKValueText(std::string& out, OVKBasicKind kind, const void* value);

// Stores an integer into one value: cut to the kind's width, 1 for any
// non-zero integer into Bool, the nearest float into Float32.
void storeOVKValueInteger(OVKBasicKind kind, void* value, int64_t integer);

// Reads one value from text alone: integer kinds and Bool through
// parseOVKInteger (so "2.9" gives 2), Float32 through parseOVKFloat.
void readOVKValueText(OVKBasicKind kind, void* value, std::string_view text);
