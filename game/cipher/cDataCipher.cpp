#include "game/cipher/cDataCipher.h"

#include "engine/core/QorString.h"

#include <cstdlib>
#include <cstring>

namespace {

uint8_t keyValueOf(char c) {
    if (c >= '0' && c <= '9') return uint8_t(c - '0');
    if (c >= 'A' && c <= 'F') return uint8_t(c - 'A' + 10);
    return 0;
}

} // namespace

cDataCipher::cDataCipher(const char* keyText, uint8_t count) : mKey(new uint8_t[count + 1]), mLength(count) {
    for (uint32_t i = 0; i < count; ++i) mKey[i] = keyValueOf(keyText[i]);
    mKey[count] = 0;
}

cDataCipher::~cDataCipher() {
    delete[] mKey;
}

bool cDataCipher::transform(const uint8_t* input, uint32_t size, uint8_t* output) {
    if (!input || !output || size == 0 || mLength == 0) return false;
    mPosition = 0;
    for (uint32_t i = 0; i < size; ++i) {
        const uint8_t k = mKey[mPosition];
        mPosition = uint8_t((mPosition + 1) % mLength);
        if (mPosition == 0) {
            const uint8_t first = mKey[0];
            std::memmove(mKey, mKey + 1, mLength - 1);
            mKey[mLength - 1] = first;
        }
        output[i] = input[i] ^ k;
    }
    return true;
}

const char* getDataKeySetting() {
    const char* fromEnvironment = std::getenv("OZ_DATA_KEY");
    return fromEnvironment ? fromEnvironment : OZ_DATA_KEY_DEFAULT;
}

int32_t countDataKeyChars(const char* keyText) {
    const uint32_t count = QorString(keyText ? keyText : "").getLength();
    return count > 255 ? -1 : int32_t(count);
}

bool checkDataKey(const char* keyText, std::string& error) {
    const int32_t count = countDataKeyChars(keyText);
    if (count == 0)
        error = "the data key setting (OZ_DATA_KEY) is empty";
    else if (count < 0)
        error = "the data key setting (OZ_DATA_KEY) is longer than 255 characters";
    else
        return true;
    return false;
}
