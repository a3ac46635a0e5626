#pragma once
// The loader of object-sequence files ("osb"): the sequence block, the
// geometry block, and the textures, render targets, rendering pass and
// palette the sequences draw with, all uploaded through graphics commands.
//
// The whole layout is checked before anything is made: a file whose header,
// tables or blocks leave its bytes fails, leaving the resource empty.

#include "engine/objseq/QorResObjSeq.h"
#include "engine/resource/QorTResUpdaterLoad.h"

#include <cstdint>

class QorResUpdaterLoadOSB : public QorTResUpdaterLoad<QorResObjSeq> {
public:
    // The file engine's kind: bytes already deciphered and inflated.
    QorResUpdaterLoadOSB(uint32_t nameHash, QorSharedBuffer* buffer);
    // Reads the file from the resource folder, descrambled and inflated.
    QorResUpdaterLoadOSB(const char* path, bool async);
    ~QorResUpdaterLoadOSB() override;

    // Why the bytes cannot be loaded, or null.
    static const char* checkFile(const uint8_t* data, uint32_t size);

protected:
    void decode() override;
};
