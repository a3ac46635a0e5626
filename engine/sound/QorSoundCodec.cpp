#include "engine/sound/QorSoundCodec.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/resource/QorInflate.h"

#include <algorithm>
#include <zlib.h>

namespace QorSoundCodec {

bool inflateWhole(const uint8_t* source, uint32_t length, uint8_t* destination, uint32_t size) {
    return inflateData(destination, size, source, length);
}

QorSharedBuffer::SPtr unpack(const uint8_t* framed, uint32_t length) {
    if (!framed || length < 4) return nullptr;
    const uint32_t size = loadLE32(framed);
    if (size > QorSharedBufferBase::kMaxSize) return nullptr;
    QorSharedBuffer::SPtr buffer(new QorSharedBuffer(size));
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return nullptr;
    Bytef none = 0;
    stream.next_in = const_cast<Bytef*>(framed + 4);
    stream.avail_in = length - 4;
    stream.next_out = size ? buffer->getData() : &none;
    stream.avail_out = size;
    const int result = inflate(&stream, Z_FINISH);
    const bool filled = result == Z_STREAM_END && stream.total_out == size;
    inflateEnd(&stream);
    if (!filled) return nullptr;
    return buffer;
}

QorSharedBuffer::SPtr pack(const uint8_t* bytes, uint32_t length) {
    const uint64_t capacity = std::max<uint64_t>(256, uint64_t(length) * 3 / 2);
    if (capacity > QorSharedBufferBase::kMaxSize) return nullptr;
    QorSharedBuffer::SPtr buffer(new QorSharedBuffer(uint32_t(capacity)));
    for (int i = 0; i < 4; ++i) buffer->getData()[i] = uint8_t(length >> (8 * i));
    z_stream stream{};
    if (deflateInit(&stream, 9) != Z_OK) return nullptr;
    Bytef none = 0;
    stream.next_in = const_cast<Bytef*>(bytes ? bytes : &none);
    stream.avail_in = bytes ? length : 0;
    stream.next_out = buffer->getData() + 4;
    stream.avail_out = uint32_t(capacity - 4);
    const int result = deflate(&stream, Z_FINISH);
    const uint32_t used = 4 + uint32_t(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END) return nullptr;
    buffer->resize(used);
    return buffer;
}

} // namespace QorSoundCodec
