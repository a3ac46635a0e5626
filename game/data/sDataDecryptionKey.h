#pragma once
// The game singleton that points at the key text of the enciphered game
// resources; readers build their cipher states from it. It owns nothing.

#include "engine/runtime/QorSingleton.h"

class sDataDecryptionKey : public QorTSingleton<sDataDecryptionKey> {
public:
    const char* mKeyText = nullptr;
};
