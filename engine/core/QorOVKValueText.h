#pragma once
// The JSON text of single basic values: what the basic types' JSON hooks
// write and read for one element. The number forms are the engine string's.

#include "engine/core/QorOVKConvert.h"

#include <cstdint>

class QorString;

// Appends the text of one value of the kind at `value` to `out`: integers in
// decimal (the unsigned kinds and Bool as unsigned, UInt64 as its bits read
// signed, so its maximum is "-1"), floats with four decimals cut, not rounded.
// Nothing but the number is written.
void appendOVKValueText(QorString& out, OVKBasicKind kind, const void* value);

// Stores an integer into one value: cut to the kind's width, 1 for any
// non-zero integer into Bool, the nearest float into Float32.
void storeOVKValueInteger(OVKBasicKind kind, void* value, int64_t integer);

// Reads one value from a JSON scalar: integer kinds and Bool from its integer
// view (text "2.9" gives 2, "300" into UInt8 gives 44), Float32 from its float
// view. Text that is not a number gives 0.
void readOVKValueText(OVKBasicKind kind, void* value, const QorString& scalar);
