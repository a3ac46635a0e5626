#pragma once
// The keyed save-payload transform: in place, length-preserving, with an exact
// inverse. Each byte is mixed with a key stream drawn from the key text and
// with the byte before it, so equal runs of plain bytes do not show.

#include <cstddef>
#include <cstdint>

void transformSavePayload(const char* key, uint8_t* bytes, size_t length);
// Undoes transformSavePayload with the same key.
void restoreSavePayload(const char* key, uint8_t* bytes, size_t length);
