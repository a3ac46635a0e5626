// Object-sequence files from outside: the loader must refuse any file whose
// header, tables or blocks leave its bytes, and build from the rest without
// reading past them.

#include "engine/core/QorSharedBuffer.h"
#include "engine/objseq/QorResUpdaterLoadOSB.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1u << 20) return 0;
    // An exact-size buffer, so reading one byte too far is caught.
    QorSharedBuffer::SPtr buffer(new QorSharedBuffer(static_cast<uint32_t>(size)));
    if (size != 0) std::memcpy(buffer->getData(), data, size);
    QorTSharedPointer<QorResUpdaterLoadOSB> loader(new QorResUpdaterLoadOSB(0x05Bu, buffer.get()));
    return 0;
}
