// Shader files from outside: the loader must refuse any file whose elements,
// names, description or code leave its bytes, and read nothing past the rest.

#include "engine/core/QorSharedBuffer.h"
#include "engine/graphics/QorResUpdaterLoadSDF.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1u << 20) return 0;
    // An exact-size buffer, so reading one byte too far is caught.
    QorSharedBuffer::SPtr buffer(new QorSharedBuffer(static_cast<uint32_t>(size)));
    if (size != 0) std::memcpy(buffer->getData(), data, size);
    QorTSharedPointer<QorResUpdaterLoadSDF> loader(new QorResUpdaterLoadSDF(0x5B1u, buffer.get()));
    return 0;
}
