#include "engine/resource/QorSavePayload.h"

#include "engine/core/QorNameHash.h"
#include "engine/resource/QorCipherConstants.h"

namespace {

class KeyStream {
public:
    explicit KeyStream(const char* key) : mState(kCipherSeed ^ calcNameHash(key)) {}
    uint8_t next() {
        mState = mState * kCipherMultiplier + 1442695040888963407ull;
        return static_cast<uint8_t>(mState >> 56);
    }

private:
    uint64_t mState;
};

} // namespace

void transformSavePayload(const char* key, uint8_t* bytes, size_t length) {
    KeyStream stream(key);
    uint8_t previous = 0;
    for (size_t i = 0; i < length; ++i) {
        bytes[i] = static_cast<uint8_t>((bytes[i] ^ stream.next()) + previous);
        previous = bytes[i];
    }
}

void restoreSavePayload(const char* key, uint8_t* bytes, size_t length) {
    KeyStream stream(key);
    uint8_t previous = 0;
    for (size_t i = 0; i < length; ++i) {
        const uint8_t stored = bytes[i];
        bytes[i] = static_cast<uint8_t>(static_cast<uint8_t>(stored - previous) ^ stream.next());
        previous = stored;
    }
}
