#pragma once
// The engine's global table of strings, named by 32-bit entry numbers. A
// freed number goes on a free list and is handed out again, most recently
// freed first; the entry itself stays in the table. Main thread only.

#include "engine/core/QorString.h"

#include <cstdint>

class QorStringTable {
public:
    // The most recently freed number, else a new empty entry at the end.
    static uint32_t allocEntry();
    // A number the table never handed out is ignored.
    static void freeEntry(uint32_t entry);
    // Null for a number the table never handed out.
    static QorString* getEntry(uint32_t entry);
    static uint32_t getEntryCount();
};
