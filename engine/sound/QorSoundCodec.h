#pragma once
// The zlib framing both sample codecs share: a 32-bit little-endian count of
// the uncompressed bytes, then one zlib stream.

#include "engine/core/QorSharedBuffer.h"

#include <cstdint>

namespace QorSoundCodec {

// One inflate call over the whole source; true when the stream ended.
bool inflateWhole(const uint8_t* source, uint32_t length, uint8_t* destination, uint32_t size);
// A new buffer of the framing's stated size filled from its stream; null when
// the framing is shorter than its count or the stream does not fill it.
QorSharedBuffer::SPtr unpack(const uint8_t* framed, uint32_t length);
// A new framed buffer: the count, then the bytes deflated at level 9 in one
// call. Null when they do not fit the max(256, 3n/2) bytes it allows.
QorSharedBuffer::SPtr pack(const uint8_t* bytes, uint32_t length);

} // namespace QorSoundCodec
