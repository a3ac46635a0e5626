#include "engine/resource/QorSStorageEng.h"

#include "engine/resource/QorDataCipher.h"
#include "engine/resource/QorFile.h"
#include "engine/resource/QorInflate.h"
#include "engine/resource/QorReader.h"

#include <cstring>

namespace {

// Deflate cannot expand its input by more than this factor, so a larger
// stated length marks damaged data rather than a buffer worth allocating.
constexpr uint64_t kMaxInflateRatio = 1100;

// The inflated bytes of a stored region: a buffer of the stated length, zeroed
// where the stream ends early; empty when the stated length is impossible.
QorSharedBuffer* inflateRegion(const QorSharedBuffer& stored) {
    const uint32_t size = stored.getSize();
    if (size < 4) return new QorSharedBuffer(0);
    const uint8_t* bytes = stored.getData();
    const uint32_t inflated =
        bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
    if (inflated > (static_cast<uint64_t>(size) - 4) * kMaxInflateRatio + 64) return new QorSharedBuffer(0);
    auto* out = new QorSharedBuffer(inflated);
    if (inflated == 0) return out;
    std::memset(out->getData(), 0, inflated);
    inflateData(out->getData(), inflated, bytes + 4, size - 4);
    return out;
}

} // namespace

QorSStorageEng::QorSStorageEng() = default;
QorSStorageEng::~QorSStorageEng() = default;

// TODO(storage threads): stand-in until the storage engine's read, decipher
// and inflate threads exist. It does the whole read on the caller's thread
// and returns a reader that has already completed or failed; callers that poll
// the reader work unchanged once the threaded engine takes over here.
QorTSharedPointer<QorSStorageEng::QorReader> QorSStorageEng::requestRead(int32_t location, const char* path,
                                                                         int32_t processing, const char* tag,
                                                                         uint32_t offset, uint32_t length) {
    QorReader::SPtr reader(new QorReader());
    QorFile file(path ? path : "", location, kFileModeRead);
    if (file.isClosed()) {
        reader->fail();
        return reader;
    }
    const uint32_t fileSize = file.size();
    const uint32_t available = offset < fileSize ? fileSize - offset : 0;
    const uint32_t count = length == 0 || length > available ? available : length;
    QorSharedBuffer::SPtr bytes(new QorSharedBuffer(count));
    if (count > 0) {
        // A failed read leaves zeros rather than stale heap bytes.
        std::memset(bytes->getData(), 0, count);
        if (file.seek(offset)) file.read(bytes->getData(), count);
        if (processing & 1) decipherData(tag ? tag : "", bytes->getData(), count);
    }
    if (processing & 2) bytes = inflateRegion(*bytes);
    reader->setBuffer(bytes.get());
    reader->complete();
    return reader;
}
