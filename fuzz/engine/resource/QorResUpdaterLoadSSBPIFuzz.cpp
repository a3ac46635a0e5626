// Sprite-animation containers from outside: the loader must refuse any
// container whose blocks or images leave its bytes, and hand the rest to the
// kit without reading past them.

#include "engine/core/QorSharedBuffer.h"
#include "engine/graphics/QorResUpdaterLoadSSBPI.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1u << 20) return 0;
    // An exact-size buffer, so reading one byte too far is caught.
    QorSharedBuffer::SPtr buffer(new QorSharedBuffer(static_cast<uint32_t>(size)));
    if (size != 0) std::memcpy(buffer->getData(), data, size);
    // The container and with it the kit's set go at the end of the input.
    QorTSharedPointer<QorResUpdaterLoadSSBPI> loader(new QorResUpdaterLoadSSBPI(0x5B1u, buffer.get()));
    return 0;
}
