#include "engine/resource/QorInflate.h"

#include <algorithm>
#include <climits>
#include <zlib.h>

bool inflateData(void* destination, size_t destinationSize, const void* source, size_t sourceSize) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return false;
    auto* out = static_cast<Bytef*>(destination);
    const auto* in = static_cast<const Bytef*>(source);
    // zlib refuses a null output even when there is no room to write.
    Bytef none = 0;
    stream.next_out = out ? out : &none;
    // zlib counts in 32-bit units: hand it larger ranges a slice at a time.
    int result = Z_OK;
    while (result == Z_OK) {
        if (stream.avail_in == 0 && sourceSize > 0) {
            stream.avail_in = static_cast<uInt>(std::min<size_t>(sourceSize, UINT_MAX));
            stream.next_in = const_cast<Bytef*>(in);
            in += stream.avail_in;
            sourceSize -= stream.avail_in;
        }
        if (stream.avail_out == 0 && destinationSize > 0) {
            stream.avail_out = static_cast<uInt>(std::min<size_t>(destinationSize, UINT_MAX));
            stream.next_out = out;
            out += stream.avail_out;
            destinationSize -= stream.avail_out;
        }
        uLong before = stream.total_in + stream.total_out;
        result = inflate(&stream, Z_NO_FLUSH);
        // A stream cut short leaves zlib waiting for more input: that is a failure.
        if (result == Z_OK && stream.total_in + stream.total_out == before) break;
    }
    inflateEnd(&stream);
    return result == Z_STREAM_END;
}
