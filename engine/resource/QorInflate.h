#pragma once
// Inflates a whole zlib-wrapped stream in one call into a destination of known
// size.

#include <cstddef>

// True only when the stream ended inside the destination. A damaged or
// truncated stream, or a destination too small for it, gives false; the
// destination then holds what was inflated before the stop.
bool inflateData(void* destination, size_t destinationSize, const void* source, size_t sourceSize);
