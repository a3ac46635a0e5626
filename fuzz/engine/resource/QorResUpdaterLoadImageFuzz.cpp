// Image files from outside: the first byte picks the decoder (PNG, TGA, BMP,
// EXR), the rest is the file. Every decoder must refuse a header that does
// not fit its bytes, read only inside them and write only inside its output.

#include "engine/core/QorSharedBuffer.h"
#include "engine/graphics/QorResUpdaterLoadImage.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size > 1u << 20) return 0;
    // Images stay small, so a run is bounded by the decoders, not by memory.
    QorResUpdaterLoadImage::sMaxImageBytes = 1u << 22;
    static const char* const kPaths[] = {"fuzz.png", "fuzz.tga", "fuzz.bmp", "fuzz.exr"};
    const char* path = kPaths[data[0] & 3];
    const int32_t format = (data[0] >> 2) % 8;
    // An exact-size buffer, so reading one byte too far is caught.
    QorSharedBuffer::SPtr buffer(new QorSharedBuffer(static_cast<uint32_t>(size - 1)));
    if (size > 1) std::memcpy(buffer->getData(), data + 1, size - 1);
    QorTSharedPointer<QorResUpdaterLoadImage> loader(
        new QorResUpdaterLoadImage(path, buffer.get(), nullptr, format, data[0] & 0x80, 3));
    return 0;
}
