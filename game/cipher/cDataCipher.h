#pragma once
// The data-file cipher of the enciphered game resources: a keyed XOR stream
// over key values 0 to 15 that rotates after every pass over the key. The same
// transform enciphers and deciphers. A state serves one file, because its key
// rotates as it works: byte i of a file read with a fresh state of L values is
// XORed with the fresh key's value at index (i mod L + i div L) mod L.

#include <cstdint>
#include <string>

class cDataCipher {
public:
    // The key values from the first `count` bytes of the key text: "0"-"9"
    // and "A"-"F" give their values, every other byte 0.
    cDataCipher(const char* keyText, uint8_t count);
    ~cDataCipher();
    cDataCipher(const cDataCipher&) = delete;
    cDataCipher& operator=(const cDataCipher&) = delete;

    // Writes size transformed bytes; input and output may be the same buffer.
    // False, writing nothing, for a null buffer or a size of 0.
    bool transform(const uint8_t* input, uint32_t size, uint8_t* output);

private:
    uint8_t* mKey;
    uint8_t mLength;
    uint8_t mPosition = 0;
};

// The key text the game and the data writers use: OZ_DATA_KEY from the
// environment when set, else the build's default.
const char* getDataKeySetting();
// Its length in UTF-8 characters, the count a cipher state is built with;
// -1 for a text of more than 255 characters (an 8-bit count would wrap).
int32_t countDataKeyChars(const char* keyText);
// False with a message for a key text the cipher cannot use: empty, or longer
// than 255 characters. The message never shows the key.
bool checkDataKey(const char* keyText, std::string& error);
